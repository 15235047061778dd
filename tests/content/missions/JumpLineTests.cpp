// The fences and logs of the ride scenes, ridden in the real scenes: each stands square on its
// ground with hedges either side; a horse galloping at a mission's fence clears it and rides
// on to the gate beyond, one trotting at it refuses with the message on screen.

#include "content/Content.h"
#include "content/missions/JumpObstacles.h"
#include "content/missions/MissionScenes.h"
#include "content/missions/RideScenes.h"
#include "content/missions/RideTerrain.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "missions/Thing.h"
#include "packages/riding/HorseController.h"
#include "packages/riding/JumpObstacle.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Engine::SceneObject;
using Engine::Vector3;

namespace {

struct JumpLineTest : ::testing::Test {
    Engine::Testing::TestWorld tw;

    JumpLineTest() { Content::RegisterAll(); }
    Engine::InputSystem& input() { return tw.world().GetSystem<Engine::InputSystem>(); }
    void Start(const std::string& scene) {
        ASSERT_TRUE(tw.world().LoadSceneNow(scene));
        tw.StepFrames(30); // settled on the ground
    }
    Riding::HorseController& horse() {
        return *Engine::FindObjectOfType<Riding::HorseController>();
    }
    Vector3 At() { return horse().transform().position(); }
    // The jump message as shown: none while its card is hidden.
    std::string Message() {
        Engine::SceneObject* message = Engine::FindObject("PlayHud/JumpCard/JumpMessage");
        return message ? message->GetComponent<Engine::UI::Label>()->text : "";
    }
    std::vector<Riding::JumpObstacle*> Obstacles() {
        std::vector<Riding::JumpObstacle*> all;
        Engine::FindObjectsOfType(all);
        return all;
    }
    // Mission 1's first fence, straight ahead of the start.
    Riding::JumpObstacle& FirstFence() {
        Riding::JumpObstacle* nearest = nullptr;
        for (Riding::JumpObstacle* o : Obstacles())
            if (!nearest || (o->transform().position() - At()).sqrMagnitude() <
                                (nearest->transform().position() - At()).sqrMagnitude())
                nearest = o;
        return *nearest;
    }
    // Rides straight on, pressing jump `before` metres short of the obstacle's middle.
    void RideAt(const Riding::JumpObstacle& obstacle, bool gallop, float before, float seconds) {
        input().SetAxis("Vertical", 1);
        if (gallop)
            input().PressKey(Engine::Key::LeftShift);
        bool pressed = false;
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            const Vector3 to = obstacle.transform().position() - At();
            if (!pressed && std::hypot(to.x, to.z) < before) {
                input().PressKey(Engine::Key::Space);
                pressed = true;
            } else {
                input().ReleaseKey(Engine::Key::Space);
            }
            tw.StepFrames(1);
        }
        input().ClearAxis("Vertical");
        input().ReleaseKey(Engine::Key::LeftShift);
    }
};

} // namespace

TEST_F(JumpLineTest, EveryRideHasFencesAndLogsStandingSquareOnTheirGround) {
    for (const std::string& scene : Content::Missions::RideSceneNames()) {
        SCOPED_TRACE(scene);
        Start(scene);
        const std::vector<Riding::JumpObstacle*> obstacles = Obstacles();
        if (scene == "HorseRace") {
            EXPECT_TRUE(obstacles.empty()) << "the race course is flat";
            continue;
        }
        EXPECT_GE(obstacles.size(), 2u);
        for (Riding::JumpObstacle* o : obstacles) {
            const Vector3 base = o->transform().position();
            const Vector3 across = o->transform().forward();
            // The ground of the run-up and the landing lies level with the obstacle's foot, so
            // the horse's look ahead sees it and its arc carries over it.
            for (float d : {-8.0f, -4.0f, 4.0f, 8.0f}) {
                const Vector3 p = base + across * d;
                Engine::RaycastHit hit;
                ASSERT_TRUE(Engine::Physics::Raycast(p + Vector3{0, 30, 0}, {0, -1, 0}, hit, 60,
                                                     1 << Content::Missions::TerrainLayer()));
                EXPECT_NEAR(hit.point.y, base.y, 0.4f) << o->sceneObject().name << " at " << d;
            }
        }
    }
}

TEST_F(JumpLineTest, AGallopingHorseClearsMissionOnesFenceAndTakesTheGateBeyond) {
    Start("Mission1");
    Riding::JumpObstacle& fence = FirstFence();
    EXPECT_EQ(fence.sceneObject().name, "JumpFence");
    const float fenceZ = fence.transform().position().z;
    RideAt(fence, true, 7, 2);
    EXPECT_EQ(horse().obstaclesCleared(), 1);
    EXPECT_EQ(horse().refusals(), 0);
    EXPECT_EQ(Message(), "Clear jump!");
    EXPECT_GT(At().z, fenceZ + 3) << "landed beyond it";
    RideAt(fence, false, 0, 4);
    EXPECT_EQ(Message(), "") << "the message goes after a while";
    EXPECT_EQ(Engine::DataAssets::Get<ThingRuntimeSet>(Content::Missions::k_MissionCheckpoints)
                  ->Items.size(),
              3u)
        << "and rode on through the first gate";
}

TEST_F(JumpLineTest, ATrottingHorseRefusesTheFenceWithAMessageAndStopsInFrontOfIt) {
    Start("Mission1");
    Riding::JumpObstacle& fence = FirstFence();
    const float fenceZ = fence.transform().position().z;
    RideAt(fence, false, 7, 2.5f);
    EXPECT_EQ(horse().refusals(), 1);
    EXPECT_EQ(horse().lastRefusal(), Riding::JumpRefusal::TooSlow);
    EXPECT_EQ(Message(), "Too slow to jump!");
    EXPECT_LT(At().z, fenceZ - 0.6f) << "in front of the fence";
    EXPECT_GT(At().z, fenceZ - 3.0f);
    EXPECT_EQ(horse().jumps(), 0);
}

TEST_F(JumpLineTest, TheJumpButtonOnTheScreenJumpsAsSpaceDoes) {
    Start("Mission5"); // open ground ahead of the start
    input().SetAxis("Vertical", 1);
    tw.StepFrames(10);
    ASSERT_TRUE(tw.world().GetSystem<Engine::UI::UISystem>().Click("PlayHud/JumpButton"));
    tw.StepFrames(1);
    EXPECT_TRUE(horse().jumping());
    EXPECT_EQ(horse().jumps(), 1);
}
