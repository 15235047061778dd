/*
 * Checks the camera's geometry against values worked out by hand: conversions between world,
 * viewport and screen, picking rays, the choice of main camera, draw order and frustum culling.
 * Settings are plain fields that the next query picks up, so a case changes one and asks again
 * without stepping a frame. The screen size belongs to the render system and is shared by the
 * cameras, whose viewport rects then take their part of it. The expected numbers rest on a 1280 x
 * 720 screen with its origin at the bottom left.
 */
#include "RenderTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <ostream>

using namespace Engine;
using namespace Engine::Testing;

namespace {

struct ProjectionCase {
    const char* name;
    bool orthographic;
    ViewportRect rect;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProjectionCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraProjection : public testing::TestWithParam<ProjectionCase> {};

} // namespace

// Screen and viewport conversions invert each other, and a screen point's ray passes through
// the world point it stands for, for both projections, with and without a partial viewport.
TEST_P(CameraProjection, WorldScreenRoundTripAndRays) {
    TestWorld tw;
    Camera& cam = MakeCamera({3, 2, -10}, {10, 30, 0});
    cam.orthographic = GetParam().orthographic;
    cam.rect = GetParam().rect;
    const Vector3 points[] = {{3, 2, 0}, {5, -1, 4}, {-2, 6, 20}, {10, 3, 2}};
    for (Vector3 world : points) {
        // The z of a screen or viewport point carries its depth, which is what makes the way back
        // to a single world point possible.
        Vector3 screen = cam.WorldToScreenPoint(world);
        ExpectNear(cam.ScreenToWorldPoint(screen), world);
        Vector3 viewport = cam.WorldToViewportPoint(world);
        ExpectNear(cam.ViewportToWorldPoint(viewport), world);
        ExpectNear(cam.ViewportToScreenPoint(viewport), screen);
        EXPECT_GT(screen.z, 0) << "the points are in front of the camera";

        Ray ray = cam.ScreenPointToRay(Vector2{screen.x, screen.y});
        // The ray knows no depth, so the offset is projected onto its direction to get the
        // distance to the closest point. Only if the ray really passes through the world point
        // does GetPoint land on it.
        float along = Vector3::Dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0);
        ExpectNear(ray.GetPoint(along), world);
        // Orthographic rays are all parallel to forward; perspective rays fan out from the camera,
        // so this holds for them only at the centre.
        if (cam.orthographic)
            ExpectNear(ray.direction, cam.transform().forward(), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Render, CameraProjection,
    testing::Values(ProjectionCase{"Perspective", false, {}},
                    ProjectionCase{"Orthographic", true, {}},
                    ProjectionCase{"PerspectiveRightHalf", false, {0.5f, 0, 0.5f, 1}},
                    ProjectionCase{"OrthographicCorner", true, {0.1f, 0.2f, 0.3f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, ScreenPositionsFollowTheConventions) {
    TestWorld tw;
    // Announced up front for the zero width set at the end of the test.
    tw.ExpectWarning("[RENDER] Screen size 0x600 is too small; using at least 1x1");
    Camera& cam = MakeCamera();
    // Straight ahead: the centre of the 1280 x 720 screen, z the distance along forward.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {640, 360, 10});
    // The top of a 60° vertical field of view is the top of the screen; +X is to the right.
    float top = std::tan(30 * Mathf::Deg2Rad) * 10;
    // tan 30° x 10 is about 5.77, the half height seen ten units ahead.
    ExpectNear(cam.WorldToScreenPoint({0, top, 10}), {640, 720, 10});
    EXPECT_GT(cam.WorldToScreenPoint({1, 0, 10}).x, 640);
    ExpectNear(cam.WorldToViewportPoint({0, -top, 10}), {0.5f, 0, 10});

    cam.orthographic = true; // size 5: half the height is 5 units at any distance
    ExpectNear(cam.WorldToScreenPoint({0, 5, 50}), {640, 720, 50});
    // Half the width is 5 x 16/9, about 8.89, so this point lies on the left edge at x 0.
    ExpectNear(cam.WorldToScreenPoint({-5 * 16.0f / 9.0f, 0, 1}), {0, 360, 1});

    // The viewport rect places the camera's picture on the screen; the aspect follows it.
    cam.rect = {0.5f, 0, 0.5f, 1};
    // The right half starts at 640 and is 640 wide, so its centre is 640 + 320 = 960.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 3}), {960, 360, 3});
    EXPECT_EQ(cam.pixelWidth(), 640);
    EXPECT_FLOAT_EQ(cam.aspect(), 640.0f / 720.0f);

    tw.world().GetSystem<RenderSystem>().SetScreenSize(800, 600);
    EXPECT_EQ(cam.pixelHeight(), 600);
    // On 800 x 600 the right half starts at 400 and is 400 wide: centre 400 + 200 = 600, and 300
    // up.
    ExpectNear(cam.WorldToScreenPoint({0, 0, 3}), {600, 300, 3});
    tw.world().GetSystem<RenderSystem>().SetScreenSize(0, 600);
    EXPECT_EQ(tw.world().GetSystem<RenderSystem>().screenWidth(), 1);
    EXPECT_TRUE(tw.log().Contains("[RENDER] Screen size 0x600 is too small"));
}

TEST(Camera, BadSettingsNeverProduceNaN) {
    TestWorld tw;
    Camera& cam = MakeCamera();
    // Each value would put a zero or NaN into the projection formulas: a zero field of view has a
    // tangent of 0 to divide by, and a viewport without width gives no usable aspect.
    cam.fieldOfView = 0;
    cam.nearClipPlane = 0;
    cam.farClipPlane = -5;
    cam.rect = {0, 0, 0, std::nanf("")};
    cam.orthographicSize = std::nanf("");
    for (bool ortho : {false, true}) {
        cam.orthographic = ortho;
        Matrix4x4 p = cam.projectionMatrix();
        for (int i = 0; i < 16; ++i)
            EXPECT_TRUE(std::isfinite(p.m[i / 4][i % 4]));
        EXPECT_TRUE(cam.WorldToScreenPoint({1, 2, 3}).isFinite());
        // At z 0 a perspective projection would divide by a depth of zero.
        EXPECT_TRUE(cam.WorldToScreenPoint({1, 2, 0}).isFinite()) << "a point in the camera plane";
        EXPECT_TRUE(cam.ScreenPointToRay(Vector2{10, 10}).direction.isFinite());
    }
}

TEST(Camera, MainPrefersTheTaggedEnabledCamera) {
    TestWorld tw;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera();
    Camera& tagged = MakeCamera({}, {}, "MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.SetEnabled(false);
    // With the tagged camera off, an enabled one without the tag is taken instead; with none
    // enabled the answer is null.
    EXPECT_EQ(Camera::main(), &first);
    tagged.SetEnabled(true);
    tagged.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);

    // Cameras draw in increasing depth.
    first.SetEnabled(true);
    tagged.sceneObject().SetActive(true);
    first.depth = 2;
    std::vector<Camera*> all;
    tw.world().GetSystem<RenderSystem>().GetAllCameras(all);
    EXPECT_EQ(all, (std::vector<Camera*>{&tagged, &first}));

    // Equal depths keep the order in which the cameras came.
    Camera& third = MakeCamera();
    Camera& fourth = MakeCamera();
    third.depth = fourth.depth = 1;
    all.clear();
    tw.world().GetSystem<RenderSystem>().GetAllCameras(all);
    // The two at depth 1 fall between the tagged camera, still at its default depth, and the first
    // at 2; their tie is settled by creation order.
    EXPECT_EQ(all, (std::vector<Camera*>{&tagged, &third, &fourth, &first}));
}

TEST(Camera, FrustumCullingTable) {
    TestWorld tw;
    Camera& cam = MakeCamera();
    cam.farClipPlane = 100;
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    // Ten units ahead the view reaches about 5.77 up and 5.77 x 16/9 = 10.26 to each side. The box
    // at x -10.5 has its centre outside but still reaches in, so it counts as visible.
    const Case cases[] = {
        {"ahead", Bounds({0, 0, 10}, {1, 1, 1}), true},
        {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false},
        {"beyond the far plane", Bounds({0, 0, 102}, {2, 2, 2}), false},
        {"across the far plane", Bounds({0, 0, 100}, {2, 2, 2}), true},
        {"between camera and near plane", Bounds({0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}), false},
        {"across the near plane", Bounds({0, 0, 0.3f}, {0.2f, 0.2f, 0.2f}), true},
        {"far to the left", Bounds({-30, 0, 10}, {1, 1, 1}), false},
        {"over the left edge", Bounds({-10.5f, 0, 10}, {2, 2, 2}), true},
        {"above the top", Bounds({0, 8, 10}, {1, 1, 1}), false},
        {"around the camera", Bounds({0, 0, 0}, {5, 5, 5}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cam.frustum().Intersects(c.box), c.visible) << c.what;

    // The same volume turned: yawing 180° sees what was behind.
    cam.transform().SetEulerAngles({0, 180, 0});
    EXPECT_TRUE(cam.frustum().Intersects(Bounds({0, 0, -10}, {1, 1, 1})));
    EXPECT_FALSE(cam.frustum().Intersects(Bounds({0, 0, 10}, {1, 1, 1})));

    // Orthographic: a box, 5 units high and 5 x 16/9 wide on each side, at any depth.
    cam.transform().SetEulerAngles({});
    cam.orthographic = true;
    // The side limit is 5 x 16/9, about 8.89, even at depth 90: 8.5 is inside and 9.2 outside.
    EXPECT_TRUE(cam.frustum().Intersects(Bounds({8.5f, 0, 90}, {0.2f, 0.2f, 0.2f})));
    EXPECT_FALSE(cam.frustum().Intersects(Bounds({9.2f, 0, 90}, {0.2f, 0.2f, 0.2f})));
    EXPECT_FALSE(cam.frustum().Intersects(Bounds({0, 5.5f, 1}, {0.2f, 0.2f, 0.2f})));
}
