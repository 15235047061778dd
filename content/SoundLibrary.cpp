/*
 * Synthesises the game's sounds as sample buffers and wires them into a scene object that can play
 * them. Each clip function builds its clip on the first call and afterwards hands out the same
 * shared pointer. RegisterGameMixer supplies the mixer as a named asset; BuildSoundManager looks
 * that asset up, routes three audio sources to its groups and gives the named sounds their clips.
 * The group names "Music" and "SFX" link the two functions, so they must change together.
 */
#include "content/SoundLibrary.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "runner/sound/SoundManager.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace Content {

using Engine::AudioClip;
using Engine::AudioClipPtr;

namespace {
// Notes played one after another, each `seconds` long.
AudioClipPtr Melody(const char* name, std::initializer_list<float> notes, float seconds,
                    float volume) {
    std::vector<float> samples;
    // The tones are appended without a gap, so the length is the note count times `seconds`: two
    // notes of 0.07 give 0.14 seconds for the coin.
    for (float frequency : notes) {
        AudioClipPtr note = AudioClip::Tone("note", frequency, seconds, volume);
        samples.insert(samples.end(), note->data().begin(), note->data().end());
    }
    return AudioClip::FromSamples(name, std::move(samples));
}
} // namespace

void RegisterGameMixer() {
    Engine::DataAssetRegistry::Register(k_GameMixerAsset, [] {
        auto mixer = std::make_unique<Engine::AudioMixer>();
        mixer->ExposeVolume(k_MasterVolumeParameter, mixer->master());
        mixer->ExposeVolume(k_SfxVolumeParameter, mixer->AddGroup("SFX"));
        mixer->ExposeVolume(k_MusicVolumeParameter, mixer->AddGroup("Music"));
        // The explicit conversion makes the lambda return a DataAsset pointer; its deduced type
        // would otherwise be a unique_ptr to AudioMixer.
        return std::unique_ptr<Engine::DataAsset>(std::move(mixer));
    });
}

namespace Clips {
AudioClipPtr Button() {
    static const AudioClipPtr clip = AudioClip::Chirp("button", 660, 990, 0.08f, 0.45f);
    return clip;
}
AudioClipPtr Coin() {
    static const AudioClipPtr clip = Melody("coin", {987.77f, 1318.51f}, 0.07f, 0.5f);
    return clip;
}
AudioClipPtr Rewarded() {
    static const AudioClipPtr clip =
        Melody("rewarded", {523.25f, 659.25f, 783.99f, 1046.5f}, 0.11f, 0.5f);
    return clip;
}
AudioClipPtr Unlock() {
    static const AudioClipPtr clip = AudioClip::Chirp("unlock", 440, 1320, 0.3f, 0.45f);
    return clip;
}
AudioClipPtr Tick() {
    static const AudioClipPtr clip = AudioClip::Tone("tick", 2093, 0.03f, 0.3f);
    return clip;
}
AudioClipPtr GameOver() {
    static const AudioClipPtr clip = Melody("gameOver", {392, 329.63f, 261.63f}, 0.22f, 0.5f);
    return clip;
}
// Sixteen notes of 0.25 seconds make a loop of 4 seconds, one second to a bar.
AudioClipPtr Background() {
    // A calm four-bar walk over C, A minor, F and G, looped by the music source.
    static const AudioClipPtr clip =
        Melody("background",
               {261.63f, 329.63f, 392, 329.63f, 220, 261.63f, 329.63f, 261.63f, 174.61f, 220,
                261.63f, 220, 196, 246.94f, 293.66f, 246.94f},
               0.25f, 0.25f);
    return clip;
}
} // namespace Clips

void BuildSoundManager() {
    Engine::SceneObject& root = Engine::CreateObject("SoundManager");
    auto* mixer = Engine::DataAssets::Get<Engine::AudioMixer>(k_GameMixerAsset);
    auto source = [&](const char* name, const char* group) {
        Engine::AudioSource& s = root.CreateChild(name).AddComponent<Engine::AudioSource>();
        // Without a mixer the source is still created, only with a null group.
        s.outputAudioMixerGroup = mixer ? mixer->FindGroup(group) : nullptr;
        return Engine::Ref<Engine::AudioSource>(s);
    };
    Runner::SoundManager& sounds = root.AddComponent<Runner::SoundManager>();
    sounds.bgmSource = source("Music", "Music");
    sounds.sfxSource = source("Effects", "SFX");
    // Shares the "SFX" group with the source above, so one exposed volume parameter governs both.
    sounds.specialSfxSource = source("SpecialEffects", "SFX");
    sounds.background->clip = Clips::Background();
    sounds.button->clip = Clips::Button();
    sounds.coin->clip = Clips::Coin();
    sounds.gameOver->clip = Clips::GameOver();
    sounds.tick->clip = Clips::Tick();
    sounds.rewarded->clip = Clips::Rewarded();
    sounds.unlock->clip = Clips::Unlock();
}

} // namespace Content
