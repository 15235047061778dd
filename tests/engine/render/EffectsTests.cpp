/*
 * Steps particle systems and trails through frames of a TestWorld and checks what they hold
 * afterwards: counts, positions, velocities and playing state. Particles arrive either through
 * explicit Emit calls or by rate while frames pass. A trail takes its points from where its object
 * stands at each step. Each test builds its TestWorld before any object, and the second argument
 * of StepFrames is the frame length in seconds.
 */
#include "RenderTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Random.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// With the default rate of 0 only explicit Emit calls add particles, which keeps the counts exact.
ParticleSystem& MakeParticles(float rate = 0, float lifetime = 1) {
    SceneObject& o = CreateObject("Sparks");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.emissionRate = rate;
    ps.startLifetime = lifetime;
    return ps;
}

} // namespace

TEST(Particles, EmitLiveAndDie) {
    TestWorld tw;
    ParticleSystem& ps = MakeParticles(0, 1);
    ps.startColor = Color::yellow();
    ps.startSpeed = 2;
    ps.coneAngle = 0; // straight along the object's +Z
    ps.transform().SetPosition({1, 0, 0});
    EXPECT_TRUE(ps.isPlaying()) << "plays on awake";
    ps.Emit(5);
    ASSERT_EQ(ps.particleCount(), 5);
    EXPECT_EQ(ps.particles()[0].color, Color::yellow());

    // Speed 2 for 0.5 s carries the particle 1 unit along +Z, from {1, 0, 0} to {1, 0, 1}. The
    // next half second brings its age to exactly the lifetime, and that is enough to remove it.
    tw.StepFrames(1, 0.5f);
    ExpectNear(ps.particles()[0].position, {1, 0, 1});
    tw.StepFrames(1, 0.5f);
    EXPECT_EQ(ps.particleCount(), 0) << "a lifetime of one second is over";

    // The system is empty here, so of the 10 asked for the cap lets in 3 and drops the rest.
    ps.maxParticles = 3;
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 3);

    // Time scale 0 freezes them; they keep their place and age.
    Time::SetTimeScale(0);
    // Unscaled, these 5 seconds would outlast the one second lifetime.
    tw.StepFrames(10, 0.5f);
    EXPECT_EQ(ps.particleCount(), 3);
    Time::SetTimeScale(1);

    // Gravity pulls them down.
    ps.gravityModifier = 1;
    tw.StepFrames(1, 0.1f);
    EXPECT_LT(ps.particles()[0].velocity.y, 0);
}

TEST(Particles, RateStopAndDuration) {
    TestWorld tw;
    // A lifetime of 100 s outlasts the whole test, so only emission, Stop and Clear can change the
    // count.
    ParticleSystem& ps = MakeParticles(10, 100);
    tw.StepFrames(10, 0.1f);
    EXPECT_EQ(ps.particleCount(), 10) << "10 per second for a second";

    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isAlive());
    tw.StepFrames(10, 0.1f);
    EXPECT_EQ(ps.particleCount(), 10) << "stopped: no new ones, the old ones live on";
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());

    // A one-shot system emits for its duration only, then stops by itself.
    ps.loop = false;
    // 10 per second for 0.55 s gives 5.5, so 5 whole particles; the half left over keeps rounding
    // from tipping the count.
    ps.duration = 0.55f;
    ps.Play();
    tw.StepFrames(10, 0.1f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5);

    // Emission off: playing emits nothing by rate.
    ps.Clear();
    ps.loop = true;
    ps.emissionEnabled = false;
    ps.Play();
    tw.StepFrames(10, 0.1f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
}

TEST(Particles, ChildrenFollowAndTheGameRandomIsUntouched) {
    TestWorld tw;
    SceneObject& root = CreateObject("Effect");
    auto& parent = root.AddComponent<ParticleSystem>();
    SceneObject& child = CreateObject("Smoke", &root.transform());
    auto& smoke = child.AddComponent<ParticleSystem>();
    parent.Stop();
    EXPECT_FALSE(smoke.isPlaying()) << "Stop reaches the children";
    parent.Play(false);
    EXPECT_FALSE(smoke.isPlaying());
    parent.Play();
    EXPECT_TRUE(smoke.isPlaying());

    // Same seed, same spray; and emitting draws nothing from the game's generator.
    Random::Seed(7);
    // Takes the first value of seed 7 as reference; after reseeding, the same value comes back
    // only if neither Emit drew one.
    float expected = Random::value();
    Random::Seed(7);
    parent.shapeRadius = 1;
    parent.coneAngle = 180;
    parent.Emit(50);
    smoke.shapeRadius = 1;
    smoke.coneAngle = 180;
    smoke.Emit(50);
    EXPECT_EQ(Random::value(), expected);
    for (int i = 0; i < 50; ++i)
        ExpectNear(parent.particles()[size_t(i)].velocity, smoke.particles()[size_t(i)].velocity);
}

TEST(Trails, RecordMotionAndForgetOldPoints) {
    TestWorld tw;
    SceneObject& o = CreateObject("Rider");
    auto& trail = o.AddComponent<TrailRenderer>();
    trail.time = 1;
    trail.minVertexDistance = 0.5f;

    tw.StepFrames(1, 0.1f);
    EXPECT_EQ(trail.positionCount(), 1) << "the first point comes at once";
    tw.StepFrames(3, 0.1f);
    EXPECT_EQ(trail.positionCount(), 1) << "standing still adds nothing";
    // Points fall at 0.6 and 1.2: at 0.3 and 0.9 the object is only 0.3 from the last recorded
    // point, short of 0.5.
    for (int i = 1; i <= 4; ++i) {
        o.transform().SetPosition({float(i) * 0.3f, 0, 0});
        tw.StepFrames(1, 0.1f);
    }
    // Moves of 0.3 record a point every second move only.
    ASSERT_EQ(trail.positionCount(), 3);
    ExpectNear(trail.GetPosition(1), {0.6f, 0, 0});
    ExpectNear(trail.GetPosition(2), {1.2f, 0, 0});

    // After `time` seconds the first point is gone; the newest goes last.
    tw.StepFrames(3, 0.1f);
    EXPECT_EQ(trail.positionCount(), 2);
    trail.emitting = false;
    // With emitting off even this long jump records nothing, and the old points age out.
    o.transform().SetPosition({5, 0, 0});
    tw.StepFrames(10, 0.1f);
    EXPECT_EQ(trail.positionCount(), 0);

    trail.emitting = true;
    tw.StepFrames(1, 0.1f);
    o.transform().SetPosition({6, 0, 0});
    tw.StepFrames(1, 0.1f);
    EXPECT_EQ(trail.positionCount(), 2);
    trail.Clear();
    EXPECT_EQ(trail.positionCount(), 0);
}
