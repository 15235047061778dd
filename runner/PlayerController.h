#pragma once
// The runner's player: flies forward through the tunnel at a speed between the game state's
// minimum and maximum, steers sideways with the input manager's drag, stays between the tunnel
// walls, collects coins ("Gold"), scores obstacles it passes ("Enemy" triggers) and dies on a
// solid "Enemy" contact.
//
// Contract:
// - It moves and scores only while the runner state is Playing and from 0.1 s after its first
//   frame. A change to Playing resets its speed and its acceleration origin.
// - It registers itself as the game state's playerController on its first frame when that
//   reference is empty or destroyed (a reloaded scene's player takes over the run).
// - A coin pays once, however many of the player's colliders touch it. The player dies once:
//   PlayerDied, the explosion, the camera shake, and its object goes 0.05 s later. Its death
//   does not end the run; the scene decides that.
// - Instance() is the living player (a new one takes over when the old one is gone).

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "runner/GameState.h"

namespace Runner {

class PlayerController : public Engine::Component {
public:
    static PlayerController* Instance() { return s_Instance.get(); }
    /// The living player's speed, 0 when there is none.
    static float CurrentSpeed();

    static inline Engine::Event<> PlayerDied;

    static constexpr float k_StartDelay = 0.1f;
    static constexpr float k_DestroyDelay = 0.05f;

    float speed = 0;
    Engine::Ref<Engine::ParticleSystem> particle;
    Engine::Ref<Engine::Rigidbody> rigiBody;
    float sizeX = 0, sizeY = 0;
    float sizeXRoad = 0, sizeYRoad = 0;
    float prePosZ = 0;
    float originalPosZ = 0;
    bool isRun = false;

    bool isDead() const { return m_dead; }
    void Die();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    void OnGameStateChanged(GameState now);
    void PaintChildrenWhite();

    static inline Engine::Ref<PlayerController> s_Instance;
    Engine::Event<GameState, GameState>::Subscription m_StateChanged;
    bool m_dead = false;
};

} // namespace Runner
