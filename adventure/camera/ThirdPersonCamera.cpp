/*
 * Places the camera each frame from an orbiting rig and adds short random jolts. CameraSettings
 * picks the rig for the last used device, feeds it input through Orbit, then copies the result of
 * Pose to its own transform; the rigs themselves are not moved here. CameraShake works on its own
 * transform on top of that, so on a shared object it must update after CameraSettings, which would
 * otherwise overwrite the jolt.
 */
#include "adventure/camera/ThirdPersonCamera.h"

#include "adventure/player/PlayerInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Find.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

#include <vector>

namespace Adventure {

using Engine::Quaternion;
using Engine::Vector3;

void ThirdPersonCamera::Orbit(Engine::Vector2 input, float dt) {
    const float scale = inputPerSecond ? dt : 1.0f;
    // Wraps into -180 up to but not including 180: 170 turned by 20 gives 190, plus 180 is 370,
    // which repeats to 10 and ends at -170.
    horizontalOrbit =
        Engine::Mathf::Repeat(horizontalOrbit + input.x * orbitSpeed * scale + 180, 360) - 180;
    pitch = Engine::Mathf::Clamp(pitch - input.y * pitchSpeed * scale, minPitch, maxPitch);
}

void ThirdPersonCamera::Pose(Vector3& position, Quaternion& rotation) const {
    const Quaternion orbit = Quaternion::Euler(pitch, horizontalOrbit, 0);
    const Engine::SceneObject* target = follow.get();
    if (!target) {
        position = transform().position();
        rotation = orbit;
        return;
    }
    // The camera hangs behind the followed object's head and looks a little ahead of it.
    const Engine::Transform& t = target->transform();
    const Vector3 pivot = t.position() + Vector3::up() * lookHeight;
    const Vector3 back = orbit * Vector3::back();
    float reach = distance;
    Engine::RaycastHit hit;
    // A mask of 0 skips the wall test. A hit at 3.05 gives a reach of 3; one at 0.2 would give
    // 0.15 and is raised to 0.5.
    if (collisionLayers != 0 &&
        Engine::Physics::SphereCast(pivot, collisionRadius, back, hit, distance,
                                    int32_t(collisionLayers),
                                    Engine::QueryTriggerInteraction::Ignore) &&
        hit.distance > 0) // a wall the head already touches does not pull the camera in
        reach = Engine::Mathf::Clamp(hit.distance - 0.05f, 0.5f, distance);
    position = pivot + back * reach;
    Vector3 ahead = t.forward();
    ahead.y = 0;
    const Vector3 look = pivot + ahead.normalized() * lookAhead;
    // A look point within 0.001 units of the camera gives no usable direction, so the orbit's
    // rotation stands in.
    rotation = (look - position).sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(look - position)
                                                        : orbit;
}

ThirdPersonCamera* CameraSettings::Current() const {
    return inputChoice == InputChoice::Controller ? controllerCamera.get()
                                                  : keyboardAndMouseCamera.get();
}

void CameraSettings::SetInputChoice(InputChoice choice) {
    if (choice == inputChoice)
        return;
    // Fetched before inputChoice changes, as Current depends on it.
    ThirdPersonCamera* from = Current();
    inputChoice = choice;
    ThirdPersonCamera* to = Current();
    if (from && to) {
        to->horizontalOrbit = from->horizontalOrbit;
        to->pitch = from->pitch;
    }
}

void CameraSettings::LateUpdate() {
    if (PlayerInput* input = PlayerInput::Instance()) {
        SetInputChoice(input->lastDevice() == PlayerInput::Device::Controller
                           ? InputChoice::Controller
                           : InputChoice::KeyboardAndMouse);
        if (ThirdPersonCamera* rig = Current())
            rig->Orbit(input->CameraInput(), Engine::Time::deltaTime());
    }
    if (ThirdPersonCamera* rig = Current()) {
        Vector3 position;
        Quaternion rotation;
        rig->Pose(position, rotation);
        transform().SetPositionAndRotation(position, rotation);
    }
}

void CameraShake::Shake(float amount, float seconds) {
    m_Amount = amount;
    m_Left = seconds;
}

void CameraShake::ShakeAll(float amount, float seconds) {
    std::vector<CameraShake*> shakes;
    Engine::FindObjectsOfType(shakes);
    for (CameraShake* s : shakes)
        if (s->isActiveAndEnabled())
            s->Shake(amount, seconds);
}

void CameraShake::StopAll() {
    std::vector<CameraShake*> shakes;
    Engine::FindObjectsOfType(shakes);
    for (CameraShake* s : shakes)
        s->m_Left = 0;
}

void CameraShake::LateUpdate() {
    // Take back last frame's jolt, unless a rig placed the camera afresh since.
    if (transform().position() == m_Shaken)
        transform().SetPosition(transform().position() - m_Applied);
    m_Applied = {};
    if (m_Left <= 0)
        return;
    // With 0.4 s left and frames of 0.25 s it jolts twice, leaving 0.15 and then -0.15; the third
    // call only takes the last jolt back.
    m_Left -= Engine::Time::deltaTime();
    m_Applied = Engine::Random::insideUnitSphere() * m_Amount;
    transform().SetPosition(transform().position() + m_Applied);
    // Read back after the move, because the next frame compares for exact equality to learn
    // whether something else has moved the camera.
    m_Shaken = transform().position();
}

} // namespace Adventure
