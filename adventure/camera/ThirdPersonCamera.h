#pragma once
// Camera rigs of the adventure. A ThirdPersonCamera rig orbits a followed object: its
// horizontal orbit angle turns with the camera input (mouse, right stick, touch drag), its
// pitch tilts within limits, it hangs behind the followed object's head and looks a little
// ahead of it, and it pulls in when a wall stands between the head and where it would be.
//
// CameraSettings sits on the camera: it picks the keyboard-and-mouse rig or the controller rig
// by the device the player used last, and places the camera at the chosen rig's pose.
// CameraShake jolts the camera for a moment (hits on the heroine).

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>

namespace Adventure {

class ThirdPersonCamera : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> follow;
    /// Degrees per unit of camera input (mouse axes are pixels × 0.1; sticks -1..1 per frame).
    float orbitSpeed = 120;
    float pitchSpeed = 60;
    /// Stick-like input turns per second; mouse-like input per frame.
    bool inputPerSecond = true;
    float distance = 6;
    float minPitch = -10, maxPitch = 60;
    float lookHeight = 1.4f;
    float lookAhead = 1.2f;
    /// The camera keeps this far from walls.
    float collisionRadius = 0.3f;
    uint32_t collisionLayers = 0;

    float horizontalOrbit = 0; ///< degrees about the vertical, 0 looks along world forward
    float pitch = 20;

    /// Turns by camera input (x orbits, y tilts).
    void Orbit(Engine::Vector2 input, float dt);
    /// Where the camera goes and how it is turned, walls considered.
    void Pose(Engine::Vector3& position, Engine::Quaternion& rotation) const;
};

class CameraSettings : public Engine::Component {
public:
    enum class InputChoice { KeyboardAndMouse, Controller };

    Engine::Ref<ThirdPersonCamera> keyboardAndMouseCamera;
    Engine::Ref<ThirdPersonCamera> controllerCamera;
    InputChoice inputChoice = InputChoice::KeyboardAndMouse;

    /// The rig of the current input choice (null when it is not set).
    ThirdPersonCamera* Current() const;
    /// Switches rigs; the new one takes over the old one's angles, so the view does not jump.
    void SetInputChoice(InputChoice choice);

protected:
    void LateUpdate() override;
};

class CameraShake : public Engine::Component {
public:
    static constexpr float k_PlayerHitShakeAmount = 0.05f;
    static constexpr float k_PlayerHitShakeTime = 0.4f;

    void Shake(float amount, float seconds);
    /// Every enabled shake in the scene.
    static void ShakeAll(float amount, float seconds);
    /// Ends every shake in the scene (a pause); the last jolt is taken back next frame.
    static void StopAll();
    bool shaking() const { return m_Left > 0; }

protected:
    void LateUpdate() override;

private:
    float m_Amount = 0, m_Left = 0;
    Engine::Vector3 m_Applied, m_Shaken;
};

} // namespace Adventure
