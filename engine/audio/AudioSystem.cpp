/*
 * Keeps a list of the sources that hold voices, moves them on in each input step and flattens them
 * into voice records for the mixdown. A source enters the list through Register and leaves it in
 * SampleInput, once it is gone or has no voices left; its m_registered flag mirrors that
 * membership. CollectVoices only reads the list, so mixing never moves playback on.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

const char* AudioHistoryKindName(AudioHistoryEntry::Kind kind) {
    switch (kind) {
    case AudioHistoryEntry::Kind::Play:
        return "Play";
    case AudioHistoryEntry::Kind::OneShot:
        return "OneShot";
    case AudioHistoryEntry::Kind::Pause:
        return "Pause";
    case AudioHistoryEntry::Kind::UnPause:
        return "UnPause";
    case AudioHistoryEntry::Kind::Stop:
        return "Stop";
    case AudioHistoryEntry::Kind::End:
        return "End";
    }
    return "?";
}

void AudioSystem::SampleInput() {
    double dt = World::current().time().unscaledDeltaTime;
    // Advance may end voices but never starts any, so the list only shrinks here.
    for (const Ref<AudioSource>& ref : m_sources)
        if (AudioSource* s = ref.get())
            s->Advance(dt, *this);
    std::erase_if(m_sources, [](const Ref<AudioSource>& ref) {
        AudioSource* s = ref.get();
        if (s && !s->m_voices.empty())
            return false;
        // Lets a later Register add the source again; if the flag stayed true, Register would
        // return early and new voices would be neither advanced nor mixed.
        if (s)
            s->m_registered = false;
        return true;
    });
}

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would be advanced twice per frame and mixed twice.
    if (source.m_registered)
        return;
    source.m_registered = true;
    m_sources.emplace_back(source);
}

void AudioSystem::Record(AudioHistoryEntry::Kind kind, const AudioSource& source,
                         const std::string& clip, float volume) {
    AudioHistoryEntry& e = m_history.Push();
    e.kind = kind;
    e.clip.assign(clip); // into the slot's own room
    e.source.assign(source.name());
    e.time = World::current().time().unscaledTime;
    e.volume = volume;
    e.muted = source.mute;
}

int AudioSystem::CountHistory(AudioHistoryEntry::Kind kind, const std::string& clip) const {
    return static_cast<int>(std::count_if(m_history.begin(), m_history.end(), [&](const auto& e) {
        return e.kind == kind && e.clip == clip;
    }));
}

void AudioSystem::CollectVoices(std::vector<MixVoice>& out, int outputRate) const {
    out.clear();
    if (outputRate <= 0)
        return;
    for (const Ref<AudioSource>& ref : m_sources) {
        const AudioSource* s = ref.get();
        if (!s || s->m_paused || s->mute)
            continue;
        float groupGain = s->outputAudioMixerGroup ? s->outputAudioMixerGroup->gain() : 1.0f;
        for (const AudioSource::Voice& v : s->m_voices) {
            float gain = s->voiceVolume(v) * groupGain;
            // Written as a negation so that a NaN gain is dropped along with zero and negative
            // ones.
            if (!(gain > 0))
                continue;
            double rate = v.clip->frequency();
            // Seconds become clip frames: 0.5 s into a 22050 Hz clip, at playback rate 1 and 44100
            // Hz output, gives position 11025 and step 0.5. The clip pointer is borrowed from the
            // voice, so the list must be used before voices change.
            out.push_back(MixVoice{v.clip.get(), v.position * rate,
                                   s->playbackRate() * rate / outputRate, gain,
                                   !v.oneShot && s->loop});
        }
    }
}

void AudioSystem::Mix(std::span<float> out, int frames, int outputRate) {
    CollectVoices(m_scratch, outputRate);
    AudioMixdown::Render(m_scratch, out, frames);
}

} // namespace Engine
