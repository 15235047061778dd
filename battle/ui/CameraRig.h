#pragma once
// The battle camera: looks down at the field at a fixed angle, pans over it and zooms, kept
// inside the field's bounds.
//
//   pan   W A S D, or drag with the right or middle mouse button (the ground follows the
//         pointer)
//   zoom  Q (in) and E (out), the mouse wheel, or Zoom() from any other input
// Runs on unscaled time, so the player can look around while the battle is paused.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace TowerDefense::Input {

class CameraRig : public Engine::Component {
public:
    /// The ground point the camera looks at.
    Engine::Vector3 focus;
    float pitch = 55;
    float yaw = 0;
    float distance = 30;
    float minDistance = 12;
    float maxDistance = 50;
    /// The focus stays inside [boundsMin, boundsMax] on x and z.
    Engine::Vector2 boundsMin{-20, -20};
    Engine::Vector2 boundsMax{20, 20};
    /// World units a second at distance 30 (it scales with the distance).
    float panSpeed = 18;
    /// Distance units a second.
    float zoomSpeed = 20;

    void Pan(Engine::Vector2 groundDelta);
    void Zoom(float distanceDelta);
    /// Sets the transform from the focus, angles and distance.
    void Apply();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool m_Dragging = false;
    Engine::Vector2 m_LastPointer;
};

} // namespace TowerDefense::Input
