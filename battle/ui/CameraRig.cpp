/*
 * Holds a camera at a set distance from a ground point, and moves that point and the distance from
 * keyboard and mouse. Each frame LateUpdate gathers keys and drag into one pan step, then zooms;
 * Pan and Zoom clamp their value and call Apply, which alone writes the transform. Code that sets
 * the focus, angles or distance directly must call Apply itself, since a frame without input does
 * not.
 */
#include "battle/ui/CameraRig.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace TowerDefense::Input {

namespace {
using Engine::Key;
}

void CameraRig::Start() {
    Apply();
}

void CameraRig::Pan(Engine::Vector2 groundDelta) {
    // Along the ground as the camera faces it.
    const Engine::Quaternion turn = Engine::Quaternion::Euler({0, yaw, 0});
    const Engine::Vector3 right = turn * Engine::Vector3{1, 0, 0};
    const Engine::Vector3 forward = turn * Engine::Vector3{0, 0, 1};
    // Only yaw turns the two axes, so both lie flat and the focus keeps its height.
    focus = focus + right * groundDelta.x + forward * groundDelta.y;
    focus.x = std::clamp(focus.x, boundsMin.x, boundsMax.x);
    // The bounds are 2D: their y limits the world z.
    focus.z = std::clamp(focus.z, boundsMin.y, boundsMax.y);
    Apply();
}

void CameraRig::Zoom(float distanceDelta) {
    distance = std::clamp(distance + distanceDelta, minDistance, maxDistance);
    Apply();
}

void CameraRig::Apply() {
    const Engine::Quaternion look = Engine::Quaternion::Euler({pitch, yaw, 0});
    transform().SetRotation(look);
    // Steps back from the focus against the view direction: at pitch 55, yaw 0 and distance 30 the
    // camera sits about 24.6 above the focus and 17.2 behind it.
    transform().SetPosition(focus - (look * Engine::Vector3{0, 0, 1}) * distance);
}

void CameraRig::LateUpdate() {
    namespace In = Engine::Input;
    const float dt = Engine::Time::unscaledDeltaTime();
    // At distance 30 this is panSpeed itself, 18 units a second; at distance 12 it is 7.2.
    const float speed = panSpeed * distance / 30 * dt;
    Engine::Vector2 pan;
    if (In::GetKey(Key::W))
        pan.y += speed;
    if (In::GetKey(Key::S))
        pan.y -= speed;
    if (In::GetKey(Key::D))
        pan.x += speed;
    if (In::GetKey(Key::A))
        pan.x -= speed;

    const Engine::Vector3 p = In::mousePosition();
    const Engine::Vector2 pointer{p.x, p.y};
    const bool dragging = In::GetMouseButton(1) || In::GetMouseButton(2);
    // The first frame of a drag only records the pointer, so movement made before the press does
    // not shift the view.
    if (dragging && m_Dragging) {
        // About one world unit per 20 pixels at distance 30: the ground stays under the hand.
        const float scale = distance / 600;
        pan.x -= (pointer.x - m_LastPointer.x) * scale;
        pan.y -= (pointer.y - m_LastPointer.y) * scale;
    }
    m_Dragging = dragging;
    m_LastPointer = pointer;

    if (pan.x != 0 || pan.y != 0)
        Pan(pan);
    if (In::GetKey(Key::Q))
        Zoom(-zoomSpeed * dt);
    if (In::GetKey(Key::E))
        Zoom(zoomSpeed * dt);
    // A wheel step up moves in by a tenth of the distance, so it feels the same near and far.
    if (const float steps = In::mouseScrollDelta().y; steps != 0)
        Zoom(-steps * distance * 0.1f);
}

} // namespace TowerDefense::Input
