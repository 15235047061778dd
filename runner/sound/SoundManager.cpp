/*
 * Plays sound effects through routines that each hold one count of their sound, and runs one music
 * source beside them. PlaySound starts CRPlaySound here; the routine turns the play away at the
 * cap, or fires a one-shot and waits with its count still held. The switches live in stored
 * preferences, and SetMusicOn and SetSoundOn copy them to the sources' mute flags, so Start and
 * the toggles go through these setters. musicState follows play, pause and stop apart from muting.
 */
#include "runner/sound/SoundManager.h"

#include "data/PreferenceKeys.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Runner {

namespace {

// Holds one count of a sound for as long as it lives: the play routine's frame owns it, so
// the count goes back however the routine ends.
class PlayCountHold {
public:
    // The sound must not be null, as it is dereferenced at once; CRPlaySound checks that first.
    explicit PlayCountHold(SoundPtr sound) : m_sound(std::move(sound)) {
        ++m_sound->simultaneousPlayCount;
    }
    ~PlayCountHold() { --m_sound->simultaneousPlayCount; }
    // A copy would give back a count it never took.
    PlayCountHold(const PlayCountHold&) = delete;
    PlayCountHold& operator=(const PlayCountHold&) = delete;

private:
    SoundPtr m_sound;
};

using SwitchKey = Core::Data::PreferenceKey<std::int32_t>;

// Stores the switch and tells whether the stored value changed.
bool StoreSwitch(const SwitchKey& key, bool isOn) {
    // Read before the write, or the comparison below could never see a change.
    std::int32_t before = key.Get();
    std::int32_t now = isOn ? 1 : 0;
    key.Set(now);
    return before != now;
}

} // namespace

void SoundManager::OnCreate() {
    if (SoundManager* existing = Instance(); existing && existing != this) {
        Engine::DestroyImmediate(sceneObject());
        return;
    }
    s_Instance = Engine::Ref<SoundManager>(this);
    Engine::DontDestroyOnLoad(sceneObject());
}

void SoundManager::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void SoundManager::Start() {
    // Writing back a stored 0 or 1 changes nothing, so this refreshes the mute flags without
    // raising an event.
    SetMusicOn(!IsMusicOff());
    SetSoundOn(!IsSoundOff());
}

void SoundManager::PlaySound(const SoundPtr& sound, bool isSpecialSound, bool autoScaleVolume,
                             float maxVolumeScale) {
    StartRoutine(CRPlaySound(sound, isSpecialSound, autoScaleVolume, maxVolumeScale));
}

Engine::Routine SoundManager::CRPlaySound(SoundPtr sound, bool isSpecialSound, bool autoScaleVolume,
                                          float maxVolumeScale) {
    // With a cap of 7, counts 0 to 6 let the play through and 7 ends it before a count is taken.
    if (!sound || sound->simultaneousPlayCount >= maxSimultaneousSounds)
        co_return;
    PlayCountHold hold(sound);
    float volume = maxVolumeScale;
    // The hold above already counted this play, so the divisor is at least 1: with a scale of 1,
    // overlapping plays get 1, 0.5, then about 0.33.
    if (autoScaleVolume)
        volume = maxVolumeScale / float(sound->simultaneousPlayCount);
    Engine::AudioSource* source =
        isSpecialSound && specialSfxSource ? specialSfxSource.get() : sfxSource.get();
    if (source && sound->clip)
        source->PlayOneShot(sound->clip, volume);
    float length = sound->clip ? sound->clip->length() : 0.0f;
    // The hold lives in this frame across the wait, so a 2 s clip keeps its count for 1.4 s.
    co_await Engine::WaitForSeconds{double(k_PlayHoldFraction * length)};
}

void SoundManager::PlayMusic(const SoundPtr& music, bool loop) {
    if (!bgmSource)
        return;
    bgmSource->clip = music ? music->clip : nullptr;
    bgmSource->loop = loop;
    bgmSource->Play();
    musicState = PlayingState::Playing;
}

void SoundManager::PauseMusic() {
    // Only playing music can become Paused, so ResumeMusic never restarts a stopped track.
    if (musicState != PlayingState::Playing)
        return;
    if (bgmSource)
        bgmSource->Pause();
    musicState = PlayingState::Paused;
}

void SoundManager::ResumeMusic() {
    if (musicState != PlayingState::Paused)
        return;
    if (bgmSource)
        bgmSource->UnPause();
    musicState = PlayingState::Playing;
}

void SoundManager::StopMusic() {
    if (bgmSource)
        bgmSource->Stop();
    musicState = PlayingState::Stopped;
}

bool SoundManager::IsMusicOff() const {
    return PreferenceKeys::MusicPreference.Get() == 0;
}

bool SoundManager::IsSoundOff() const {
    return PreferenceKeys::SoundPreference.Get() == 0;
}

void SoundManager::SetMusicOn(bool isOn) {
    bool changed = StoreSwitch(PreferenceKeys::MusicPreference, isOn);
    if (bgmSource)
        bgmSource->mute = !isOn;
    if (changed && MusicStatusChanged.hasListeners())
        MusicStatusChanged.Raise(isOn);
}

void SoundManager::SetSoundOn(bool isOn) {
    bool changed = StoreSwitch(PreferenceKeys::SoundPreference, isOn);
    if (sfxSource)
        sfxSource->mute = !isOn;
    if (specialSfxSource)
        specialSfxSource->mute = !isOn;
    if (changed && SoundStatusChanged.hasListeners())
        SoundStatusChanged.Raise(isOn);
}

void SoundManager::ToggleMusic() {
    // Pausing as well as muting lets the track go on from where it left off; with stopped music
    // only the switch flips.
    if (!IsMusicOff()) {
        SetMusicOn(false);
        PauseMusic();
    } else {
        SetMusicOn(true);
        ResumeMusic();
    }
}

void SoundManager::ToggleSound() {
    SetSoundOn(IsSoundOff());
}

} // namespace Runner
