/*
 * Exercises the sound manager's cap on overlapping plays, its stored music and sound switches,
 * pausing and resuming music, and its single instance across scene loads. SoundRig builds a world
 * holding a manager and its audio sources, and the tests read the audio system's history to learn
 * which plays were heard, how loudly and through which source. Running plays hold a count on their
 * sound, so tests step time, or end the caller, to see it given back. Stored switches are written
 * before the first frame, which is when the manager applies them.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "runner/sound/SoundManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using Engine::Testing::TestWorld;
using Runner::MakeSound;
using Runner::SoundManager;
using Runner::SoundPtr;
using Kind = AudioHistoryEntry::Kind;

namespace {

// A manager with its three sources; clips of one second, so a play holds its count 0.7 s.
struct SoundRig {
    // Declared first, so it is built before the other members and destroyed after them; the
    // constructor body puts its objects into this world.
    TestWorld tw;
    SoundManager* manager = nullptr;
    SoundPtr a = MakeSound(AudioClip::Tone("a", 440, 1));
    SoundPtr b = MakeSound(AudioClip::Tone("b", 660, 1));

    explicit SoundRig(bool withSpecial = true) {
        SceneObject& root = CreateObject("Sounds");
        auto source = [&](const char* name) {
            return Ref<AudioSource>(root.CreateChild(name).AddComponent<AudioSource>());
        };
        manager = &root.AddComponent<SoundManager>();
        manager->bgmSource = source("Music");
        manager->sfxSource = source("Effects");
        // Without this the special source stays unset, which is the case where special sounds go
        // to Effects.
        if (withSpecial)
            manager->specialSfxSource = source("Special");
    }

    // Copies the matching entries in history order, so a result stays usable after further plays;
    // call it again to see newer ones.
    std::vector<AudioHistoryEntry> OneShots(const char* clip) {
        std::vector<AudioHistoryEntry> out;
        for (const AudioHistoryEntry& e : World::current().GetSystem<AudioSystem>().history())
            if (e.kind == Kind::OneShot && e.clip == clip)
                out.push_back(e);
        return out;
    }
};

// Runs plays on its own behalf, as the runner's player does with its coin sound.
struct Caller : Component {};

} // namespace

TEST(SoundManager, CapsOverlappingPlaysPerSoundAndScalesTheirVolume) {
    struct Case {
        int plays;
        int heard;
    };
    // Seven plays may overlap, so the eighth is dropped and not queued. A fresh rig per case
    // starts the counts at zero.
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{7, 7}, Case{8, 7}}) {
        SCOPED_TRACE(c.plays);
        SoundRig rig;
        for (int i = 0; i < c.plays; ++i) {
            rig.manager->PlaySound(rig.a);
            rig.manager->PlaySound(rig.b, false, false, 0.5f);
        }
        auto heardA = rig.OneShots("a");
        ASSERT_EQ(int(heardA.size()), c.heard);
        // With auto-scaling the n-th overlapping play gets 1/n of the volume: the first 1, the
        // second 0.5, the seventh about 0.143.
        for (int i = 0; i < c.heard; ++i)
            EXPECT_FLOAT_EQ(heardA[size_t(i)].volume, 1.0f / float(i + 1));
        auto heardB = rig.OneShots("b");
        EXPECT_EQ(int(heardB.size()), c.heard) << "each sound has its own count";
        for (const auto& e : heardB)
            EXPECT_FLOAT_EQ(e.volume, 0.5f) << "without auto-scaling every play gets the scale";
        EXPECT_EQ(rig.a->simultaneousPlayCount, c.heard);

        // The hold ends at 0.7 s, so the count is still there after 0.6 s and gone after 0.8 s.
        rig.tw.StepSeconds(0.6f);
        EXPECT_EQ(rig.a->simultaneousPlayCount, c.heard) << "held for 0.7 x the clip";
        rig.tw.StepSeconds(0.2f);
        EXPECT_EQ(rig.a->simultaneousPlayCount, 0);
        EXPECT_EQ(rig.b->simultaneousPlayCount, 0);
    }
}

TEST(SoundManager, PlaysOfADestroyedOrDeactivatedCallerGiveTheirCountBack) {
    SoundRig rig;
    SceneObject& callerObject = CreateObject("Player");
    Caller& caller = callerObject.AddComponent<Caller>();
    for (int i = 0; i < 4; ++i)
        caller.StartRoutine(rig.manager->CRPlaySound(rig.a));
    // Four plays from each of two callers make eight attempts on one sound. The cap belongs to the
    // sound and not to the caller, so only seven count.
    SceneObject& other = CreateObject("Page");
    Caller& page = other.AddComponent<Caller>();
    for (int i = 0; i < 4; ++i)
        page.StartRoutine(rig.manager->CRPlaySound(rig.a));
    EXPECT_EQ(rig.a->simultaneousPlayCount, 7);
    EXPECT_EQ(rig.OneShots("a").size(), 7u) << "the eighth was past the cap";

    // One caller is destroyed and the other only deactivated. Either way its routines end early,
    // and one frame later the counts must be back without waiting out the hold; otherwise the
    // sound would stay at its cap.
    Destroy(callerObject);
    other.SetActive(false);
    rig.tw.StepFrames(1);
    EXPECT_EQ(rig.a->simultaneousPlayCount, 0);

    // Full volume proves the count restarted from zero, since a leftover count of one would halve
    // it.
    rig.manager->PlaySound(rig.a);
    EXPECT_EQ(rig.OneShots("a").size(), 8u);
    EXPECT_FLOAT_EQ(rig.OneShots("a").back().volume, 1.0f);
}

TEST(SoundManager, MutedSourceStillCountsAndReleasesThePlay) {
    SoundRig rig;
    World::current().prefs().SetInt("SoundPreference", 0);
    rig.tw.StepFrames(1); // first frame applies the stored switch
    ASSERT_TRUE(rig.manager->sfxSource->mute);
    ASSERT_TRUE(rig.manager->specialSfxSource->mute);
    // The second argument asks for the special source, which the same sound switch mutes along
    // with the effects source.
    rig.manager->PlaySound(rig.a, true);
    EXPECT_EQ(rig.a->simultaneousPlayCount, 1);
    // Muting silences the source but does not skip the play: it is recorded with its muted flag
    // and takes a count like an audible one.
    auto heard = rig.OneShots("a");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].muted);
    EXPECT_EQ(heard[0].source, "Special");
    rig.tw.StepSeconds(0.8f);
    EXPECT_EQ(rig.a->simultaneousPlayCount, 0);
}

TEST(SoundManager, SpecialSoundsFallBackToTheEffectsSource) {
    SoundRig rig(false);
    rig.manager->PlaySound(rig.a, true);
    ASSERT_EQ(rig.OneShots("a").size(), 1u);
    EXPECT_EQ(rig.OneShots("a")[0].source, "Effects");
}

TEST(SoundManager, SwitchesStoreMuteAndRaiseOnlyOnChange) {
    struct Case {
        int stored; // -1: absent
        bool musicOnAfterStart;
    };
    for (Case c : {Case{-1, true}, Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.stored);
        SoundRig rig;
        // A stored -1 writes no key at all, which must behave like a stored 1: music is on by
        // default.
        if (c.stored >= 0)
            World::current().prefs().SetInt("MusicPreference", c.stored);
        std::vector<bool> raised;
        auto sub =
            SoundManager::MusicStatusChanged.Subscribe([&](bool on) { raised.push_back(on); });
        rig.tw.StepFrames(1);
        EXPECT_EQ(rig.manager->IsMusicOff(), !c.musicOnAfterStart);
        EXPECT_EQ(rig.manager->bgmSource->mute, !c.musicOnAfterStart);
        EXPECT_TRUE(raised.empty()) << "applying the stored switch changes nothing";

        // From Stopped the toggle flips the switch and the mute only.
        rig.manager->ToggleMusic();
        EXPECT_EQ(rig.manager->IsMusicOff(), c.musicOnAfterStart);
        EXPECT_EQ(rig.manager->bgmSource->mute, c.musicOnAfterStart);
        EXPECT_EQ(rig.manager->musicState, SoundManager::PlayingState::Stopped);
        EXPECT_FALSE(rig.manager->bgmSource->isPaused());
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0], !c.musicOnAfterStart);
        // Repeats the value the toggle has just stored. With 0 stored, music starts off, the
        // toggle turns it on and raises true, and setting it on again must add no second event.
        rig.manager->SetMusicOn(!c.musicOnAfterStart);
        EXPECT_EQ(raised.size(), 1u) << "storing the same value raises nothing";
    }
}

TEST(SoundManager, ToggleMusicPausesAndResumesPlayingMusic) {
    SoundRig rig;
    rig.tw.StepFrames(1);
    rig.manager->PlayMusic(rig.a);
    EXPECT_TRUE(rig.manager->bgmSource->isPlaying());
    EXPECT_TRUE(rig.manager->bgmSource->loop);
    // With music playing, the toggle also moves the state: off pauses the source and on resumes
    // it, unlike the toggle from Stopped, which leaves the state alone.
    rig.manager->ToggleMusic();
    EXPECT_EQ(rig.manager->musicState, SoundManager::PlayingState::Paused);
    EXPECT_TRUE(rig.manager->bgmSource->isPaused());
    EXPECT_TRUE(rig.manager->IsMusicOff());
    rig.manager->ToggleMusic();
    EXPECT_EQ(rig.manager->musicState, SoundManager::PlayingState::Playing);
    EXPECT_TRUE(rig.manager->bgmSource->isPlaying());
    EXPECT_FALSE(rig.manager->bgmSource->mute);

    std::vector<bool> raised;
    auto sub = SoundManager::SoundStatusChanged.Subscribe([&](bool on) { raised.push_back(on); });
    rig.manager->ToggleSound();
    rig.manager->ToggleSound();
    // Sound starts on, so two toggles raise off and then on, and the key ends at 1; reading -1
    // would mean nothing was stored.
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
    EXPECT_EQ(World::current().prefs().GetInt("SoundPreference", -1), 1);
}

TEST(SoundManager, OneInstanceSurvivesReloadsAndTheSceneCopyVanishesAtOnce) {
    TestWorld tw;
    int built = 0;
    SceneRegistry::Register("SoundManagerTests.Scene", [&] {
        ++built;
        SceneObject& root = CreateObject("Sounds");
        // Stamps each manager with its build number, so a 1 found later marks the first manager
        // and a 2 the copy from the reload.
        root.AddComponent<SoundManager>().maxSimultaneousSounds = built;
        root.CreateChild("Effects");
    });
    ASSERT_TRUE(tw.world().LoadSceneNow("SoundManagerTests.Scene"));
    tw.StepFrames(1);
    Ref<SoundManager> first(SoundManager::Instance());
    ASSERT_TRUE(first);
    // A state changed after loading, which a manager taken from the reloaded scene would not have.
    first->musicState = SoundManager::PlayingState::Paused;

    tw.world().LoadScene("SoundManagerTests.Scene");
    tw.StepFrames(1);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(SoundManager::Instance(), first.get());
    EXPECT_EQ(first->maxSimultaneousSounds, 1) << "the survivor keeps its state";
    EXPECT_EQ(first->musicState, SoundManager::PlayingState::Paused);
    std::vector<SoundManager*> all;
    tw.world().ForEachObject([&](SceneObject& o) { o.GetComponents(all); });
    EXPECT_EQ(all.size(), 1u) << "the copy and its whole object are gone";
    // Counts the child objects as well: removing only the duplicate component would leave a second
    // Effects child, and this would be 2.
    int named = 0;
    tw.world().ForEachObject([&](SceneObject& o) { named += o.name == "Effects"; });
    EXPECT_EQ(named, 1);
}
