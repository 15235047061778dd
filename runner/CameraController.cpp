/*
 * Moves the runner camera after the player. WaitForPlayer finds the player and measures the offset
 * to it, and LateUpdate then steers towards player plus offset each frame while the game is
 * Playing. SmoothDamp does the easing and keeps its state between frames in velocity. Shake runs
 * as a separate routine that moves the same transform.
 */
#include "runner/CameraController.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Find.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "runner/GameManager.h"
#include "runner/PlayerController.h"
#include "runner/RoadManager.h"

#include <algorithm>

namespace Runner {

using Engine::Vector3;
using Engine::Mathf::Clamp;

void CameraController::OnCreate() {
    if (!s_Instance)
        s_Instance = Engine::Ref<CameraController>(this);
}

void CameraController::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void CameraController::Start() {
    FollowNewPlayer();
}

void CameraController::FollowNewPlayer() {
    // Ends a search still under way, so that two of them never set the player and offset.
    StopRoutine(m_finding);
    m_finding = StartRoutine(WaitForPlayer());
}

Engine::Routine CameraController::WaitForPlayer() {
    co_await Engine::NextFrame{};
    co_await Engine::WaitUntil{[] {
        GameManager* game = GameManager::Instance();
        return game && game->playerController;
    }};
    PlayerController* player = GameManager::Instance()->playerController.get();
    playerTransform = Engine::Ref<Engine::SceneObject>(player->sceneObject());
    // The offset is whatever lies between camera and player at this moment, so the camera must
    // already stand where it should stay relative to the player.
    originalDistance = transform().position() - player->transform().position();
}

Vector3 CameraController::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity,
                                     float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    // decay approximates e^-x. With smoothTime 0.01 and dt 0.02, omega is 200, x is 4 and decay
    // about 0.036; starting at rest, about 18% of the distance is left after the step.
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vector3 result = target + (change + temp) * decay;
    // Never overshoot the target.
    if (Vector3::Dot(target - current, result - target) > 0) {
        // A positive dot product means the result lies beyond the target as seen from the start.
        result = target;
        velocity = (result - target) * (1.0f / std::max(dt, 1e-6f));
    }
    return result;
}

void CameraController::LateUpdate() {
    GameManager* game = GameManager::Instance();
    Engine::SceneObject* player = playerTransform.get();
    if (!game || game->GameState() != GameState::Playing || !player)
        return;
    float dt = Engine::Time::deltaTime();
    Vector3 target = player->transform().position() + originalDistance;
    // Kept once found; until then the search is repeated on each followed frame.
    if (!m_road)
        m_road = Engine::Ref<Engine::SceneObject>(Engine::FindObject("RoadManager"));
    if (m_road) {
        Vector3 position = transform().position();
        // z is taken over at once, which leaves SmoothDamp only x and y to close.
        position.z = target.z;
        transform().SetPosition(position);
        RoadManager* road = RoadManager::Instance();
        float width = road ? road->tunnelWidth : RoadManager::k_DefaultTunnelSize;
        float height = road ? road->tunnelHeight : RoadManager::k_DefaultTunnelSize;
        // Half a unit is kept from each side wall, and y stays in the middle half of the height: a
        // tunnel 10 by 10 allows x from -4.5 to 4.5 and y from -2.5 to 2.5.
        target.x = Clamp(target.x, 0.5f - width / 2, width / 2 - 0.5f);
        target.y = Clamp(target.y, -height / 4, height / 4);
    }
    transform().SetPosition(SmoothDamp(transform().position(), target, velocity, smoothTime, dt));
}

void CameraController::Shake() {
    StartRoutine(ShakeRoutine());
}

Engine::Routine CameraController::ShakeRoutine() {
    originalPos = transform().position();
    currentShakeDuration = shakeDuration;
    while (currentShakeDuration > 0) {
        transform().SetPosition(originalPos + Engine::Random::insideUnitSphere() * shakeAmount);
        // The factor stretches the shake: a duration of 0.1 at a factor of 0.3 lasts about 0.33
        // seconds.
        currentShakeDuration -= Engine::Time::deltaTime() * decreaseFactor;
        co_await Engine::NextFrame{};
    }
    currentShakeDuration = 0;
    transform().SetPosition(originalPos);
}

} // namespace Runner
