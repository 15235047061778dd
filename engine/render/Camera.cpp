/*
 * Turns a camera's settings and transform into matrices, a pixel rect, rays and point conversions.
 * The settings are public and may hold anything, so the maths takes the lens from ClipValues and
 * the rect from pixelRect, which replace unusable values on each call; nothing is cached. Screen
 * conversions pass through viewport space. Enabling and disabling keep the render system's camera
 * list current.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"

namespace Engine {

Camera* Camera::main() {
    World* world = World::currentOrNull();
    return world ? world->GetSystem<RenderSystem>().mainCamera() : nullptr;
}

void Camera::OnEnable() {
    RenderSystem::Of(*this).m_cameras.Add(*this);
}
void Camera::OnDisable() {
    RenderSystem::Of(*this).m_cameras.Remove(*this);
}

namespace {
// A NaN setting would slip through std::clamp; it becomes the lower bound instead.
float Sane(float v, float lo, float hi) {
    // Infinity also gives the lower bound, so an infinite orthographicSize becomes 1e-4, not a
    // huge view.
    return std::isfinite(v) ? Mathf::Clamp(v, lo, hi) : lo;
}
float FiniteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
} // namespace

Camera::Clip Camera::ClipValues() const {
    Clip c{};
    // An orthographic near plane may be zero or negative, as that projection never divides by
    // depth; a perspective one must stay positive.
    c.nearPlane =
        orthographic ? FiniteOr(nearClipPlane, 0.0f) : Sane(nearClipPlane, 1e-4f, Mathf::Infinity);
    c.farPlane = std::max(FiniteOr(farClipPlane, c.nearPlane + 1000.0f), c.nearPlane + 1e-3f);
    c.tanHalfFov = std::tan(Sane(fieldOfView, 0.01f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    c.orthoSize = Sane(std::fabs(orthographicSize), 1e-4f, Mathf::Infinity);
    return c;
}

ViewportRect Camera::pixelRect() const {
    const RenderSystem& rs = RenderSystem::Of(*this);
    float sw = float(rs.screenWidth()), sh = float(rs.screenHeight());
    // The one-pixel minimum keeps aspect and ScreenToViewportPoint from dividing by zero.
    return {FiniteOr(rect.x, 0.0f) * sw, FiniteOr(rect.y, 0.0f) * sh,
            std::max(1.0f, Sane(rect.width, 0.0f, 1.0f) * sw),
            std::max(1.0f, Sane(rect.height, 0.0f, 1.0f) * sh)};
}
int Camera::pixelWidth() const {
    return int(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return int(std::lround(pixelRect().height));
}
float Camera::aspect() const {
    ViewportRect r = pixelRect();
    return r.width / r.height;
}

Matrix4x4 Camera::projectionMatrix() const {
    Clip c = ClipValues();
    float n = c.nearPlane, f = c.farPlane, a = aspect();
    Matrix4x4 p;
    if (orthographic) {
        p(0, 0) = 1.0f / (c.orthoSize * a);
        p(1, 1) = 1.0f / c.orthoSize;
        p(2, 2) = 2.0f / (f - n);
        p(2, 3) = -(f + n) / (f - n);
    } else {
        p(0, 0) = 1.0f / (c.tanHalfFov * a);
        p(1, 1) = 1.0f / c.tanHalfFov;
        // After the divide by w, depth n maps to -1 and f to +1. With n = 1 and f = 3 these terms
        // are 2 and -3: depth 1 gives -1 / 1, depth 3 gives 3 / 3.
        p(2, 2) = (f + n) / (f - n);
        p(2, 3) = -2.0f * f * n / (f - n);
        p(3, 2) = 1.0f;
        p(3, 3) = 0.0f;
    }
    return p;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one());
}
Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().inverse();
}

Frustum Camera::frustum() const {
    return Frustum::FromViewProjection(projectionMatrix() * worldToCameraMatrix());
}

bool Camera::RendersLayer(int layer) const {
    return layer >= 0 && layer < LayerMask::k_LayerCount && ((cullingMask >> layer) & 1u) != 0;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4{local.x, local.y, local.z, 1.0f};
    float w = clip.w;
    // Keeps the sign of w, so a point just behind the camera's plane still projects mirrored.
    if (std::fabs(w) < 1e-7f)
        w = w < 0.0f ? -1e-7f : 1e-7f;
    // z is camera-space depth, not clip z, which lets ViewportToWorldPoint undo this.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Clip c = ClipValues();
    // A perspective view widens with depth: at 90 degrees tanHalfFov is 1, so at depth 10
    // halfHeight is 10 and viewport y 0.75 lands at (1.5 - 1) * 10 = 5.
    float halfHeight = orthographic ? c.orthoSize : c.tanHalfFov * viewport.z;
    float halfWidth = halfHeight * aspect();
    Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight,
                  viewport.z};
    return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    ViewportRect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    ViewportRect r = pixelRect();
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Clip c = ClipValues();
    // In an orthographic view both points share one sideways offset, so rays run parallel; in
    // perspective they fan out.
    Vector3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, c.nearPlane});
    Vector3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, c.farPlane});
    return Ray(nearPoint, farPoint - nearPoint);
}
Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

} // namespace Engine
