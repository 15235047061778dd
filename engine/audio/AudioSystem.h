#pragma once
// Advances every playing AudioSource once per frame on unscaled time, gathers the voices for
// the mixdown, and keeps a history of what started and stopped when (the headless record that
// tests and scripts assert on).
//
// Playback advances at the start of the frame, in the input step, by that frame's unscaled
// time: a clip started at world time t has played exactly (now - t) × pitch seconds when game
// code looks at it. The desktop backend calls Mix after the frame's game code for the frames
// its device needs.

#include "engine/audio/AudioHistory.h"
#include "engine/audio/AudioMixdown.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

const char* AudioHistoryKindName(AudioHistoryEntry::Kind kind);

class AudioSystem : public WorldSystem {
public:
    static constexpr SystemOrder k_Order = SystemOrder::Audio;
    static constexpr int k_OutputRate = 44100;
    /// The oldest entries give way beyond this, so a long session does not grow without bound.
    static constexpr size_t k_HistoryLimit = 4096;

    void SampleInput() override;

    const AudioHistory& history() const { return m_history; }
    void ClearHistory() { m_history.clear(); }
    /// Entries of one kind for one clip.
    int CountHistory(AudioHistoryEntry::Kind kind, const std::string& clip) const;

    /// The voices audible now (not paused, not muted, with a clip), for AudioMixdown.
    void CollectVoices(std::vector<MixVoice>& out, int outputRate = k_OutputRate) const;
    /// Renders the current playing state into an interleaved stereo buffer.
    void Mix(std::span<float> out, int frames, int outputRate = k_OutputRate);

private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Record(AudioHistoryEntry::Kind kind, const AudioSource& source, const std::string& clip,
                float volume);

    std::vector<Ref<AudioSource>> m_sources; // sources with voices, in the order they started
    AudioHistory m_history{k_HistoryLimit};
    std::vector<MixVoice> m_scratch;
};

} // namespace Engine
