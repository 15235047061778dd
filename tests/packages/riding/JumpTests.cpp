/*
 * Checks how a ridden horse jumps: the shape of the flight, which presses take off and what they
 * cost, and how a bar ahead delays, allows or refuses the jump. JumpArc calls the arc maths
 * directly; the HorseJump tests build a JumpRide, drive it through input and stepped frames, and
 * read the outcome from the HorseController. Expected heights and lengths come from ClosedHeight
 * and ClosedLength, which work the flight out separately. Order matters: set stats and input, step
 * until the horse has its pace and stands on the floor, press, then step at least one frame before
 * looking.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "packages/riding/HorseController.h"
#include "packages/riding/JumpObstacle.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using Engine::Vector3;
using Engine::Testing::TestWorld;
using Riding::FloatVariable;
using Riding::Gait;
using Riding::HorseController;
using Riding::JumpRefusal;

namespace {

constexpr float k_G = 9.81f;

// A horse at the origin facing +Z with the ride scenes' paces (trot 5, gallop 9 m/s), on open
// flat ground; with `capsule` it stands on a floor and moves through a character capsule.
struct JumpRide {
    TestWorld tw;
    // These pointers are borrowed: the components live on the horse's scene object in tw, so they
    // are good only as long as this ride is.
    FloatVariable* speed;
    FloatVariable* stamina;
    HorseController* horse = nullptr;
    Riding::HorseStats* stats = nullptr;

    explicit JumpRide(bool capsule = false) {
        // The speed variable multiplies the paces set below: at 1.3 a gallop of 9 runs at 11.7
        // m/s. The stamina variable is the pool that jumps and galloping draw on.
        FloatVariable::Register("JumpTests.Speed", 1.0f);
        FloatVariable::Register("JumpTests.Stamina", 100.0f);
        speed = FloatVariable::Get("JumpTests.Speed");
        stamina = FloatVariable::Get("JumpTests.Stamina");
        Engine::World::BuildScope scope(tw.world());
        Engine::Physics::SetGravity({0, -k_G, 0});
        Engine::SceneObject& object = Engine::CreateObject("Horse");
        if (capsule) {
            Engine::SceneObject& floor = Engine::CreateObject("Floor");
            // Centred half a metre down with a height of 1, the floor has its top at y = 0, the
            // same level as the open ground. It reaches 100 metres ahead, well past the farthest
            // bar.
            floor.AddComponent<Engine::BoxCollider>().SetSize({60, 1, 200});
            floor.transform().SetPosition({0, -0.5f, 0});
            auto& body = object.AddComponent<Engine::CharacterController>();
            body.SetRadius(0.55f);
            body.SetHeight(2.2f);
            // A height of 2.2 centred at 1.15 puts the capsule's foot 0.05 above the object's
            // origin, and the object starts another 0.05 up. The horse therefore begins slightly
            // above the floor and needs some frames to settle before a press can count as made
            // from the ground.
            body.SetCenter({0, 1.15f, 0});
            body.SetStepOffset(0.4f);
            object.transform().SetPosition({0, 0.05f, 0});
        }
        stats = &object.AddComponent<Riding::HorseStats>();
        // Jump scales the height of the arc and Health at zero forbids jumping; the tests change
        // either through GetStat.
        stats->stats = {{"Health", 100}, {"Jump", 1}};
        horse = &object.AddComponent<HorseController>();
        horse->speedVar = speed;
        horse->staminaVar = stamina;
        horse->stats = stats;
        horse->walkSpeed = 2.2f;
        horse->trotSpeed = 5;
        horse->gallopSpeed = 9;
    }
    Engine::InputSystem& input() { return tw.world().GetSystem<Engine::InputSystem>(); }
    Vector3 position() { return horse->transform().position(); }
    // Press and release fall between two frames, so the tap takes effect only in the next
    // StepFrames. The horse has to react to the tap itself, not to a held button.
    void Press() {
        input().PressButton("Jump");
        input().ReleaseButton("Jump");
    }
    // The key stays down until Gallop(false), so one call covers all the frames that follow.
    void Gallop(bool on) {
        if (on)
            input().PressKey(Engine::Key::LeftShift);
        else
            input().ReleaseKey(Engine::Key::LeftShift);
    }
    // A jumpable bar across the way, `z` metres ahead: its collider from the ground up.
    Riding::JumpObstacle& Obstacle(float z, float height, float depth = 0.3f) {
        Engine::World::BuildScope scope(tw.world());
        Engine::SceneObject& bar = Engine::CreateObject("Bar");
        bar.transform().SetPosition({0, 0, z});
        auto& box = bar.AddComponent<Engine::BoxCollider>();
        box.SetSize({8, height, depth});
        // Raising the centre by half the height sets the foot on the ground: a 1.0 bar spans y 0
        // to 1.
        box.SetCenter({0, height * 0.5f, 0});
        auto& obstacle = bar.AddComponent<Riding::JumpObstacle>();
        // The obstacle and its box get the same figures, so the bar the horse judges is the bar
        // its capsule can hit. Change them together.
        obstacle.height = height;
        obstacle.depth = depth;
        return obstacle;
    }
    // Steps until the horse is back on the ground after a jump (or `frames` ran out).
    void StepUntilLanded(int frames = 240) {
        // A press still waiting for its take-off point counts as unfinished too, otherwise the
        // loop would end before the jump began. The frame limit keeps a horse that never lands
        // from hanging the test.
        for (int i = 0; i < frames && (horse->jumping() || horse->jumpPending()); ++i)
            tw.StepFrames(1);
    }
};

// Height grows with speed and stat up to a cap of 2 metres: 5 m/s with stat 1 gives 0.7, 13.5 m/s
// with stat 2.1 would give 3.97 and is cut to 2. JumpRide does not set the 0.14 or the cap on the
// horse, so changing either in HorseController fails the comparisons here.
float ClosedHeight(float v, float stat) {
    return std::min(2.0f, stat * 0.14f * v);
}
// Reaching height h takes an upward speed of sqrt(2gh), and going up and down lasts twice that
// over g. At 9 m/s with stat 1 that is 4.97 m/s up, 1.01 seconds in the air and about 9.1 metres
// of ground.
float ClosedLength(float v, float stat) {
    return v * 2 * std::sqrt(2 * k_G * ClosedHeight(v, stat)) / k_G;
}

} // namespace

TEST(JumpArc, ClosedFormAndItsGuards) {
    const Riding::JumpArc arc = Riding::MakeJumpArc(9, 1, 0.14f, 2, k_G);
    EXPECT_FLOAT_EQ(arc.height, 1.26f);
    EXPECT_FLOAT_EQ(arc.HeightAt(arc.airTime * 0.5f), arc.height) << "tops out half way";
    EXPECT_NEAR(arc.HeightAt(arc.airTime), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(arc.length, ClosedLength(9, 1));
    EXPECT_FLOAT_EQ(Riding::MakeJumpArc(30, 2, 0.14f, 2, k_G).height, 2.0f) << "capped";
    // The zeros show that bad input is caught before the formula: an infinite stat would otherwise
    // pass through the cap as a plausible 2, and a NaN result would equal nothing.
    for (float bad : {-1.0f, NAN, INFINITY}) {
        EXPECT_EQ(Riding::MakeJumpArc(bad, 1, 0.14f, 2, k_G).length, 0.0f);
        EXPECT_EQ(Riding::MakeJumpArc(9, bad, 0.14f, 2, k_G).height, 0.0f);
    }
    EXPECT_EQ(Riding::MakeJumpArc(9, 1, 0.14f, 2, 0).airTime, 0.0f) << "no gravity, no flight";
}

// The flight, frame by frame, against the closed form: the top and the landing point for a
// range of speeds and jump stats, on open ground and through the character capsule.
TEST(HorseJump, TheArcFollowsTheClosedFormForTheSpeedAndTheJumpStat) {
    struct Row {
        const char* what;
        float stick;
        bool gallop;
        float speedValue;
        float jumpStat;
        bool capsule;
        // Length of the frames from the press onwards; the run-up below uses the normal frame.
        float dt = TestWorld::k_Frame;
    };
    const Row rows[] = {
        {"trot", 1, false, 1, 1, false},
        {"gallop", 1, true, 1, 1, false},
        {"gallop, faster horse", 1, true, 1.3f, 1, false},
        {"trot, strong horse", 1, false, 1, 1.6f, false},
        {"gallop, strongest horse: capped", 1, true, 1.5f, 2.1f, false},
        {"trot through the capsule", 1, false, 1, 1, true},
        {"gallop through the capsule", 1, true, 1, 1.6f, true},
        {"trot through the capsule at 10 frames a second", 1, false, 1, 1, true, 0.1f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        JumpRide ride(row.capsule);
        ride.speed->SetValue(row.speedValue);
        ride.stats->GetStat("Jump")->value = row.jumpStat;
        ride.input().SetAxis("Vertical", row.stick);
        ride.Gallop(row.gallop);
        ride.tw.StepFrames(10);
        const float v = (row.gallop ? 9.0f : 5.0f) * row.speedValue;
        // The closed form is worked out from v, so the horse must have reached its full pace
        // before the press; otherwise the arc would be compared with the wrong speed.
        ASSERT_FLOAT_EQ(ride.horse->currentSpeed(), v);
        const Vector3 from = ride.position();
        ride.Press();
        float top = from.y;
        int frames = 0;
        ride.tw.StepFrames(1, row.dt);
        ASSERT_TRUE(ride.horse->jumping());
        // The height is sampled before each step, so the take-off frame counts and the landing
        // frame does not. The limit of 300 frames ends the loop if the horse never comes down.
        for (; ride.horse->jumping() && frames < 300; ++frames) {
            top = std::max(top, ride.position().y);
            ride.tw.StepFrames(1, row.dt);
        }
        const float height = ClosedHeight(v, row.jumpStat);
        const float length = ClosedLength(v, row.jumpStat);
        const float step = v / 60;
        // The top falls between frames by at most g dt^2 / 8; the capsule keeps a skin's gap.
        EXPECT_NEAR(top - from.y, height,
                    (row.capsule ? 0.03f : 1e-3f) + k_G * row.dt * row.dt / 8);
        EXPECT_NEAR(ride.position().z - from.z, length, step + (row.capsule ? 0.05f : 1e-3f))
            << "lands within a 60th of a second's travel of the closed form, however long the "
               "frames";
        EXPECT_NEAR(ride.position().y, from.y, row.capsule ? 0.03f : 1e-5f);
        // Galloping spent 10 a second for the 11 frames on the ground; the air spends nothing.
        EXPECT_NEAR(ride.horse->stamina(), 100 - 15 - (row.gallop ? 11 * 10.0f / 60 : 0.0f), 1e-3f)
            << "a jump costs 15 stamina";
    }
}

// Which presses take off, on open ground: only from the ground, at a trot or faster, with the
// stamina for it.
TEST(HorseJump, TakeOffRules) {
    struct Row {
        const char* what;
        // Runs on a fresh ride before the press and may step frames itself, as the winded and
        // paused rows do.
        std::function<void(JumpRide&)> setUp;
        bool jumps;
        JumpRefusal refusal; // shown when it does not
    };
    const auto stick = [](float v) {
        return [v](JumpRide& r) { r.input().SetAxis("Vertical", v); };
    };
    const Row rows[] = {
        {"standing", [](JumpRide&) {}, false, JumpRefusal::TooSlow},
        {"walking", stick(0.5f), false, JumpRefusal::TooSlow},
        {"backing up", stick(-1), false, JumpRefusal::TooSlow},
        {"trotting", stick(1), true, JumpRefusal::None},
        {"galloping",
         [](JumpRide& r) {
             r.input().SetAxis("Vertical", 1);
             r.Gallop(true);
         },
         true, JumpRefusal::None},
        {"trotting with less stamina than a jump costs",
         [](JumpRide& r) {
             // One short of the 15 a jump costs.
             r.stamina->SetValue(14);
             r.input().SetAxis("Vertical", 1);
         },
         false, JumpRefusal::TooTired},
        {"winded after a gallop",
         [](JumpRide& r) {
             r.stamina->SetValue(20);
             r.input().SetAxis("Vertical", 1);
             r.Gallop(true);
             // At 10 a second, 20 stamina lasts two seconds, so the gallop runs it out. The key is
             // then let go, and the horse is refused although it could still trot.
             r.tw.StepSeconds(2.1f);
             r.Gallop(false);
         },
         false, JumpRefusal::TooTired},
        {"trotting at zero health",
         [](JumpRide& r) {
             // The stamina is left alone here: no health is reported with the same refusal as no
             // stamina.
             r.stats->GetStat("Health")->value = 0;
             r.input().SetAxis("Vertical", 1);
         },
         false, JumpRefusal::TooTired},
        {"riding switched off",
         [](JumpRide& r) {
             r.input().SetAxis("Vertical", 1);
             // The press is ignored rather than refused, so it must not show up in refusals()
             // either.
             r.horse->acceptsInput = false;
         },
         false, JumpRefusal::None},
        {"paused",
         [](JumpRide& r) {
             r.input().SetAxis("Vertical", 1);
             // The horse gets to its trot before time stops. Standing still it would be refused as
             // too slow, and the row could not show that a pause swallows the press without a
             // refusal.
             r.tw.StepFrames(3);
             Engine::Time::SetTimeScale(0);
         },
         false, JumpRefusal::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        JumpRide ride;
        row.setUp(ride);
        ride.tw.StepFrames(4);
        // Read after the set-up and the settling frames, so that only the frame of the press is
        // measured. Galloping costs 0.17 in that frame, which the tolerance of 0.2 below takes in.
        const float stamina = ride.horse->stamina();
        ride.Press();
        ride.tw.StepFrames(1);
        EXPECT_EQ(ride.horse->jumping(), row.jumps);
        EXPECT_EQ(ride.horse->jumps(), row.jumps ? 1 : 0);
        EXPECT_EQ(ride.horse->refusals(), row.refusal == JumpRefusal::None ? 0 : 1);
        EXPECT_EQ(ride.horse->lastRefusal(), row.refusal);
        EXPECT_NEAR(ride.horse->stamina(), stamina - (row.jumps ? 15.0f : 0.0f), 0.2f)
            << "a jump costs 15 stamina, a refusal nothing";
        EXPECT_FALSE(ride.horse->refusing()) << "with nothing ahead a refusal stops nothing";
        // Undoes the paused row. The checks above are EXPECTs, so a failing row still gets here.
        Engine::Time::SetTimeScale(1);
    }
}

TEST(HorseJump, NoTakeOffInTheAirNorASecondJumpBeforeLanding) {
    JumpRide ride(true);
    ride.input().SetAxis("Vertical", 1);
    ride.tw.StepFrames(10);
    ride.Press();
    // Ten frames are a sixth of a second, while a trotting jump lasts about three quarters, so the
    // second press surely falls in flight.
    ride.tw.StepFrames(10);
    ASSERT_TRUE(ride.horse->jumping());
    ride.Press();
    ride.tw.StepFrames(1);
    EXPECT_EQ(ride.horse->jumps(), 1) << "no jump from the air";
    ride.StepUntilLanded();
    ride.tw.StepFrames(1);

    // Over a ledge: falling is not standing on the ground.
    {
        Engine::World::BuildScope scope(ride.tw.world());
        ride.horse->transform().SetPosition({0, 6, ride.position().z});
    }
    ride.tw.StepFrames(2);
    // The horse has no jump under way now, so only the ground check can hold this press back. It
    // counts neither as a jump nor as a refusal.
    ride.Press();
    ride.tw.StepFrames(1);
    EXPECT_EQ(ride.horse->jumps(), 1);
    EXPECT_EQ(ride.horse->refusals(), 0);
}

// At an obstacle: the press waits for the take-off point; the horse clears it, or refuses and
// stops in front of it.
TEST(HorseJump, ObstacleClearedOrRefused) {
    struct Row {
        const char* what;
        float height;
        bool gallop;
        float stamina;
        float jumpStat;
        bool clears;
        JumpRefusal refusal;
        float dt = TestWorld::k_Frame;
    };
    // The arc has to top the bar: a trot reaches 0.7, enough for the 0.6 log but not for the 1.0
    // fence. A stat of 1.6 lifts the trot to 1.12, and a gallop reaches 1.26. With 14 stamina the
    // horse is below the price of 15 from the start, and galloping only takes more.
    const Row rows[] = {
        {"a log at a trot", 0.6f, false, 100, 1, true, JumpRefusal::None},
        {"a fence at a gallop", 1.0f, true, 100, 1, true, JumpRefusal::None},
        {"a fence at a trot: too slow", 1.0f, false, 100, 1, false, JumpRefusal::TooSlow},
        {"a fence at a trot, strong horse", 1.0f, false, 100, 1.6f, true, JumpRefusal::None},
        {"a fence at a gallop, too tired", 1.0f, true, 14, 1, false, JumpRefusal::TooTired},
        // A slow machine: the flight is swept in small steps whatever the frame time.
        {"a fence at a gallop, 10 frames a second", 1.0f, true, 100, 1, true, JumpRefusal::None,
         0.1f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        JumpRide ride(true);
        ride.stamina->SetValue(row.stamina);
        ride.stats->GetStat("Jump")->value = row.jumpStat;
        constexpr float k_At = 14;
        ride.Obstacle(k_At, row.height);
        ride.input().SetAxis("Vertical", 1);
        ride.Gallop(row.gallop);
        // Pressed seven metres short, as a rider would.
        for (int i = 0; i < 300 && ride.position().z < k_At - 7; ++i)
            ride.tw.StepFrames(1, row.dt);
        // The longest half arc here is 4.56 metres, for the gallop. Even at 0.9 metres a frame the
        // horse is still more than 5 metres away after the next step, so the press has to wait in
        // every row.
        ride.Press();
        ride.tw.StepFrames(1, row.dt);
        EXPECT_TRUE(ride.horse->jumpPending()) << "waits for the take-off point";
        EXPECT_FALSE(ride.horse->jumping());
        float takeOff = 0;
        for (int i = 0; i < 120 && ride.horse->jumpPending(); ++i) {
            ride.tw.StepFrames(1, row.dt);
            // Holds the position after the frame in which the wait ended, by then up to one
            // frame's travel past the planned point. The tolerance below therefore includes v *
            // dt, 0.9 metres at 10 frames a second.
            takeOff = ride.position().z;
        }
        if (row.clears) {
            ASSERT_TRUE(ride.horse->jumping());
            const float v = ride.horse->currentSpeed();
            EXPECT_NEAR(k_At - takeOff, ClosedLength(v, row.jumpStat) / 2, v * row.dt + 0.2f)
                << "took off where the arc tops out over the bar";
            for (int i = 0; i < 240 && ride.horse->jumping(); ++i)
                ride.tw.StepFrames(1, row.dt);
            EXPECT_EQ(ride.horse->obstaclesCleared(), 1);
            EXPECT_GT(ride.position().z, k_At + 0.5f) << "landed beyond it";
            EXPECT_EQ(ride.horse->refusals(), 0);
        } else {
            EXPECT_FALSE(ride.horse->jumping());
            EXPECT_EQ(ride.horse->lastRefusal(), row.refusal);
            EXPECT_TRUE(ride.horse->refusing());
            const float stopped = ride.position().z;
            // Half the bar's depth and the capsule's radius come off: the horse's centre has to
            // stay short of 13.3.
            EXPECT_LT(stopped, k_At - 0.15f - 0.55f) << "stops in front of it, not on it";
            EXPECT_GT(stopped, k_At - 3.0f) << "at the obstacle";
            // The stick is still held forward, so only the refusal keeps the horse in place. It
            // must outlast this half second and be over after 0.6 more.
            ride.tw.StepSeconds(0.5f);
            EXPECT_EQ(ride.position().z, stopped) << "stands while it refuses";
            EXPECT_EQ(ride.horse->gait(), Gait::Standing);
            ride.tw.StepSeconds(0.6f);
            EXPECT_FALSE(ride.horse->refusing());
            EXPECT_GT(ride.position().z, stopped) << "then goes on when asked";
            EXPECT_EQ(ride.horse->jumps(), 0);
        }
    }
}

TEST(HorseJump, OnlyAnObstacleInReachAndInSightHoldsThePress) {
    {
        JumpRide ride(true);
        ride.Obstacle(30, 1.0f);
        ride.input().SetAxis("Vertical", 1);
        ride.tw.StepFrames(20); // settled on the floor
        // After 20 frames of trotting the horse has covered less than 2 metres, so the bar is
        // still over 28 away.
        ride.Press();
        ride.tw.StepFrames(1);
        EXPECT_TRUE(ride.horse->jumping()) << "beyond reach: a jump on open ground, at once";
    }
    {
        JumpRide ride(true);
        ride.Obstacle(10, 1.0f);
        // A wall (no obstacle to jump) between the horse and the fence.
        {
            Engine::World::BuildScope scope(ride.tw.world());
            Engine::SceneObject& wall = Engine::CreateObject("Wall");
            // The wall stands on the ground and is 3 metres high, blocking the view of the 1.0
            // fence. The next block has the same fence without the wall and the press waits there,
            // so distance is not what frees the jump here.
            wall.transform().SetPosition({0, 1.5f, 6});
            wall.AddComponent<Engine::BoxCollider>().SetSize({8, 3, 0.5f});
        }
        ride.input().SetAxis("Vertical", 1);
        ride.tw.StepFrames(20); // settled on the floor
        ride.Press();
        ride.tw.StepFrames(1);
        EXPECT_FALSE(ride.horse->jumpPending()) << "the fence behind the wall is out of sight";
        EXPECT_TRUE(ride.horse->jumping());
    }
    {
        JumpRide ride(true);
        ride.Obstacle(10, 1.0f);
        ride.input().SetAxis("Vertical", 1);
        ride.tw.StepFrames(20); // settled on the floor
        ride.Press();
        ride.tw.StepFrames(1);
        ASSERT_TRUE(ride.horse->jumpPending());
        ride.input().SetAxis("Horizontal", 1); // turned away before the take-off point
        // Half a second of trotting is 2.5 metres, which leaves the horse well short of the
        // take-off point about 1.9 before the bar. The wait must end because of the turn; had it
        // gone on, this fence would be refused at a trot.
        ride.tw.StepFrames(30);
        EXPECT_FALSE(ride.horse->jumpPending());
        EXPECT_EQ(ride.horse->jumps() + ride.horse->refusals(), 0);
    }
}

TEST(HorseJump, TheAnimatorsJumpParameterIsOnFromTakeOffToLanding) {
    JumpRide ride(true);
    Engine::AnimatorControllerBuilder b("Gait");
    b.AddBool("Jumping");
    // One idle state is enough, since the test reads only the parameter and no transition.
    b.AddLayer("Base").AddState("Idle");
    auto& animator = ride.horse->sceneObject().AddComponent<Engine::Animator>(b.Build());
    ride.horse->jumpParameter = "Jumping";
    ride.input().SetAxis("Vertical", 1);
    ride.tw.StepFrames(20);
    EXPECT_FALSE(animator.GetBool("Jumping"));
    ride.Press();
    ride.tw.StepFrames(2);
    EXPECT_TRUE(animator.GetBool("Jumping"));
    ride.StepUntilLanded();
    // StepUntilLanded returns on the very frame the jump ends; one more frame lets the parameter
    // follow.
    ride.tw.StepFrames(1);
    EXPECT_FALSE(animator.GetBool("Jumping"));
}
