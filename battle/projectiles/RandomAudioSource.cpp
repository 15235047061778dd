/*
 * Draws a clip by weight and plays it on the object's audio source, on enabling or on request. The
 * overload without a source looks it up and hands over to the other, which draws from the list,
 * assigns the clip and starts it.
 */
#include "battle/projectiles/RandomAudioSource.h"

#include "core/IListExtensions.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"

namespace ActionGameFramework::Audio {

Engine::AudioClipPtr WeightedAudioList::WeightedSelection() {
    if (weightedItems.empty())
        return nullptr;
    // The sum is kept once it is 0 or more, so items or weights changed after the first draw do
    // not alter it. Weights 1 and 3 give 4.
    if (m_WeightSum < 0) {
        int64_t sum = 0;
        for (const WeightedAudioClip& c : weightedItems)
            sum += c.weight;
        m_WeightSum = int32_t(std::min<int64_t>(sum, INT32_MAX));
    }
    if (m_WeightSum <= 0)
        return nullptr;
    return Core::Extensions::IListExtensions::WeightedSelection(
               weightedItems, m_WeightSum, [](const WeightedAudioClip& c) { return c.weight; })
        .clip;
}

Engine::AudioSource* RandomAudioSource::source() {
    // Looked up on first need, so a play request may come before OnEnable.
    if (!m_Source)
        m_Source = GetComponent<Engine::AudioSource>();
    return m_Source.get();
}

void RandomAudioSource::OnEnable() {
    Engine::AudioSource* s = source();
    if (playOnEnabled)
        PlayRandomClip(s);
}

void RandomAudioSource::PlayRandomClip() {
    PlayRandomClip(source());
}

void RandomAudioSource::PlayRandomClip(Engine::AudioSource* s) {
    if (!s) {
        Engine::Log::Error("[RANDOM AUDIO SOURCE] Missing audio source");
        return;
    }
    Engine::AudioClipPtr clip = clips.WeightedSelection();
    if (!clip) {
        Engine::Log::Error("[RANDOM AUDIO SOURCE] Missing audio clips");
        return;
    }
    s->clip = clip;
    s->Play();
}

} // namespace ActionGameFramework::Audio
