#pragma once
// The runner camera: once the game state has a player it keeps its offset to it, following at
// once along the run and smoothly sideways, held inside the tunnel when the scene has a
// "RoadManager"; a crash shakes it.
//
// Contract: it follows only while the runner state is Playing and its player lives. It looks
// for the player on its first frame and again after FollowNewPlayer() (a character change),
// waiting frame by frame until the game state has one. Instance() is the living camera.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Runner {

class CameraController : public Engine::Component {
public:
    static CameraController* Instance() { return s_Instance.get(); }

    Engine::Ref<Engine::SceneObject> playerTransform;
    Engine::Vector3 velocity;
    Engine::Vector3 originalDistance;
    // Scene data.
    float smoothTime = 0.01f;
    float shakeDuration = 0.1f;
    float shakeAmount = 0.2f;
    float decreaseFactor = 0.3f;

    Engine::Vector3 originalPos;
    float currentShakeDuration = 0;

    void Shake();
    /// Looks for the game state's player again (after a character change).
    void FollowNewPlayer();

    /// Critically damped spring toward target over dt; no speed limit.
    static Engine::Vector3 SmoothDamp(Engine::Vector3 current, Engine::Vector3 target,
                                      Engine::Vector3& velocity, float smoothTime, float dt);

protected:
    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine WaitForPlayer();
    Engine::Routine ShakeRoutine();

    static inline Engine::Ref<CameraController> s_Instance;
    Engine::Ref<Engine::SceneObject> m_road;
    Engine::RoutineHandle m_finding;
};

} // namespace Runner
