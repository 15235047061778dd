// Particles and trails in real frames: sampled where the camera projects them, with
// tolerances (no golden images).

#include "tests/engine/desktop/DesktopFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Engine::Desktop::Testing {
namespace {

bool Red(Color c) {
    return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
}
bool Green(Color c) {
    return c.g > 0.8f && c.r < 0.2f && c.b < 0.2f;
}

class DesktopEffectTest : public DesktopTest {
protected:
    Camera& AddCamera() {
        SceneObject& o = CreateObject("Main Camera");
        o.tag = "MainCamera";
        return o.AddComponent<Camera>();
    }
    /// A still burst of bright red particles, one unit across, at `at`.
    ParticleSystem& AddBurst(Vector3 at, int count) {
        SceneObject& o = CreateObject("Sparks");
        o.transform().SetPosition(at);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.emissionEnabled = false; // a burst only: it plays from the moment it is added
        ps.startSpeed = 0;
        ps.startSize = 1;
        ps.startLifetime = 10;
        ps.startColor = Color::red();
        ps.Emit(count);
        return ps;
    }
    Vector2 Screen(const Camera& camera, Vector3 world) const {
        Vector3 p = camera.WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    UI::Rect Around(Vector2 centre, float half) const {
        return {centre.x - half, centre.y - half, 2 * half, 2 * half};
    }
};

TEST_F(DesktopEffectTest, ParticlesAndATrailShowTheirColoursOverTheSky) {
    Camera& camera = AddCamera();
    Frames(1);
    Capture();
    const Vector2 skyPoint{k_Width * 0.5f, k_Height - 10.0f};
    const Color sky = At(skyPoint);

    const Vector3 burstAt{-1.5f, 0.5f, 6};
    AddBurst(burstAt, 30);
    // A trail behind an object sliding right along y = -1.
    SceneObject& runner = CreateObject("Runner");
    runner.transform().SetPosition({0.5f, -1, 6});
    auto& trail = runner.AddComponent<TrailRenderer>();
    trail.time = 10;
    trail.startWidth = trail.endWidth = 0.6f;
    trail.startColor = trail.endColor = Color::green();
    trail.minVertexDistance = 0.05f;
    for (int i = 1; i <= 10; ++i) {
        Frames(1);
        runner.transform().SetPosition({0.5f + 0.25f * float(i), -1, 6});
    }
    Frames(1);
    Capture();

    // The burst's core is solid red, and it ends at its size.
    const Vector2 burst = Screen(camera, burstAt);
    const float radius = Screen(camera, burstAt + Vector3{0, 0.5f, 0}).y - burst.y;
    EXPECT_TRUE(Red(At(burst)));
    EXPECT_GT(Count(Around(burst, 6), Red), 100);
    EXPECT_FALSE(Red(At({burst.x, burst.y + radius + 3})));
    EXPECT_FALSE(Red(At({burst.x + radius + 3, burst.y})));

    // The ribbon runs where the object went, as wide as its width.
    for (float x : {1.0f, 1.75f, 2.5f})
        EXPECT_TRUE(Green(At(Screen(camera, {x, -1, 6})))) << x;
    EXPECT_FALSE(Green(At(Screen(camera, {1.75f, -1.6f, 6}))));
    EXPECT_FALSE(Green(At(Screen(camera, {1.75f, -0.4f, 6}))));

    // Away from both, the sky is unchanged.
    EXPECT_TRUE(Near(At(skyPoint), sky, 0.02f));
    EXPECT_EQ(Count({0, k_Height - 40.0f, float(k_Width), 40},
                    [](Color c) { return Red(c) || Green(c); }),
              0);
    const SceneStats& stats = s_backend->lastFrame().scene;
    EXPECT_EQ(stats.particles, 30);
    EXPECT_EQ(stats.trails, 1);
}

TEST_F(DesktopEffectTest, ParticlesAreHiddenBehindMeshesAndBlendWithTheirAlpha) {
    Camera& camera = AddCamera();
    SceneObject& wall = CreateObject("Wall");
    wall.transform().SetPosition({0, 0, 4});
    wall.AddComponent<MeshRenderer>(Mesh::Box(),
                                    std::make_shared<Material>("Blue", Color{0, 0, 1, 1}));
    AddBurst({0, 0, 8}, 10); // behind the wall
    ParticleSystem& faint = AddBurst({2, 0, 6}, 1);
    faint.Clear();
    faint.startColor = {1, 0, 0, 0.5f};
    faint.Emit(1);
    Frames(2);
    Capture();

    // Unlit and ambient-lit faces alike are bluish: no red shows through the wall.
    const Color centre = At({k_Width / 2.0f, k_Height / 2.0f});
    EXPECT_LT(centre.r, 0.1f);
    // Half-transparent red over the sky: redder than the sky, but not solid red.
    const Color blended = At(Screen(camera, {2, 0, 6}));
    EXPECT_GT(blended.r, 0.7f);
    EXPECT_GT(blended.b, 0.3f);
    EXPECT_FALSE(Red(blended));
    // A soft disc: fainter towards its rim.
    const Vector2 faintAt = Screen(camera, {2, 0, 6});
    const float radius = Screen(camera, {2, 0.5f, 6}).y - faintAt.y;
    const Color nearRim = At({faintAt.x, faintAt.y + radius * 0.8f});
    EXPECT_LT(nearRim.r - nearRim.b, (blended.r - blended.b) * 0.6f);
}

} // namespace
} // namespace Engine::Desktop::Testing
