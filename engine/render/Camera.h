#pragma once
// A view into the world: projection, viewport, conversions between world, viewport and screen
// points, rays through screen points, and the view volume for culling.
//
// Conventions:
//   - World and camera space are left-handed (+X right, +Y up, +Z forward); the camera looks
//     along its transform's +Z. Camera space is the transform's placement without its scale.
//   - Clip space: x, y and z in [-w, w] with w = camera-space depth (OpenGL style, z = -1 at
//     the near plane, +1 at the far plane). No axis is flipped on the way, so a GL backend uses
//     projectionMatrix() * worldToCameraMatrix() as is, with glFrontFace(GL_CW) (see Mesh.h).
//   - Viewport points: (0, 0) at the bottom-left of the camera's rect, (1, 1) at its top-right;
//     z is the distance in world units along the camera's forward axis.
//   - Screen points: pixels from the bottom-left of the screen; z as for viewport points. The
//     screen size is the shared Engine::Screen size (RenderSystem::SetScreenSize sets it; 1280 x
//     720 until the desktop backend says otherwise).
// Out-of-range settings are clamped where the maths uses them (field of view into
// [0.01, 179] degrees, a perspective near plane of at least 0.0001, the far plane at least
// 0.001 beyond the near one, an orthographic size of at least 0.0001, at least one pixel), so
// no setting can produce NaN. Points behind a perspective camera project mirrored, as in the
// usual engine; points exactly in the camera's plane project as if just in front of it.

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/render/Frustum.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A camera's share of the screen, in fractions of the screen's width and height (or, from
/// Camera::pixelRect(), in pixels).
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
    constexpr bool operator==(const ViewportRect&) const = default;
};

class Camera final : public Component {
public:
    /// Vertical, in degrees (perspective only).
    float fieldOfView = 60.0f;
    bool orthographic = false;
    /// Half the view's height in world units (orthographic only).
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    ViewportRect rect;
    /// Cameras draw in increasing depth order.
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    /// Layers it draws (bit n for layer n).
    uint32_t cullingMask = LayerMask::k_Everything;

    /// The first enabled camera tagged "MainCamera", else the first enabled camera, else null
    /// (in the order cameras were enabled).
    static Camera* main();

    /// Its rect in pixels of the screen (at least one pixel wide and high).
    ViewportRect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of its pixel rect.
    float aspect() const;

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Frustum frustum() const;
    bool RendersLayer(int layer) const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    /// From the near plane through the point, away from the camera (z of the point ignored).
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay({screen.x, screen.y, 0}); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    size_t m_renderSlot = size_t(-1); // in the render system's list
    struct Clip {
        float nearPlane, farPlane, tanHalfFov, orthoSize;
    };
    Clip ClipValues() const;
};

} // namespace Engine
