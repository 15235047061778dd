#include "content/runner/RoadBend.h"
#include "content/runner/RunnerScene.h"
#include "content/runner/RunnerTemplates.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "runner/GameManager.h"
#include "runner/PartOfRoadManager.h"
#include "runner/RoadManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using Content::Runner::RoadBend;

namespace {

constexpr float k_Frame = 1.0f / 30.0f;

// The shipped scene with a road of `length` parts, built.
struct LongRoad {
    Testing::TestWorld tw;
    explicit LongRoad(int length) {
        Content::Runner::RegisterRunnerScene();
        World::current().LoadSceneNow(Content::Runner::k_RunnerScene);
        Runner::RoadManager::Instance()->lenghtRoad = length;
        tw.StepFrames(2, k_Frame);
    }
    static SceneObject& Part(int i) {
        return *FindObject("RoadManager/partOfRoad_" + std::to_string(i));
    }
};

// Where a bending look belongs, seen from the main camera now.
Vector3 BentPosition(const Transform& look) {
    const Runner::RoadManager& road = *Runner::RoadManager::Instance();
    Vector3 anchor = look.parent()->position();
    float ahead = anchor.z - Camera::main()->transform().position().z - RoadBend::k_Straight;
    float bend = ahead > 0 ? ahead * ahead * RoadBend::k_Curvature : 0.0f;
    return anchor + Vector3{road.posX * bend, road.posY * bend, 0};
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

TEST(RunnerRoadBend, PartsBeyondTheViewKeepTheirLineUntilTheyComeIntoIt) {
    LongRoad scene(40); // 400 units; the camera's view reaches about 230
    Transform& nearWalls = FindObject("RoadManager/partOfRoad_8/Walls")->transform();
    Transform& farWalls = FindObject("RoadManager/partOfRoad_35/Walls")->transform();
    ASSERT_GT(BentPosition(nearWalls).y - nearWalls.parent()->position().y, 0.05f); // bent
    ExpectNear(nearWalls.position(), BentPosition(nearWalls));
    ExpectNear(farWalls.position(), farWalls.parent()->position()); // never bent yet

    // The camera moves up the road: the far part is bent in the frame it comes into view.
    Camera::main()->transform().SetPosition({0, 1, 200});
    scene.tw.StepFrames(1, k_Frame);
    ASSERT_GT(BentPosition(farWalls).y - farWalls.parent()->position().y, 1.0f);
    ExpectNear(farWalls.position(), BentPosition(farWalls));
}

TEST(RunnerRoadBend, APartListsTheLooksOfItsWallsAndOfTheItemItCarriesNow) {
    LongRoad scene(12);
    // The obstacles let the player through: the run goes on, coins are picked, parts recycle.
    World::current().GetSystem<PhysicsSystem>().SetLayerCollision(
        0, Content::Runner::k_ObstacleLayer, false);
    const float begin = Runner::RoadManager::Instance()->posBegin.z;
    Runner::GameManager::Instance()->StartGame();
    scene.tw.StepSeconds(20, k_Frame);
    ASSERT_EQ(Runner::GameManager::Instance()->GameState(), Runner::GameState::Playing);
    ASSERT_GT(Runner::RoadManager::Instance()->posBegin.z - begin, 12 * 9.97f); // all recycled
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        SceneObject& part = LongRoad::Part(i);
        const Transform& plane = part.transform().GetChild(0);
        const auto& looks = part.GetComponent<Runner::PartOfRoadManager>()->looks();
        // The walls, and the look of the coin or obstacle on the plane (a picked coin is gone).
        ASSERT_EQ(looks.size(), plane.childCount() > 0 ? 2u : 1u);
        for (const auto& look : looks) {
            ASSERT_TRUE(look);
            EXPECT_TRUE(look->transform().IsChildOf(part.transform()));
        }
    }
}
