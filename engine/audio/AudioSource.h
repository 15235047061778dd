#pragma once
// A component that plays clips: one main clip (Play, loop) and any number of overlapping
// one-shots (PlayOneShot, each at its own volume scale). Playback runs on unscaled time, so
// sounds go on while the game is paused; the AudioSystem advances it each frame and records
// every start and stop.
//
// Contracts:
// - Play restarts the main clip from 0 and leaves one-shots alone; on a paused source it
//   resumes the one-shots too.
// - Pause holds every voice of the source, one-shots included, and a one-shot started while
//   paused waits for UnPause. isPlaying is false while paused.
// - Stop ends every voice. Disabling or destroying the source stops it.
// - A muted source keeps playing and counting time; only its output is silent.
// - A source plays only while enabled on an active object (a warning otherwise); it keeps at
//   most k_MaxVoices voices, dropping its oldest one-shot for a new one.
// - volume is used clamped to [0, 1], pitch (playback rate) to [0, 3].

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
public:
    static constexpr size_t k_MaxVoices = 32;

    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    /// Plays `clip` whenever the source is enabled.
    bool playOnAwake = false;
    /// The mixer group this source's output goes through; null mixes it at full level.
    AudioMixerGroup* outputAudioMixerGroup = nullptr;

    void Play();
    void PlayOneShot(AudioClipPtr oneShotClip, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    /// Some voice is sounding (or silently running, when muted) and the source is not paused.
    bool isPlaying() const;
    bool isPaused() const { return m_paused; }
    /// Position of the main clip in seconds; 0 when it does not play.
    float time() const;

    /// Plays a clip once at a point on a temporary object that goes when the clip ends.
    static void PlayClipAtPoint(AudioClipPtr clip, Vector3 position, float volume = 1);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;

    struct Voice {
        AudioClipPtr clip;
        double position = 0; // seconds into the clip
        float volumeScale = 1;
        bool oneShot = false;
    };

    bool CanPlay(const char* what) const;
    void StartVoice(Voice voice);
    /// Moves every voice on by dt seconds (times pitch); ends those past their clip.
    void Advance(double dt, AudioSystem& system);
    float voiceVolume(const Voice& v) const;
    float playbackRate() const;

    std::vector<Voice> m_voices; // start order; at most one main voice
    bool m_paused = false;
    bool m_registered = false; // in the system's list of sources with voices
};

} // namespace Engine
