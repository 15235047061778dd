/*
 * Drives one source through fixed frames and compares its state with the history the audio system
 * records. Play, pause, stop, one-shots and natural ends each leave an entry there, so the tests
 * can check both the order of events and how often each happened. Time moves only when a test
 * steps the world, which makes clip ends fall on known frames.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;
using Kind = AudioHistoryEntry::Kind;

namespace {

// Frames of 0.05 s keep the arithmetic readable: 20 frames are one second.
constexpr float k_Dt = 0.05f;

// Members are built in this order for a reason: the world must exist before CreateObject adds the
// speaker to it. The source is held by reference only. GoogleTest builds a new fixture for each
// test, so none sees the history of another.
struct AudioSourceTest : ::testing::Test {
    TestWorld tw;
    AudioSource& source = CreateObject("Speaker").AddComponent<AudioSource>();
    AudioClipPtr second = AudioClip::Tone("beep", 440, 1.0f);
    AudioSystem& audio() { return World::current().GetSystem<AudioSystem>(); }
    void Step(int frames) { tw.StepFrames(frames, k_Dt); }
    std::vector<Kind> Kinds() {
        std::vector<Kind> kinds;
        for (const auto& e : audio().history())
            kinds.push_back(e.kind);
        return kinds;
    }
};

} // namespace

TEST_F(AudioSourceTest, PlayRunsTheClipOnceOnUnscaledTimeAndRecordsItsEnd) {
    source.clip = second;
    source.volume = 0.5f;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    Time::SetTimeScale(0); // a paused game still sounds
    Step(10);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    // Twenty frames of 0.05 s make up the whole 1 s clip, so the voice ends here by itself and
    // time() falls back to 0.
    Step(10);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);

    // An ASSERT, because the entries are indexed next and a shorter history would be read out of
    // range.
    ASSERT_EQ(audio().history().size(), 2u);
    const auto& start = audio().history()[0];
    const auto& end = audio().history()[1];
    EXPECT_EQ(start.kind, Kind::Play);
    EXPECT_EQ(start.clip, "beep");
    EXPECT_EQ(start.source, "Speaker");
    EXPECT_EQ(start.time, 0.0);
    EXPECT_EQ(start.volume, 0.5f);
    EXPECT_EQ(end.kind, Kind::End);
    EXPECT_NEAR(end.time, 1.0, 1e-4);
}

TEST_F(AudioSourceTest, LoopPauseResumeStopAndRestart) {
    source.clip = second;
    source.loop = true;
    source.Play();
    Step(30); // 1.5 s of a 1 s loop
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);

    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    Step(10);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f); // held while paused
    source.UnPause();
    // Two frames add 0.1 s to the held 0.5 s.
    Step(2);
    EXPECT_NEAR(source.time(), 0.6f, 1e-4f);

    source.Play(); // restarts from the beginning
    EXPECT_EQ(source.time(), 0.0f);
    source.Pause();
    source.Play(); // also from a pause
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(source.isPaused());
    // A restart records Stop before its new Play. From a pause it records UnPause, Stop and Play.
    // The loop's wrap after 1 s leaves no entry.
    EXPECT_EQ(Kinds(),
              (std::vector<Kind>{Kind::Play, Kind::Pause, Kind::UnPause, Kind::Stop, Kind::Play,
                                 Kind::Pause, Kind::UnPause, Kind::Stop, Kind::Play, Kind::Stop}));
}

TEST_F(AudioSourceTest, OneShotsOverlapAtTheirOwnScaleBesideTheMainClip) {
    auto coin = AudioClip::Tone("coin", 880, 0.2f);
    source.clip = second;
    source.volume = 0.8f;
    source.Play();
    source.PlayOneShot(coin, 1.0f);
    Step(2);
    source.PlayOneShot(coin, 0.5f); // overlaps the first, does not replace anything
    EXPECT_EQ(audio().CountHistory(Kind::OneShot, "coin"), 2);
    // Entry 0 is the main clip's Play, so the coins are entries 1 and 2. The recorded volume is
    // source volume times scale: 0.8 · 1 and 0.8 · 0.5.
    EXPECT_EQ(audio().history()[1].volume, 0.8f);
    EXPECT_EQ(audio().history()[2].volume, 0.4f);
    Step(2); // the first coin ends at 0.2 s, the second runs on
    EXPECT_EQ(audio().CountHistory(Kind::End, "coin"), 1);
    // The second coin started at 0.1 s and lasts 0.2 s, so it ends at 0.3 s, six frames after the
    // start.
    Step(2);
    EXPECT_EQ(audio().CountHistory(Kind::End, "coin"), 2);
    EXPECT_NEAR(source.time(), 0.3f, 1e-4f); // the main clip was never touched
    source.Stop();
    EXPECT_EQ(audio().CountHistory(Kind::Stop, "beep"), 1);

    // A one-shot alone makes the source playing; time() follows the main clip only.
    source.PlayOneShot(coin);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsWaitOutAPauseAndTheVoiceCapDropsTheOldest) {
    auto tick = AudioClip::Tone("tick", 1000, 0.1f);
    source.clip = second;
    source.Play();
    source.Pause();
    source.PlayOneShot(tick);
    // Four frames are 0.2 s, twice the length of the tick. Without an End entry, the one-shot must
    // have been held.
    Step(4);
    EXPECT_EQ(audio().CountHistory(Kind::End, "tick"), 0);
    source.UnPause();
    // Two frames are exactly the tick's 0.1 s.
    Step(2);
    EXPECT_EQ(audio().CountHistory(Kind::End, "tick"), 1);

    // The main clip holds one voice, so k_MaxVoices + 3 one-shots make four too many, and four
    // ticks are stopped. The main clip is spared although it started first.
    for (size_t i = 0; i < AudioSource::k_MaxVoices + 3; ++i)
        source.PlayOneShot(tick);
    EXPECT_EQ(audio().CountHistory(Kind::Stop, "tick"), 4); // main voice + 31 one-shots remain
    EXPECT_EQ(audio().CountHistory(Kind::Stop, "beep"), 0);
}

TEST_F(AudioSourceTest, MutedSourcesRunSilentlyAndDisabledOnesRefuseToPlay) {
    tw.ExpectWarning("[AUDIO] Audio source Speaker has no clip to play");
    tw.ExpectWarning("[AUDIO] Can not play a disabled audio source: Speaker");
    source.clip = second;
    source.mute = true;
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(audio().history().back().muted);
    // A muted source hands no voice to the mix, yet its clock runs on and the clip still ends
    // after 20 frames.
    std::vector<MixVoice> voices;
    audio().CollectVoices(voices);
    EXPECT_TRUE(voices.empty());
    Step(20);
    EXPECT_EQ(audio().CountHistory(Kind::End, "beep"), 1);

    source.Play();
    source.SetEnabled(false); // disabling stops it
    EXPECT_EQ(audio().CountHistory(Kind::Stop, "beep"), 1);
    // Refused with a warning while disabled; nothing starts.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(tw.log().Contains("[AUDIO] Can not play a disabled audio source: Speaker"));

    source.SetEnabled(true);
    source.clip = nullptr;
    source.Play();
    EXPECT_TRUE(tw.log().Contains("[AUDIO] Audio source Speaker has no clip to play"));
}

TEST_F(AudioSourceTest, PlayOnAwakeDestroyAndPlayClipAtPoint) {
    AudioSource* music = nullptr;
    {
        // Clip, loop and playOnAwake are all set inside the scope, and the source is expected to
        // be playing once the scope has closed.
        World::BuildScope scope(World::current());
        music = &CreateObject("Music").AddComponent<AudioSource>();
        music->clip = second;
        music->loop = true;
        music->playOnAwake = true;
    }
    EXPECT_TRUE(music->isPlaying());
    // The music loops and would never end by itself, so its destruction must show as a Stop. The
    // pointer must not be used from here on.
    Destroy(music->sceneObject());
    Step(1);
    EXPECT_EQ(audio().CountHistory(Kind::Stop, "beep"), 1);

    AudioSource::PlayClipAtPoint(AudioClip::Tone("boom", 100, 0.2f), {1, 2, 3}, 0.7f);
    EXPECT_EQ(audio().history().back().source, "One shot audio");
    EXPECT_EQ(audio().history().back().volume, 0.7f);
    // Five frames are 0.25 s, one frame more than the 0.2 s clip needs. By then the temporary
    // object must be gone as well.
    Step(5);
    EXPECT_EQ(audio().CountHistory(Kind::End, "boom"), 1);
    std::vector<AudioSource*> sources;
    FindObjectsOfType<AudioSource>(sources);
    EXPECT_EQ(sources, std::vector<AudioSource*>{&source}); // the temporary object is gone
}
