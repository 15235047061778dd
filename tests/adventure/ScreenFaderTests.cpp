// The fader: timing, overlapping fades, the overlay a fade-in picks, time scale 0, one fader.

#include "adventure/ResourceTemplates.h"
#include "adventure/ScreenFader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using Adventure::ScreenFader;
using Engine::Testing::TestWorld;
using Engine::UI::CanvasGroup;
using Fade = ScreenFader::FadeType;

namespace {

// Checks how overlays change their alpha over time, counting frames of 0.1 s. Fixture builds a
// fader by hand in an otherwise empty world, and the tests set alphas directly, start fades
// through ScreenFader's static calls and step until IsFading ends. The last test lets the fader
// come from its registered template instead, to see that one instance lasts.
constexpr float k_Dt = 0.1f;

// Serves both as a direct builder and as the body of the template. fadeDuration is left at its
// default, which the frame counts below put at about 1 s.
ScreenFader& MakeFader(SceneObject& root) {
    auto& fader = root.AddComponent<ScreenFader>();
    auto group = [&](const char* name) {
        SceneObject& child = root.CreateChild(name);
        auto& g = child.AddComponent<CanvasGroup>();
        g.alpha = 0;
        g.blocksRaycasts = false;
        return Ref<CanvasGroup>(g);
    };
    fader.faderCanvasGroup = group("Black");
    fader.loadingCanvasGroup = group("Loading");
    fader.gameOverCanvasGroup = group("GameOver");
    return fader;
}

struct Fixture {
    TestWorld tw;
    ScreenFader* fader;
    // The world is declared before the fader because the initializer creates the object in it. The
    // frame lets the fader start before any fade is asked for.
    Fixture() : fader(&MakeFader(tw.world().CreateObject("Fader"))) { tw.StepFrames(1, k_Dt); }
    CanvasGroup& group(Fade type) {
        switch (type) {
        case Fade::Loading:
            return *fader->loadingCanvasGroup;
        case Fade::GameOver:
            return *fader->gameOverCanvasGroup;
        default:
            return *fader->faderCanvasGroup;
        }
    }
    // Returns 0 when nothing is fading. The cap of 100 frames ends the loop if a fade does not
    // finish, as it would at time scale 0.
    int FramesUntilDone() {
        int frames = 0;
        while (ScreenFader::IsFading() && frames < 100) {
            tw.StepFrames(1, k_Dt);
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST(ScreenFader, FadesLastTheDurationWhateverTheStartAndEndExactly) {
    // The duration is fixed, not the speed: from 0 the alpha rises by about 0.1 a frame, from 0.5
    // by about 0.05, and both take about 10 frames. The bounds of 9 and 11 leave one frame for
    // rounding.
    for (float start : {0.0f, 0.5f}) {
        Fixture f;
        f.group(Fade::Black).alpha = start;
        RoutineHandle fade = ScreenFader::FadeSceneOut(Fade::Black);
        EXPECT_TRUE(ScreenFader::IsFading());
        EXPECT_TRUE(f.group(Fade::Black).blocksRaycasts);
        int frames = f.FramesUntilDone();
        EXPECT_GE(frames, 9) << start;
        EXPECT_LE(frames, 11) << start;
        EXPECT_FALSE(fade.isRunning());
        // Compared exactly, so the last step has to land on the final alpha and not merely near
        // it.
        EXPECT_EQ(f.group(Fade::Black).alpha, 1.0f);
        EXPECT_FALSE(f.group(Fade::Black).blocksRaycasts);

        ScreenFader::FadeSceneIn();
        f.FramesUntilDone();
        EXPECT_EQ(f.group(Fade::Black).alpha, 0.0f);
        EXPECT_FALSE(f.group(Fade::Black).sceneObject().activeSelf()); // hidden after a fade-in
    }
}

TEST(ScreenFader, OverlappingFadesKeepIsFadingUntilTheLastEnds) {
    Fixture f;
    ScreenFader::FadeSceneOut(Fade::Black);
    f.tw.StepFrames(5, k_Dt);
    ScreenFader::FadeSceneOut(Fade::Loading);
    // Black has had 12 frames by now and is done after about 10; Loading has had only 7. A single
    // flag cleared by the first fade to end would fail here.
    f.tw.StepFrames(7, k_Dt);
    EXPECT_EQ(f.group(Fade::Black).alpha, 1.0f);
    EXPECT_TRUE(ScreenFader::IsFading()); // the loading fade still runs
    EXPECT_EQ(f.fader->runningFades(), 1);
    f.FramesUntilDone();
    EXPECT_EQ(f.group(Fade::Loading).alpha, 1.0f);
}

TEST(ScreenFader, FadeInPicksTheVisibleOverlay) {
    struct Case {
        float black, gameOver, loading;
        Fade expected;
    };
    // Black at 0.05 counts as not visible and leaves the choice to Loading, while at 0.2 it wins
    // even over an opaque Loading. The limit lies somewhere between the two.
    for (const Case& c : {Case{0.05f, 0, 1, Fade::Loading}, Case{0.2f, 0, 1, Fade::Black},
                          Case{0, 0.5f, 0, Fade::GameOver}}) {
        Fixture f;
        f.group(Fade::Black).alpha = c.black;
        f.group(Fade::GameOver).alpha = c.gameOver;
        f.group(Fade::Loading).alpha = c.loading;
        ScreenFader::FadeSceneIn();
        f.FramesUntilDone();
        EXPECT_EQ(f.group(c.expected).alpha, 0.0f) << int(c.expected);
        EXPECT_FALSE(f.group(c.expected).sceneObject().activeSelf());
    }
}

TEST(ScreenFader, EdgeTimings) {
    Fixture f;
    // Already opaque: done on its first frame.
    f.group(Fade::GameOver).alpha = 1;
    // No frame is stepped before the check: the fade finishes within the call because the alpha is
    // already at its target.
    ScreenFader::FadeSceneOut(Fade::GameOver);
    EXPECT_FALSE(ScreenFader::IsFading());

    // Time scale 0: waits, then goes on.
    Time::SetTimeScale(0);
    ScreenFader::FadeSceneOut(Fade::Black);
    f.tw.StepFrames(1, k_Dt);
    // Read after one frame, so a first small step is permitted; what matters is that 30 more
    // frames add nothing.
    const float held = f.group(Fade::Black).alpha;
    f.tw.StepFrames(30, k_Dt);
    EXPECT_EQ(f.group(Fade::Black).alpha, held);
    EXPECT_LT(held, 0.2f);
    EXPECT_TRUE(ScreenFader::IsFading());
    Time::SetTimeScale(1);
    EXPECT_LE(f.FramesUntilDone(), 11);
    EXPECT_EQ(f.group(Fade::Black).alpha, 1.0f);

    // No duration: the final alpha at once, even at time scale 0.
    f.fader->fadeDuration = 0;
    Time::SetTimeScale(0);
    ScreenFader::FadeSceneIn();
    EXPECT_EQ(f.group(Fade::Black).alpha, 0.0f);
    EXPECT_FALSE(ScreenFader::IsFading());
    // The time scale is set through a static call and is not held by the fixture, so it is put
    // back before the test ends.
    Time::SetTimeScale(1);
}

TEST(ScreenFader, OneFaderMadeFromTheTemplateAndKeptThroughLoads) {
    TestWorld tw;
    Adventure::ResourceTemplates::Register(
        MakeTemplate(ScreenFader::k_TemplateName, [](SceneObject& root) { MakeFader(root); }));
    SceneRegistry::Register("FaderTestEmpty", [] {});
    ASSERT_TRUE(tw.world().LoadSceneNow("FaderTestEmpty"));
    ScreenFader* made = ScreenFader::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ScreenFader::Instance(), made);

    SceneObject& second = tw.world().CreateObject("Second");
    MakeFader(second);
    // A Ref reads as null once its object is destroyed, where a plain reference could not be
    // asked.
    Ref<SceneObject> secondRef(second);
    tw.StepFrames(1);
    EXPECT_EQ(secondRef.get(), nullptr); // the copy removed itself

    Ref<ScreenFader> kept(made);
    tw.world().LoadScene("FaderTestEmpty");
    tw.StepFrames(2);
    // Had the load destroyed the fader, kept would be null while Instance() could make another
    // from the template. Comparing the two catches that.
    EXPECT_EQ(kept.get(), ScreenFader::Instance());
}
