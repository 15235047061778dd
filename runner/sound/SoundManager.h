#pragma once
// The game's sound effects and music: effects with a cap on overlapping plays of one sound,
// one music source, and the stored music and sound switches ("MusicPreference",
// "SoundPreference": 1 on, 0 off, absent reads as on).
//
// Contract:
// - One instance: a SoundManager created while another lives destroys its whole object at
//   once, before any other hook of it runs. The instance's object survives scene loads, so it
//   must be a root object.
// - First frame: the stored switches are applied to the sources' mute flags (no events).
// - A play (PlaySound, or CRPlaySound run on any component) takes one count of the sound,
//   plays its clip once as an overlapping one-shot and gives the count back 0.7 × the clip's
//   length later (scaled time) — or whenever its routine ends sooner (its component destroyed
//   or deactivated), so a play never keeps its count for good. Past the cap nothing is played.
// - A muted source still runs the play and counts it.
// - Music and sound status events are raised only when the stored switch changes.

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "runner/sound/Sound.h"

#include <cstdint>

namespace Runner {

class SoundManager : public Engine::Component {
public:
    enum class PlayingState { Playing = 0, Paused = 1, Stopped = 2 };

    static constexpr float k_PlayHoldFraction = 0.7f;

    /// The living instance, or null.
    static SoundManager* Instance() { return s_Instance.get(); }

    /// Raised with the new switch when the stored music or sound switch changes.
    static inline Engine::Event<bool> MusicStatusChanged;
    static inline Engine::Event<bool> SoundStatusChanged;

    // Scene data.
    std::int32_t maxSimultaneousSounds = 7;
    SoundPtr background = MakeSound(), button = MakeSound(), coin = MakeSound(),
             gameOver = MakeSound(), tick = MakeSound(), rewarded = MakeSound(),
             unlock = MakeSound();
    Engine::Ref<Engine::AudioSource> bgmSource;
    Engine::Ref<Engine::AudioSource> sfxSource;
    /// May be left unset: special sounds then play on sfxSource.
    Engine::Ref<Engine::AudioSource> specialSfxSource;

    PlayingState musicState = PlayingState::Stopped;

    /// Runs CRPlaySound on this manager.
    void PlaySound(const SoundPtr& sound, bool isSpecialSound = false, bool autoScaleVolume = true,
                   float maxVolumeScale = 1);
    /// The play itself, for a caller that runs it on its own component. It reads this manager
    /// only in its first step, which runs as it is started.
    Engine::Routine CRPlaySound(SoundPtr sound, bool isSpecialSound = false,
                                bool autoScaleVolume = true, float maxVolumeScale = 1);

    void PlayMusic(const SoundPtr& music, bool loop = true);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();

    bool IsMusicOff() const;
    bool IsSoundOff() const;
    void SetMusicOn(bool isOn);
    void SetSoundOn(bool isOn);
    void ToggleMusic();
    void ToggleSound();

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<SoundManager> s_Instance;
};

} // namespace Runner
