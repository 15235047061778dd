/*
 * Checks how gains become samples at three levels: the mixer's decibel parameters, sources mixed
 * through groups by the audio system, and single voices rendered directly. Clips with constant or
 * ramped samples make each expected output a short sum that can be worked out by hand. Decibel
 * levels multiply down from the master through a group to its sources, and the final sum is
 * clamped.
 */
#include "engine/audio/AudioMixdown.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Engine::Testing;

namespace {

constexpr float k_HalfDb = -6.0206f; // 20·log10(0.5)

// With the same value in each sample, the output depends only on gain and not on the play
// position. The default count is far more than the 64 frames mixed at a time.
AudioClipPtr Constant(const char* name, float value, int samples = 4410) {
    return AudioClip::FromSamples(name, std::vector<float>(size_t(samples), value));
}

// The AudioMixer base is built before the members, so the initialisers may already call AddGroup.
// The constructor body then exposes groups that exist.
struct GameMixer : AudioMixer {
    AudioMixerGroup& music = AddGroup("Music");
    AudioMixerGroup& sfx = AddGroup("SFX");
    GameMixer() {
        ExposeVolume("MasterVolume", master());
        ExposeVolume("MusicVolume", music);
        ExposeVolume("SFXVolume", sfx);
    }
};

} // namespace

TEST(AudioMixer, ExposedParametersInDecibels) {
    TestWorld tw;
    tw.ExpectError("[AUDIO] Cannot expose mixer parameter Foreign");
    tw.ExpectError("[AUDIO] Cannot expose mixer parameter SFXVolume");
    tw.ExpectError("[AUDIO] Mixer group Voice has a parent of another mixer; put under Master");
    tw.ExpectError("[AUDIO] Refused a non-finite value for mixer parameter MasterVolume");
    tw.ExpectWarning("[AUDIO] Mixer group SFX already exists");
    GameMixer mixer;
    // A marker value: a failed lookup must leave the output argument untouched.
    float out = 42;
    EXPECT_FALSE(mixer.SetFloat("Nope", 0));
    EXPECT_FALSE(mixer.GetFloat("Nope", out));
    EXPECT_EQ(out, 42.0f);

    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -12.13f));
    EXPECT_TRUE(mixer.GetFloat("SFXVolume", out));
    EXPECT_FLOAT_EQ(out, -12.13f);
    EXPECT_FLOAT_EQ(mixer.sfx.volumeDb(), -12.13f);
    // Levels out of range are accepted but clamped, -200 to k_MinDb and 50 to k_MaxDb. A NaN is
    // refused outright.
    mixer.SetFloat("MusicVolume", -200);
    mixer.GetFloat("MusicVolume", out);
    EXPECT_EQ(out, AudioMixer::k_MinDb);
    mixer.SetFloat("MasterVolume", 50);
    mixer.GetFloat("MasterVolume", out);
    EXPECT_EQ(out, AudioMixer::k_MaxDb);
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", NAN));
    EXPECT_TRUE(tw.log().Contains("[AUDIO] Refused a non-finite value for mixer parameter"));
    // Clearing returns the level to 0 dB from the k_MaxDb set above.
    EXPECT_TRUE(mixer.ClearFloat("MasterVolume"));
    mixer.GetFloat("MasterVolume", out);
    EXPECT_EQ(out, 0.0f);

    EXPECT_FALSE(mixer.ExposeVolume("SFXVolume", mixer.music)); // name taken
    // Groups of a second mixer are foreign to the first. Exposing one fails, while a new group
    // with a foreign parent is still created, but under the first mixer's master.
    GameMixer other;
    EXPECT_FALSE(mixer.ExposeVolume("Foreign", other.sfx));
    // Comparing addresses shows that a repeated name returns the existing group and not a second
    // one.
    EXPECT_EQ(&mixer.AddGroup("SFX"), &mixer.sfx);
    EXPECT_EQ(mixer.AddGroup("Voice", &other.sfx).parent(), &mixer.master());

    // The amplitude is 10^(dB/20): 20 dB is tenfold and -6.0206 dB is half. From -80 dB down,
    // silence is expected.
    struct {
        float db, linear;
    } table[] = {{0, 1}, {k_HalfDb, 0.5f}, {20, 10}, {-80, 0}, {-120, 0}};
    for (auto row : table)
        EXPECT_NEAR(AudioMixer::DbToLinear(row.db), row.linear, 1e-4f) << row.db;
}

TEST(AudioMixdown, SourcesThroughGroupsVolumesMutePauseAndOneShots) {
    TestWorld tw;
    GameMixer mixer;
    auto& sfx = CreateObject("Sfx").AddComponent<AudioSource>();
    auto& music = CreateObject("Music").AddComponent<AudioSource>();
    sfx.outputAudioMixerGroup = &mixer.sfx;
    music.outputAudioMixerGroup = &mixer.music;
    AudioSystem& audio = World::current().GetSystem<AudioSystem>();
    // Interleaved stereo, two floats per frame: buffer[0] is the first left sample and buffer[1]
    // the first right one.
    std::vector<float> buffer(2 * 64);
    auto left = [&] {
        audio.Mix(buffer, 64);
        EXPECT_EQ(buffer[0], buffer[1]); // mono clips sound alike on both channels
        return buffer[0];
    };

    sfx.volume = 0.5f;
    sfx.PlayOneShot(Constant("hit", 0.4f), 1.0f);
    sfx.PlayOneShot(Constant("hit", 0.4f), 0.5f); // overlapping: 0.4·0.5·(1 + 0.5)
    EXPECT_NEAR(left(), 0.3f, 1e-6f);
    music.clip = Constant("theme", 0.2f);
    music.Play();
    // The one-shots still give 0.3 and the theme adds 0.2.
    EXPECT_NEAR(left(), 0.5f, 1e-6f);

    // Halves only the SFX share, from 0.3 to 0.15; the music stays at 0.2.
    mixer.SetFloat("SFXVolume", k_HalfDb);
    EXPECT_NEAR(left(), 0.15f + 0.2f, 1e-5f);
    mixer.SetFloat("MasterVolume", k_HalfDb); // scales every group beneath it
    EXPECT_NEAR(left(), 0.5f * (0.15f + 0.2f), 1e-5f);
    mixer.SetFloat("MusicVolume", -80);
    EXPECT_NEAR(left(), 0.5f * 0.15f, 1e-5f);

    // The music is already silent at -80 dB, so muting or pausing the other source must bring the
    // output to exactly zero.
    sfx.mute = true;
    EXPECT_EQ(left(), 0.0f);
    sfx.mute = false;
    sfx.Pause();
    EXPECT_EQ(left(), 0.0f);
    sfx.Stop();
    music.Stop();
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0.0f), 128);
}

TEST(AudioMixdown, LoopsWrapPlainVoicesEndPitchStepsAndTheSumIsClamped) {
    // Four different samples, so each output value shows which position was read.
    auto ramp = AudioClip::FromSamples("ramp", {0.0f, 0.1f, 0.2f, 0.3f});
    std::vector<float> out(2 * 8);
    auto leftChannel = [&] {
        std::vector<float> l;
        for (size_t i = 0; i < out.size(); i += 2)
            l.push_back(out[i]);
        return l;
    };
    // On a size mismatch the ASSERT leaves only this lambda, before the loop could index past the
    // shorter vector.
    auto near = [](std::vector<float> got, std::vector<float> want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-6f) << "frame " << i;
    };

    // The values are clip, start position, step per frame, gain and loop. Starting at 2, it reads
    // 0.2 and 0.3, then wraps to sample 0.
    MixVoice looped{ramp.get(), 2, 1, 1, true};
    AudioMixdown::Render(std::span(&looped, 1), out, 8);
    near(leftChannel(), {0.2f, 0.3f, 0, 0.1f, 0.2f, 0.3f, 0, 0.1f});

    MixVoice plain{ramp.get(), 1, 1, 1, false};
    AudioMixdown::Render(std::span(&plain, 1), out, 8);
    near(leftChannel(), {0.1f, 0.2f, 0.3f, 0, 0, 0, 0, 0});

    MixVoice fast{ramp.get(), 0, 2, 1, true}; // an octave up: every other sample
    MixVoice half{ramp.get(), 0, 0.5, 1, false};
    // Only four frames are rendered. The plain voice had left frames 4 to 7 at zero, so zeros are
    // expected there.
    AudioMixdown::Render(std::span(&fast, 1), out, 4);
    near(leftChannel(), {0, 0.2f, 0, 0.2f, 0, 0, 0, 0});
    // Half steps fall between samples and are interpolated: position 0.5 gives 0.05, and 1.5 gives
    // 0.15.
    AudioMixdown::Render(std::span(&half, 1), out, 4);
    near(leftChannel(), {0, 0.05f, 0.1f, 0.15f, 0, 0, 0, 0});

    auto loud = Constant("loud", 0.9f);
    MixVoice pair[] = {{loud.get(), 0, 1, 1, false}, {loud.get(), 0, 1, 1, false}};
    // The sum would be 1.8; the output is clamped to 1.
    AudioMixdown::Render(pair, out, 8);
    EXPECT_EQ(out[0], 1.0f);
    pair[0].gain = pair[1].gain = -1; // nonsense gains add nothing
    AudioMixdown::Render(pair, out, 8);
    EXPECT_EQ(out[0], 0.0f);
}
