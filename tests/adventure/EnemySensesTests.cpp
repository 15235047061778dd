// What the enemies share: the view cone past blockers, the slots around the heroine, the
// ragdoll swap and random idles.

#include "adventure/AdventureLayers.h"
#include "adventure/enemies/Ragdoll.h"
#include "adventure/enemies/TargetDistributor.h"
#include "adventure/enemies/TargetScanner.h"
#include "adventure/player/PlayerController.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Adventure;
using Engine::Testing::TestWorld;

namespace {

// Checks how enemies see, surround and leave the scene, using small worlds built from code. Wall
// puts a box on the environment layer, where it blocks the scanner's view in one test and closes
// an arc of the TargetDistributor in another. Followers state a wish and read their slot after a
// stepped frame, so each distributor test registers, steps and only then checks. The last two
// tests swap an enemy for its ragdoll and step an animator by hand up to a scripted idle.
SceneObject& Wall(TestWorld& tw, Vector3 at, Vector3 size) {
    SceneObject& o = tw.world().CreateObject("Wall");
    o.layer = Layers::k_Environment;
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
}

} // namespace

TEST(TargetScanner, ConeRadiusHeightAndBlockers) {
    Layers::Register();
    struct Case {
        Vector3 heroine;
        Vector3 wallAt, wallSize; // no wall when the size is zero
        bool seen;
        const char* what;
    };
    // The eye stands at the origin looking along +z. A 270 degree cone reaches 135 degrees to
    // either side: (5, 0, -4.9) lies about 134.4 degrees off forward and is seen, while (0, 0, -5)
    // lies at 180. The low wall tops out at 0.7 halfway to her, so a line from eye height 0.5
    // clears it when it ends above roughly 0.9.
    const Case cases[] = {
        {{0, 0, 10}, {}, {}, true, "at the radius"},
        {{0, 0, 10.05f}, {}, {}, false, "just beyond it"},
        {{0, 0, -5}, {}, {}, false, "right behind: outside a 270 degree cone"},
        {{5, 0, -4.9f}, {}, {}, true, "behind to the side, inside the cone"},
        {{0, 1.5f, 5}, {}, {}, false, "too high above"},
        {{0, 0, 6},
         {0, 0.35f, 3},
         {4, 0.7f, 0.2f},
         true,
         "a low wall hides her feet, not her head"},
        {{0, 0, 6}, {0, 2, 3}, {4, 4, 0.2f}, false, "a tall wall hides all of her"},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps the last row's heroine and wall out of this one.
        TestWorld tw;
        SceneObject& eye = tw.world().CreateObject("Chomper");
        SceneObject& mira = tw.world().CreateObject("Mira");
        mira.AddComponent<PlayerController>();
        mira.transform().SetPosition(c.heroine);
        if (c.wallSize.sqrMagnitude() > 0)
            Wall(tw, c.wallAt, c.wallSize);
        tw.StepFrames(2, 0.02f);
        TargetScanner scanner;
        // Only the eye height and the blocker mask are set. Radius, cone and height limit stay at
        // their defaults, so the table also pins those: changing a default breaks rows here.
        scanner.heightOffset = 0.5f;
        scanner.viewBlockerLayerMask = 1u << Layers::k_Environment;
        EXPECT_EQ(scanner.Detect(eye.transform()) != nullptr, c.seen) << c.what;
    }
}

namespace {

struct Slots {
    TestWorld tw;
    SceneObject& mira = tw.world().CreateObject("Mira");
    TargetDistributor* distributor = nullptr;
    explicit Slots(int arcs = 8) {
        Layers::Register();
        SceneObject& child = mira.CreateChild("Attackers");
        // The component is added while its object is inactive, so arcsCount is in place before
        // activation makes the distributor set itself up.
        child.SetActive(false);
        distributor = &child.AddComponent<TargetDistributor>();
        distributor->arcsCount = arcs;
        child.SetActive(true);
        tw.StepFrames(1, 0.02f);
    }
    // Returns a follower that has asked for a slot but has none yet; a frame must be stepped
    // before assignedSlot means anything.
    std::shared_ptr<TargetFollower> Follower(Vector3 wants) {
        auto f = distributor->RegisterNewFollower();
        f->requireSlot = true;
        f->requiredPoint = wants;
        return f;
    }
};

} // namespace

TEST(TargetDistributor, ArcsRunClockwiseAndAFollowerGetsTheArcOfItsPoint) {
    Slots s;
    // 360 degrees shared by 8 arcs.
    EXPECT_FLOAT_EQ(s.distributor->arcDegree(), 45);
    const Vector3 d1 = s.distributor->GetDirection(1), d6 = s.distributor->GetDirection(6);
    EXPECT_NEAR(d1.x, -std::sqrt(0.5f), 1e-5f); // 45 degrees to the left of forward
    // Index 1 points 45 degrees to the left, and index 6 is 6 * 45 = 270 degrees round the same
    // way, which is +x.
    EXPECT_NEAR(d6.x, 1, 1e-5f);
    auto east = s.Follower({3, 0, 0});
    s.tw.StepFrames(1, 0.02f);
    EXPECT_EQ(east->assignedSlot, 6);
    EXPECT_EQ(s.distributor->holder(6), east.get());
}

TEST(TargetDistributor, WallsAndEarlierFollowersPushLaterOnesToTheNeighbours) {
    Slots s;
    // The box spans z from -0.25 to 0.25 at about x = 1.5. The neighbouring directions, 45 degrees
    // off, pass that x at z = 1.5 and -1.5, well clear of it.
    Wall(s.tw, {1.5f, 0.5f, 0}, {0.2f, 2, 0.5f}); // in arc 6 only
    s.tw.StepFrames(1, 0.02f);
    // Both want arc 6, which the wall closes. The first takes 5; the second finds 6 closed and 5
    // held, and ends up with 7.
    auto first = s.Follower({3, 0, 0});
    auto second = s.Follower({3, 0, 0});
    s.tw.StepFrames(1, 0.02f);
    EXPECT_EQ(first->assignedSlot, 5); // the one before is tried before the one after
    EXPECT_EQ(second->assignedSlot, 7);
    s.tw.StepFrames(5, 0.02f);
    EXPECT_EQ(first->assignedSlot, 5); // stable from frame to frame
    EXPECT_EQ(second->assignedSlot, 7);

    // Only the holder frees its arc; a follower that goes frees its own.
    s.distributor->FreeIndex(5, *second);
    // The second follower holds 7, so its request to free 5 changes nothing.
    EXPECT_EQ(s.distributor->holder(5), first.get());
    s.distributor->UnregisterFollower(first);
    // The arc is free as soon as the follower is unregistered, without a frame in between.
    EXPECT_EQ(s.distributor->holder(5), nullptr);
    EXPECT_EQ(s.distributor->followerCount(), 1);
}

TEST(TargetDistributor, NoArcsIsAnErrorAndGivesNoSlots) {
    TestWorld tw;
    SceneObject& mira = tw.world().CreateObject("Mira");
    mira.SetActive(false);
    auto& d = mira.AddComponent<TargetDistributor>();
    // Set while the object is inactive, because the error is raised on activation and has to be
    // expected before that.
    d.arcsCount = 0;
    tw.ExpectError("needs at least one arc");
    mira.SetActive(true);
    // Registering still hands out a follower; it simply keeps -1, the value for no slot.
    auto f = d.RegisterNewFollower();
    f->requireSlot = true;
    tw.StepFrames(1);
    EXPECT_EQ(f->assignedSlot, -1);
}

TEST(Ragdoll, SameNamedPartsTakeThePoseAndAShortTreeStillSwapsOnce) {
    TestWorld tw;
    SceneObject& enemy = tw.world().CreateObject("Chomper");
    enemy.transform().SetPosition({2, 0, 3});
    SceneObject& body = enemy.CreateChild("Body");
    body.transform().SetLocalPosition({0, 1, 0});
    body.CreateChild("Jaw").transform().SetLocalPosition({0, 0, 0.5f});
    enemy.CreateChild("Tail");
    auto& swap = enemy.AddComponent<ReplaceWithRagdoll>();
    swap.ragdollTemplate = MakeTemplate("Rag", [](SceneObject& root) {
        root.CreateChild("Body"); // no jaw, no tail: the walk runs out early
    });
    tw.StepFrames(1);
    // Taken before the swap, so that it can show afterwards that the enemy is gone: the reference
    // reads null once its object is destroyed.
    Ref<SceneObject> alive(enemy);
    SceneObject* ragdoll = swap.Replace();
    ASSERT_NE(ragdoll, nullptr);
    // This second call needs the enemy to outlive the first, so its removal must not happen inside
    // Replace. It is checked one frame later.
    EXPECT_EQ(swap.Replace(), nullptr); // once
    EXPECT_TRUE(ragdoll->activeSelf());
    // The enemy's (2, 0, 3) plus the body's local (0, 1, 0). The template's own body has no
    // offset, so the height of 1 can only come from the copied pose.
    EXPECT_EQ(ragdoll->transform().Find("Body")->position(), (Vector3{2, 1, 3}));
    tw.StepFrames(1);
    EXPECT_EQ(alive.get(), nullptr);
}

TEST(RandomStateSMB, PicksAVariationAfterItsRandomStretch) {
    TestWorld tw;
    AnimatorControllerBuilder b("Idle");
    b.AddInt("RandomIdle");
    LayerBuilder layer = b.AddLayer("Base Layer");
    // The two equal values leave the stretch no room to vary, so the variation is the only draw
    // that matters here.
    layer.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1, true))
        .AddBehaviour<RandomStateSMB>(3, 1.5f, 1.5f); // the stretch: one and a half cycles
    auto& animator = tw.world().CreateObject("Chomper").AddComponent<Animator>(b.Build());
    // Disabled so that only the Step calls below move it.
    animator.SetEnabled(false);
    Random::ScriptInts({2});
    // Stays at -1 if nothing is ever picked, which then fails the lower bound.
    float pickedAt = -1;
    // Forty steps of 0.1 s cover four cycles of the one-second clip, far past the 1.5 awaited, and
    // keep the loop finite.
    for (int i = 0; i < 40 && pickedAt < 0; ++i) {
        animator.Step(0.1f);
        if (animator.GetInteger("RandomIdle") != 0)
            pickedAt = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    }
    EXPECT_EQ(animator.GetInteger("RandomIdle"), 2); // the scripted draw
    EXPECT_GT(pickedAt, 1.5f);
    // With steps of 0.1 the first time past 1.5 is about 1.6; the bound leaves room for one step
    // more.
    EXPECT_LT(pickedAt, 1.75f);
}
