/*
 * Checks the easing curves on their own, then the Tween component that plays them on a scene
 * object. ScaleTo, MoveTo and ValueTo add a tween and start it at once, while a component added by
 * hand waits for Play. Time moves only through StepFrames, and results are read from the
 * transform, the value setter and onComplete. A tween made by ScaleTo removes itself when it ends,
 * so its reference must not be used after that.
 */
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "packages/tween/Tween.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;
using namespace Engine::Testing;
using namespace Tweening;

TEST(Ease, CurvesStartAtZeroEndAtOneAndShapeTheMiddle) {
    const Ease all[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                        Ease::InCubic, Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,
                        Ease::OutBack, Ease::InOutBack, Ease::OutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f);
        EXPECT_NEAR(Evaluate(e, -3), 0, 1e-6f); // progress is clamped
        EXPECT_NEAR(Evaluate(e, 7), 1, 1e-6f);
    }
    // Points away from the ends, where a swapped or mirrored curve would show. InOutQuad is
    // checked on both halves: 2 · 0.25² = 0.125, and its mirror 1 − 0.125 = 0.875.
    struct {
        Ease ease;
        float t, value;
    } table[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InBack, 0.5f, -0.0876975f}, // c3·t³ − c1·t²: dips below 0
        {Ease::OutBack, 0.5f, 1.0876975f}, // overshoots 1
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (auto row : table)
        EXPECT_NEAR(Evaluate(row.ease, row.t), row.value, 1e-5f) << static_cast<int>(row.ease);
}

TEST(Tween, ScaleToRunsOverItsDurationLandsExactlyAndGoes) {
    TestWorld tw;
    SceneObject& box = CreateObject("Box");
    int completions = 0;
    Tween& tween = ScaleTo(box, {3, 0, 1}, 0.5f, Ease::Linear);
    // Setting the callback after the tween has started is in time, because it can finish only in a
    // later frame.
    tween.onComplete = [&] { ++completions; };
    EXPECT_EQ(box.transform().localScale(), (Vector3{1, 1, 1})); // starts from the current scale
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        tw.StepFrames(1, 0.1f);
        xs.push_back(box.transform().localScale().x);
    }
    // From 1 to 3 in five frames is 0.4 a frame. The sixth frame shows that the value holds and
    // does not run past the end.
    std::vector<float> want = {1.4f, 1.8f, 2.2f, 2.6f, 3.0f, 3.0f};
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(xs[i], want[i], 1e-5f) << "frame " << i;
    // Compared exactly: the last frame must leave the target itself, not a sum of steps close to
    // it.
    EXPECT_EQ(box.transform().localScale(), (Vector3{3, 0, 1}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box.GetComponent<Tween>(), nullptr);
}

TEST(Tween, DelayUnscaledTimeAndValueSetters) {
    TestWorld tw;
    SceneObject& menu = CreateObject("Menu");
    // A value the fade never produces, so the 0 below proves that the setter was called.
    float alpha = -1;
    Time::SetTimeScale(0); // a paused game
    Tween& fade = ValueTo(
        menu, 0, 1, 0.2f, [&](float a) { alpha = a; }, Ease::InQuad);
    fade.unscaledTime = true;
    fade.delay = 0.1f;
    Tween& frozen = MoveTo(menu, {0, 5, 0}, 0.2f);
    EXPECT_EQ(alpha, 0.0f); // the start value is applied at once
    tw.StepFrames(2, 0.05f);
    EXPECT_EQ(alpha, 0.0f); // still in its delay
    // The first 0.1 seconds went into the delay. These frames are half of the 0.2 duration, and
    // InQuad of 0.5 is 0.25.
    tw.StepFrames(2, 0.05f);
    EXPECT_NEAR(alpha, 0.25f, 1e-5f);
    tw.StepFrames(2, 0.05f);
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_TRUE(frozen.isPlaying()); // scaled time stands still
    EXPECT_EQ(menu.transform().localPosition(), (Vector3{0, 0, 0}));
}

TEST(Tween, PlayRestartsCancelAndDestroyEndWithoutCompletion) {
    TestWorld tw;
    tw.ExpectError("[ENGINE] tween completion on Chest threw: boom");
    SceneObject& chest = CreateObject("Chest");
    auto& pop = chest.AddComponent<Tween>();
    // With fromCurrent off, each Play sets the scale back to from, wherever the last run left it.
    pop.fromCurrent = false;
    pop.from = {0, 0, 0};
    pop.to = {1, 1, 1};
    pop.duration = 0.2f;
    pop.ease = Ease::Linear;
    int completions = 0;
    pop.onComplete = [&] {
        ++completions;
        throw std::runtime_error("boom"); // logged; play goes on
    };
    pop.Play();
    tw.StepFrames(1, 0.1f);
    pop.Play(); // each claim plays it again from the start
    EXPECT_EQ(chest.transform().localScale(), (Vector3{0, 0, 0}));
    tw.StepFrames(2, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tw.log().Contains("boom"));
    EXPECT_NE(chest.GetComponent<Tween>(), nullptr); // stays unless asked to go

    pop.Play();
    // Cancel leaves the scale where Play put it, at the start: it neither jumps to the target nor
    // reports completion.
    pop.Cancel();
    tw.StepFrames(3, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(chest.transform().localScale(), (Vector3{0, 0, 0}));

    pop.Play();
    // The object goes while its tween is playing, and the three frames after it exceed the
    // duration, so a completion that still fired would be counted.
    Destroy(chest);
    tw.StepFrames(3, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(FindObjectOfType<Tween>(), nullptr);
}
