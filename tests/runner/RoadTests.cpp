#include "tests/runner/RunnerRig.h"

#include "data/PreferenceKeys.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "runner/ColorManager.h"
#include "runner/SetShaderForPartRoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace RunnerTesting;
using Runner::RoadManager;

namespace {

// A scripted float draw is a fraction of its range: this one gives v in [lo, hi].
constexpr float At(float v, float lo, float hi) {
    return (v - lo) / (hi - lo);
}
constexpr float R = 1.01f; // the build's draw is in [0, 1.01]

struct Item {
    std::string part;
    float partZ;
    std::string name; // empty: the part carries nothing
    Vector3 at;
};

std::vector<Item> RoadItems() {
    std::vector<Item> out;
    for (Transform* part : FindObject("RoadManager")->transform().children()) {
        Transform& plane = part->GetChild(0);
        Item item{part->sceneObject().name, part->position().z, "", {}};
        if (plane.childCount() > 0) {
            item.name = plane.GetChild(0).sceneObject().name;
            item.at = plane.GetChild(0).position();
        }
        out.push_back(item);
    }
    return out;
}

} // namespace

TEST(RunnerRoad, BuildLaysThePartsAndGivesItemsFromTheSeventhOnWithScriptedDraws) {
    struct Case {
        const char* name;
        int length;
        float coinFrequency;
        std::initializer_list<int> ints;
        std::initializer_list<float> floats;
        std::vector<std::string> items; // per part from the seventh on
    };
    const Case cases[] = {
        {"six parts stay empty", 6, 1, {-20}, {}, {}},
        // Part 6: r 0.3 <= 0.5 gives a coin (y, x); part 7: r 0.9 an obstacle (k, x, y).
        {"coin then obstacle",
         8,
         0.5f,
         {3, 0},
         {At(0.3f, 0, R), At(0.4f, -0.2f, 0.5f), At(-0.5f, -1, 1), At(0.9f, 0, R), 1, 0},
         {"Coinobject", "Enemy_0"}},
        // A draw in (1, 1.01] places an obstacle even where every part is meant for coins.
        {"draw above one", 7, 1, {0, 0}, {At(1.005f, 0, R), 0, 0}, {"Enemy_0"}},
        {"frequency zero takes an exact zero", 7, 0, {0}, {0, 0.1f, 0.2f}, {"Coinobject"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigOptions options;
        options.roadLength = c.length;
        options.coinFrequency = c.coinFrequency;
        Rig rig(options);
        Random::ScriptInts(c.ints);
        Random::ScriptFloats(c.floats);
        rig.Step();
        std::vector<Item> items = RoadItems();
        ASSERT_EQ(int(items.size()), c.length);
        for (int i = 0; i < c.length; ++i) {
            EXPECT_EQ(items[size_t(i)].part, "partOfRoad_" + std::to_string(i));
            EXPECT_FLOAT_EQ(items[size_t(i)].partZ, -5.0f + 10.0f * float(i));
            std::string expected =
                i >= 6 ? c.items[size_t(i - 6)] : std::string(); // the first six stay empty
            EXPECT_EQ(items[size_t(i)].name, expected) << i;
        }
        EXPECT_FLOAT_EQ(RoadManager::Instance()->posBegin.z, -5.0f + 10.0f * float(c.length));
        EXPECT_FLOAT_EQ(RoadManager::Instance()->posY, 5);
        if (std::string(c.name) == "coin then obstacle") {
            EXPECT_FLOAT_EQ(RoadManager::Instance()->posX, 3);
            EXPECT_NEAR(items[6].at.x, -0.5f, 1e-5f);
            EXPECT_NEAR(items[6].at.y, 0.4f, 1e-5f);
            EXPECT_FLOAT_EQ(items[6].at.z, 55);
            EXPECT_EQ(items[7].at, (Vector3{1.5f, -1.5f, 65})); // half a unit inside the walls
        }
    }
}

TEST(RunnerRoad, RecyclingKeepsTheLiveObjectCountAndTheDriftBoundedOverTenThousandFrames) {
    RigOptions options;
    options.solidObstacles = false; // slabs only: the player flies on
    options.coinFrequency = 0.3f;
    options.player = {8, 0, 0}; // clamped to the right wall, out of the coins' reach
    options.roadLength = 8;
    Rig rig(options);
    // A best score out of reach: a new best is stored at every point, and each store write
    // costs a file write at the end of its frame.
    PreferenceKeys::HighScore.Set(1'000'000);
    rig.Play();
    // Steer hard to the right wall, away from every coin (coins lie within x in [-1, 1]).
    rig.input().PressKey(Key::Right);
    // Until the six empty parts of the build have been recycled with an item each.
    rig.Step(900);
    const int live = rig.LiveObjects();
    const float dt = k_Frame;
    float lastBegin = RoadManager::Instance()->posBegin.z;
    int recycled = 0;
    for (int frame = 0; frame < 10'000; ++frame) {
        rig.Step();
        RoadManager& road = *RoadManager::Instance();
        ASSERT_EQ(rig.LiveObjects(), live) << frame;
        ASSERT_GE(road.posX, -20 - dt);
        ASSERT_LE(road.posX, 20 + dt);
        if (road.posBegin.z != lastBegin) {
            EXPECT_NEAR(road.posBegin.z - lastBegin, 9.97f, 1e-2f);
            lastBegin = road.posBegin.z;
            ++recycled;
        }
    }
    EXPECT_GT(recycled, 300); // 10 units a second at top speed
    // Every part is within the tunnel ahead of (or just behind) the player.
    float z = rig.player()->transform().position().z;
    for (const Item& item : RoadItems()) {
        EXPECT_GE(item.partZ, z - 20.5f);
        EXPECT_LE(item.partZ, z + 12 * 10);
    }
}

TEST(RunnerRoad, PartsStandStillOutsideARunAndWithoutALivingPlayer) {
    Rig rig;
    rig.Step();
    const float begin = RoadManager::Instance()->posBegin.z;
    const float posX = RoadManager::Instance()->posX;
    rig.player()->transform().SetPosition({0, 0, 500});
    rig.Step(30);
    EXPECT_EQ(RoadManager::Instance()->posBegin.z, begin);
    EXPECT_EQ(RoadManager::Instance()->posX, posX);

    rig.game().StartGame();
    rig.Step();
    DestroyImmediate(rig.player()->sceneObject());
    rig.Step(30);
    EXPECT_EQ(RoadManager::Instance()->posBegin.z, begin);
}

TEST(RunnerRoad, NewestRoadManagerReplacesTheOldOneWithItsParts) {
    Rig rig;
    rig.Step();
    SceneObject& old = *FindObject("RoadManager");
    auto oldPart = Ref<SceneObject>(old.transform().GetChild(0).sceneObject());
    SceneObject& fresh = CreateObject("RoadManager2");
    fresh.AddComponent<RoadManager>();
    EXPECT_EQ(RoadManager::Instance(), fresh.GetComponent<RoadManager>());
    EXPECT_FALSE(oldPart);
}

TEST(RunnerRoad, EmptyContentListsAreLoggedAndPlaceNothing) {
    RigOptions options;
    options.withObstacles = false;
    options.roadLength = 7;
    options.coinFrequency = 0;
    Rig rig(options);
    rig.tw.ExpectError("[RUNNER] The colour manager has no colours");
    rig.tw.ExpectError("[RUNNER] The road plane has no obstacle templates");
    Random::ScriptFloats({0.5f});
    rig.tw.ExpectError("[RUNNER] The road plane has no obstacle templates");
    rig.Step();
    EXPECT_EQ(RoadItems()[6].name, "");

    auto& colours = CreateObject("Colours").AddComponent<Runner::ColorManager>();
    const Color fog = RenderSettings::current().fogColor;
    static_cast<void>(colours);
    rig.tw.ExpectError("[RUNNER] The colour manager has no colours");
    rig.Step();
    EXPECT_EQ(RenderSettings::current().fogColor, fog);
}

TEST(RunnerRoad, ColoursFollowTheirModesAndTheShaderGetsTheBend) {
    RigOptions options;
    options.roadLength = 6; // no items: no draws but the ones below
    Rig rig(options);
    auto tinted = std::make_shared<Material>("a"), fixed = std::make_shared<Material>("b"),
         random = std::make_shared<Material>("c");
    auto& colours = CreateObject("Colours").AddComponent<Runner::ColorManager>();
    const Color red = Color::red(), green = Color::green(), blue = Color::blue();
    colours.listColor = {red, green, blue};
    colours.ColorDataList = {{tinted, {}, Runner::ColorMode::BaseOnFog},
                             {fixed, Color::white(), Runner::ColorMode::UseDefault},
                             {random, {}, Runner::ColorMode::Random}};
    SceneObject& wall = CreateObject("Wall");
    wall.AddComponent<MeshRenderer>(Mesh::Box());
    auto& shader = wall.AddComponent<Runner::SetShaderForPartRoad>();
    // The road takes its int first; then the fog, then the random entry.
    Random::ScriptInts({-7, 1, 2});
    rig.Step();
    EXPECT_EQ(RenderSettings::current().fogColor, green);
    EXPECT_EQ(tinted->color(), green);
    EXPECT_EQ(fixed->color(), Color::white());
    EXPECT_EQ(random->color(), blue);
    EXPECT_EQ(shader.meshRenderer->material()->GetVector("_OffSetV"), (Vector4{-7, 5, 0, 0}));
}

TEST(RunnerRoad, APlayerFarPastTheRoadRecyclesEachPartOnceAStepRearmostFirst) {
    Rig rig; // 12 parts at z = -5, 5, ... 105
    rig.Play();
    RoadManager& road = *RoadManager::Instance();
    const float begin = road.posBegin.z;
    rig.player()->transform().SetPosition({0, 0, 1000});
    Time::SetFixedDeltaTime(k_Frame); // one physics step a frame
    rig.Step();
    // Every part was passed: each moved once, in road order, 9.97 beyond the one before.
    EXPECT_NEAR(road.posBegin.z, begin + 12 * 9.97f, 1e-3f);
    std::vector<Item> items = RoadItems();
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(items[size_t(i)].partZ, begin + 9.97f * float(i), 1e-3f) << i;
    // Still passed: the next step recycles them all again, from the same rear.
    rig.Step();
    EXPECT_NEAR(road.posBegin.z, begin + 24 * 9.97f, 1e-3f);
    EXPECT_NEAR(RoadItems()[0].partZ, begin + 12 * 9.97f, 1e-3f);
}

TEST(RunnerRoad, AShaderFeedBeyondTheCamerasViewIsFedWhenItComesIntoIt) {
    Rig rig; // parts at z = -5, 5, ... 105
    SceneObject& eye = *FindObject("Camera");
    // Its view reaches 20 * 1.1 + 10 = 32 beyond the camera at z = -4: the first four parts.
    eye.AddComponent<Camera>().farClipPlane = 20;
    rig.Step();
    auto feedOn = [](int part) -> Runner::SetShaderForPartRoad& {
        SceneObject& wall =
            FindObject("RoadManager/partOfRoad_" + std::to_string(part))->CreateChild("Wall");
        wall.AddComponent<MeshRenderer>(Mesh::Box());
        return wall.AddComponent<Runner::SetShaderForPartRoad>();
    };
    auto offset = [](Runner::SetShaderForPartRoad& feed) {
        return feed.meshRenderer->material()->GetVector("_OffSetV");
    };
    Runner::SetShaderForPartRoad& near = feedOn(1); // z 5
    Runner::SetShaderForPartRoad& far = feedOn(9);  // z 85
    RoadManager& road = *RoadManager::Instance();
    const float built = road.posX;
    rig.Step(); // both take the road's offsets on their first frame, wherever they lie
    EXPECT_EQ(offset(far), (Vector4{built, 5, 0, 0}));

    road.posX = built + 3;
    rig.Step();
    EXPECT_EQ(offset(near), (Vector4{built + 3, 5, 0, 0}));
    EXPECT_EQ(far.vector, (Vector4{built, 5, 0, 0})); // out of view: not fed

    eye.transform().SetPosition({0, 1, 60}); // now z 85 lies in view
    rig.Step();
    EXPECT_EQ(far.vector, (Vector4{built + 3, 5, 0, 0}));
    EXPECT_EQ(offset(far), (Vector4{built + 3, 5, 0, 0}));
    EXPECT_FLOAT_EQ(far.OffShaderX, built + 3);
}

TEST(RunnerObstacle, DrawsItsLookAndSpinsAndCentres) {
    Rig rig;
    rig.Step();
    SceneObject& plane =
        FindObject("RoadManager")->transform().GetChild(0).GetChild(0).sceneObject();
    SceneObject& o = plane.CreateChild("Spinner");
    auto& obstacle = o.AddComponent<Runner::ObstacleContrller>();
    obstacle.randomRotationAtStart = true;
    obstacle.minRotation = {0, 0, 10};
    obstacle.maxRotation = {0, 0, 90};
    obstacle.scaleFrequency = 1;
    obstacle.rotationFrequency = 1;
    obstacle.dirRotation = {0, 0, 10};
    obstacle.isCenter = true;
    o.transform().SetLocalPosition({1.2f, 0.7f, 0});
    // Rotation x, y, z; the scale draw and x, y, z; the spin speed; the spin draw.
    Random::ScriptFloats({0, 0, At(30, 10, 90), 0.5f, 0.5f, 0.5f, 0.5f, At(4, 3, 6), 0.5f});
    rig.Step();
    EXPECT_NEAR(o.transform().localEulerAngles().z, 30 + 40 * k_Frame, 1e-3f); // spun once
    EXPECT_EQ(o.transform().localScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_TRUE(obstacle.isRotate);
    EXPECT_FLOAT_EQ(obstacle.currentSpeedRotation, 4);
    rig.Step(3); // past 0.05 s: on the tunnel's centre line, spinning 40°/s about z
    EXPECT_EQ(o.transform().localPosition(), (Vector3{0, 2, 0}));
    EXPECT_NEAR(o.transform().localEulerAngles().z, 30 + 40 * 4 * k_Frame, 0.05f);
}
