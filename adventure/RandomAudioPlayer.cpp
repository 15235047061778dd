/*
 * Picks a random clip from a bank and plays it as a one-shot. A material can select a different
 * bank; without a match the default bank is used. Both public calls end in Play, which also keeps
 * the count and the last clip.
 */
#include "adventure/RandomAudioPlayer.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"

#include <algorithm>

namespace Adventure {

void RandomAudioPlayer::OnCreate() {
    Engine::AudioSource* source = GetComponent<Engine::AudioSource>();
    m_Source = source ? source : &sceneObject().AddComponent<Engine::AudioSource>();
}

const RandomAudioPlayer::SoundBank& RandomAudioPlayer::BankFor(const Engine::Material* material,
                                                               int bankId) const {
    // The first override that both names the material and has a bank at bankId wins. One that
    // names it but is too short is passed over.
    for (const MaterialAudioOverride& o : overrides)
        if (bankId >= 0 && bankId < int(o.banks.size()) &&
            std::find(o.materialNames.begin(), o.materialNames.end(), material->name) !=
                o.materialNames.end())
            return o.banks[bankId];
    return defaultBank;
}

Engine::AudioClipPtr RandomAudioPlayer::PlayRandomClip(const Engine::Material* overrideMaterial,
                                                       int bankId) {
    // A null material plays nothing, not the default bank; the overload without arguments is for
    // that.
    if (!overrideMaterial)
        return nullptr;
    return Play(BankFor(overrideMaterial, bankId));
}

Engine::AudioClipPtr RandomAudioPlayer::PlayRandomClip() {
    return Play(defaultBank);
}

Engine::AudioClipPtr RandomAudioPlayer::Play(const SoundBank& bank) {
    if (bank.clips.empty())
        return nullptr;
    const Engine::AudioClipPtr& clip = bank.clips[Engine::Random::Range(0, int(bank.clips.size()))];
    // Counted even if the source is inactive and nothing is heard.
    ++m_PlayCount;
    m_LastPlayed = clip;
    if (Engine::AudioSource* source = m_Source.get(); source && source->isActiveAndEnabled()) {
        // A range of 0.2 gives a pitch between 0.8 and 1.2.
        source->pitch =
            randomizePitch ? Engine::Random::Range(1 - pitchRandomRange, 1 + pitchRandomRange) : 1;
        source->PlayOneShot(clip);
    }
    return clip;
}

} // namespace Adventure
