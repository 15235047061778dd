#pragma once
// The grenadier: a heavy enemy. Close by it punches the heroine it faces, or spins when she is
// above it or off to the side; farther off it throws grenades that grow in its hand; beyond
// its range it walks after her. Scene events raise its shield for 3 s (no hits get through
// while it is up); a hit makes its core glow red until it is vulnerable again.

#include "adventure/Damageable.h"
#include "adventure/MeleeWeapon.h"
#include "adventure/RandomAudioPlayer.h"
#include "adventure/RangeWeapon.h"
#include "adventure/enemies/EnemyController.h"
#include "adventure/enemies/TargetScanner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace Adventure {

class PlayerController;

class GrenadierBehaviour : public Engine::Component {
public:
    enum class OrientationState { IN_TRANSITION = 0, ORIENTED_ABOVE = 1, ORIENTED_FACE = 2 };
    static constexpr float k_ShieldSeconds = 3;

    TargetScanner playerScanner;
    float meleeRange = 4;
    float rangeRange = 10;
    Engine::Ref<MeleeWeapon> fistWeapon;
    Engine::Ref<RangeWeapon> grenadeLauncher;
    Engine::Ref<Engine::SceneObject> shield;
    /// The glowing core: its material's main colour is the core colour.
    Engine::Ref<Engine::MeshRenderer> coreRenderer;
    Engine::Ref<RandomAudioPlayer> deathAudioPlayer, damageAudioPlayer, footstepAudioPlayer,
        throwAudioPlayer, punchAudioPlayer;

    EnemyController* controller() const { return m_EnemyController.get(); }
    bool shieldUp() const { return shield && shield->activeSelf(); }
    PlayerController* target() const { return m_Target.get(); }
    Damageable* damageable() const { return m_Damageable.get(); }

    void FindTarget();
    void StartPursuit();
    void StopPursuit();
    OrientationState OrientTowardTarget();
    void RememberTargetPosition();
    void StartAttack();
    void EndAttack();
    void Shoot();
    void PlayStep();
    void Hit();
    void Die();
    void ActivateShield();
    void DeactivateShield();
    void ReturnVulnerable();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetTrigger(int hash);

    Engine::Ref<EnemyController> m_EnemyController;
    Engine::Ref<Engine::NavMeshAgent> m_NavMeshAgent;
    Engine::Ref<PlayerController> m_Target;
    Engine::Vector3 m_GrenadeTarget;
    std::shared_ptr<Engine::Material> m_CoreMaterial;
    Engine::Ref<Damageable> m_Damageable;
    Engine::Color m_OriginalCoreMaterial;
    float m_ShieldActivationTime = 0;
};

} // namespace Adventure
