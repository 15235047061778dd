/*
 * Checks what the render system hands over for drawing from one camera: mesh commands, particle
 * sprites, trail ribbons and the scene's light and settings. Each case places objects around a
 * camera, calls CollectVisible and compares the result with what should have passed the enabled,
 * layer, distance and frustum tests. The same list is passed in again and again, and each call
 * replaces its contents. Enabling, moving or recolouring shows in the next call, while the cases
 * step a frame after destroying an object or asking for another scene.
 */
#include "RenderTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneRegistry.h"
#include "tests/support/TestWorld.h"

#include <algorithm>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// The boxes share one mesh, since Mesh::Box() gives the same pointer each time, but each gets its
// own material, so recolouring one leaves the others alone.
MeshRenderer& MakeBox(const char* name, Vector3 position, Color color = Color::white()) {
    SceneObject& o = CreateObject(name);
    o.transform().SetPosition(position);
    return o.AddComponent<MeshRenderer>(Mesh::Box(), std::make_shared<Material>(name, color));
}

} // namespace

TEST(DrawList, HoldsWhatTheCameraSees) {
    TestWorld tw;
    Camera& cam = MakeCamera({}, {}, "MainCamera");
    RenderSystem& rs = tw.world().GetSystem<RenderSystem>();

    MeshRenderer& red = MakeBox("Red", {0, 0, 10}, Color::red());
    MeshRenderer& behind = MakeBox("Behind", {0, 0, -10});
    // These stand straight ahead at z 5, in plain view, so only the property under test can keep
    // them out.
    MakeBox("Disabled", {0, 0, 5}).SetEnabled(false);
    MakeBox("Inactive", {0, 0, 5}).sceneObject().SetActive(false);
    CreateObject("NoMesh").AddComponent<MeshRenderer>().transform().SetPosition({0, 0, 5});
    MeshRenderer& hidden = MakeBox("OtherLayer", {0, 0, 5});
    hidden.sceneObject().layer = 5;
    // Clears bit 5 alone; the other layers are still drawn.
    cam.cullingMask = LayerMask::k_Everything & ~(1u << 5);
    MeshRenderer& blue = MakeBox("Blue", {2, 0, 20}, Color::blue());

    std::vector<DrawCommand> list;
    rs.CollectVisible(cam, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].renderer, &red);
    EXPECT_EQ(list[0].mesh, Mesh::Box().get());
    EXPECT_EQ(list[0].material, red.sharedMaterial().get());
    EXPECT_EQ(list[0].color, Color::red());
    EXPECT_FLOAT_EQ(list[0].depth, 10);
    ExpectNear(list[0].localToWorld.MultiplyPoint3x4({}), {0, 0, 10});
    EXPECT_EQ(list[1].renderer, &blue);

    EXPECT_TRUE(red.isVisible());
    EXPECT_FALSE(behind.isVisible());
    EXPECT_FALSE(hidden.isVisible()) << "the main camera does not draw its layer";

    // A destroyed renderer leaves the list; an instance colour shows at once.
    Destroy(red.sceneObject());
    tw.StepFrames(1);
    blue.material()->SetColor(Color::green());
    rs.CollectVisible(cam, list);
    // One command, not three: the call dropped the two left from the first collection.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].renderer, &blue);
    EXPECT_EQ(list[0].color, Color::green());
    EXPECT_EQ(list[0].material, blue.sharedMaterial().get());
}

TEST(DrawList, ParticlesAsSpritesAndTrailsAsRibbons) {
    TestWorld tw;
    Camera& cam = MakeCamera();
    RenderSystem& rs = tw.world().GetSystem<RenderSystem>();

    SceneObject& sparks = CreateObject("Sparks");
    sparks.transform().SetPosition({0, 0, 10});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    // Without steady emission or speed, the four particles emitted below are the only ones and
    // stay in view.
    ps.emissionRate = 0;
    ps.startSpeed = 0;
    ps.startSize = 0.5f;
    ps.startColor = Color::yellow();
    ps.Emit(4);

    SceneObject& rider = CreateObject("Rider");
    rider.transform().SetPosition({0, 0, 10});
    auto& trail = rider.AddComponent<TrailRenderer>();
    trail.time = 1;
    trail.startWidth = 0.4f;
    trail.startColor = Color::red();
    trail.endColor = Color::red().WithAlpha(0);
    // Two half-second steps lay one point each, at x 0 and then x 1. With a lifetime of one second
    // the first is half spent when the list is made.
    tw.StepFrames(1, 0.5f);
    rider.transform().SetPosition({1, 0, 10});
    tw.StepFrames(1, 0.5f);
    ASSERT_EQ(trail.positionCount(), 2);

    DrawList list;
    rs.CollectVisible(cam, list);
    ASSERT_EQ(list.sprites.size(), 4u);
    EXPECT_EQ(list.sprites[0].color, Color::yellow());
    EXPECT_EQ(list.sprites[0].size, 0.5f);
    ASSERT_EQ(list.ribbons.size(), 1u);
    EXPECT_EQ(list.ribbons[0].pointCount, 2u);
    // Ribbon points run from oldest to newest, and with a single ribbon they start at index 0.
    const RibbonPoint& oldest = list.ribbonPoints[0];
    const RibbonPoint& newest = list.ribbonPoints[1];
    ExpectNear(newest.position, {1, 0, 10});
    EXPECT_FLOAT_EQ(newest.width, 0.4f) << "the newest point has the start width";
    EXPECT_EQ(newest.color, Color::red());
    EXPECT_FLOAT_EQ(oldest.width, 0.2f) << "half its time gone: halfway to the end width";
    // Alpha fades from 1 to 0 over the lifetime, so at half of it 0.5 is left.
    EXPECT_FLOAT_EQ(oldest.color.a, 0.5f);

    // The limit belongs to the trail alone; the sprites at the same distance stay listed.
    trail.cullDistance = 5; // about ten away
    rs.CollectVisible(cam, list);
    EXPECT_TRUE(list.ribbons.empty()) << "a trail past its cull distance is not drawn";
    EXPECT_EQ(list.sprites.size(), 4u);

    // Out of view, neither is listed.
    cam.transform().SetEulerAngles({0, 180, 0});
    rs.CollectVisible(cam, list);
    EXPECT_TRUE(list.sprites.empty());
    EXPECT_TRUE(list.ribbons.empty());
}

// Distance is measured to the nearest point of the bounds: a long box whose near end is close
// stays, however far its centre. The cut only drops draws: isVisible keeps its meaning.
TEST(DrawList, CullDistanceAndDistantMeshes) {
    TestWorld tw;
    Camera& cam = MakeCamera({}, {}, "MainCamera");
    RenderSystem& rs = tw.world().GetSystem<RenderSystem>();
    struct Row {
        const char* name;
        float z, depth, cullDistance;
        bool listed;
    };
    const Row rows[] = {
        {"NoLimit", 200, 1, 0, true},      // only the far plane counts
        {"Inside", 20, 1, 30, true},       // nearest face at 19.5
        {"JustBeyond", 31, 1, 30, false},  // nearest face at 30.5
        {"LongAndNear", 40, 60, 15, true}, // centre at 40, near end at 10
        {"Negative", 50, 1, -1, true},     // no limit
    };
    std::vector<MeshRenderer*> made;
    for (const Row& row : rows) {
        MeshRenderer& r = MakeBox(row.name, {0, 0, row.z});
        // The box is one unit deep before scaling, so its near face lies at z - depth / 2: for the
        // long one 40 - 30 = 10, within its limit of 15.
        r.transform().SetLocalScale({1, 1, row.depth});
        r.cullDistance = row.cullDistance;
        made.push_back(&r);
    }
    std::vector<DrawCommand> list;
    rs.CollectVisible(cam, list);
    for (size_t i = 0; i < std::size(rows); ++i) {
        // Looked up by renderer, because a dropped row shifts the places of those after it.
        const bool listed = std::any_of(
            list.begin(), list.end(), [&](const DrawCommand& c) { return c.renderer == made[i]; });
        EXPECT_EQ(listed, rows[i].listed) << rows[i].name;
        // Holds for the row cut by distance too: it is not drawn, yet it counts as visible.
        EXPECT_TRUE(made[i]->isVisible()) << rows[i].name;
    }
    // Five units nearer, the face at 30.5 is 25.5 away and so under its limit of 30.
    cam.transform().SetPosition({0, 0, 5});
    rs.CollectVisible(cam, list);
    EXPECT_EQ(list.size(), std::size(rows)) << "closer, everything is in reach";

    // The stand-in is drawn past its distance; bounds keep following the mesh itself.
    MeshRenderer& ball = MakeBox("Ball", {0, 0, 30});
    ball.SetMesh(Mesh::Sphere());
    ball.SetDistantMesh(Mesh::Sphere(8), 20);
    auto meshOf = [&] {
        rs.CollectVisible(cam, list);
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const DrawCommand& c) { return c.renderer == &ball; });
        // Null when the ball is not listed, so a missing draw cannot pass for either mesh.
        return it == list.end() ? nullptr : it->mesh;
    };
    cam.transform().SetPosition({0, 0, 0}); // nearest point 29.5 away
    EXPECT_EQ(meshOf(), Mesh::Sphere(8).get());
    cam.transform().SetPosition({0, 0, 12}); // 17.5 away
    EXPECT_EQ(meshOf(), Mesh::Sphere().get());
    ball.SetDistantMesh(nullptr, 20);
    cam.transform().SetPosition({0, 0, 0});
    EXPECT_EQ(meshOf(), Mesh::Sphere().get());
}

TEST(DrawList, LightsSettingsAndSceneChanges) {
    TestWorld tw;
    SceneRegistry::Register("RenderTestFoggy", [] {
        RenderSettings::current().fog = true;
        RenderSettings::current().fogColor = Color::red();
        // A quarter turn about x swings forward from +Z to straight down, the direction expected
        // below.
        CreateObject("Sun").AddComponent<Light>().transform().SetEulerAngles({90, 0, 0});
    });
    // Sets nothing, so the default look found after loading it must come from the scene change
    // itself.
    SceneRegistry::Register("RenderTestPlain", [] {});
    RenderSystem& rs = tw.world().GetSystem<RenderSystem>();
    EXPECT_EQ(rs.mainLight(), nullptr);

    ASSERT_TRUE(tw.world().LoadSceneNow("RenderTestFoggy"));
    EXPECT_TRUE(RenderSettings::current().fog);
    ASSERT_NE(rs.mainLight(), nullptr);
    ExpectNear(rs.mainLight()->direction(), {0, -1, 0});

    // Unlike LoadSceneNow above, the result of this request is checked only after a frame has run.
    SceneManager::LoadScene("RenderTestPlain");
    tw.StepFrames(1);
    EXPECT_FALSE(RenderSettings::current().fog) << "each scene starts from the default look";
    EXPECT_EQ(RenderSettings::current().fogColor, RenderSettings{}.fogColor);
    EXPECT_EQ(rs.mainLight(), nullptr) << "the light went with the old scene";
}

// Renderers leave the list from any place and come back at its end; the rest keep their order.
TEST(DrawList, OrderSurvivesManyEnablesAndDisables) {
    TestWorld tw;
    Camera& cam = MakeCamera();
    std::vector<MeshRenderer*> boxes;
    // With x from 0 to 5 at z 10 all six are well inside the view, so culling plays no part in the
    // order.
    for (int i = 0; i < 6; ++i)
        boxes.push_back(&MakeBox("Box", {float(i), 0, 10}));
    // Leaves boxes 1 and 3, taken out from the front, the middle and the end.
    for (int i : {0, 2, 4, 5})
        boxes[size_t(i)]->SetEnabled(false);
    // Box 0 returns behind 1 and 3, which gives 1, 3, 0.
    boxes[0]->SetEnabled(true);
    // Box 2 is already disabled, so making its object inactive must not disturb the list a second
    // time.
    boxes[2]->sceneObject().SetActive(false);

    std::vector<DrawCommand> list;
    tw.world().GetSystem<RenderSystem>().CollectVisible(cam, list);
    std::vector<const MeshRenderer*> order;
    for (const DrawCommand& d : list)
        order.push_back(d.renderer);
    EXPECT_EQ(order, (std::vector<const MeshRenderer*>{boxes[1], boxes[3], boxes[0]}));
}
