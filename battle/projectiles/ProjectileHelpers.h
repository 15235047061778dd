#pragma once
// Small components that ride on projectiles and effects: area damage on impact, the return to
// the pool on contact or after a fall, and a timer that pools its object.

#include "battle/health/Alignment.h"

#include "core/Timer.h"

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"

#include <optional>

namespace Engine {
class Collider;
}

namespace TowerDefense::Towers::Projectiles {

/// On its projectile's impact: damages every targetable within attackRange on `mask`, as far
/// as the 64 colliders one query sees; the alignment rule decides who is hurt.
class SplashDamager : public Engine::Component {
public:
    static constexpr int k_MaxColliders = 64;

    float attackRange = 0.6f;
    float damageAmount = 0;
    int32_t mask = -1;
    Core::Health::SerializableIAlignmentProvider alignment;

    float damage() const { return damageAmount; }
    const Core::Health::IAlignmentProvider* alignmentProvider() const { return alignment.get(); }

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
};

/// Back to the pool on any contact, or once it falls below yDestroyPoint.
class ContactDestroyer : public Engine::Component {
public:
    float yDestroyPoint = -50;

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void Update() override;

private:
    void ReturnToPool();
};

} // namespace TowerDefense::Towers::Projectiles

namespace TowerDefense::Effects {

/// Pools its own object `time` seconds after it was enabled, raising `death` first.
class SelfDestroyTimer : public Engine::Component {
public:
    float time = 5;
    Engine::BoundEvent<> death;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void End();

    std::optional<Core::Utilities::Timer> m_Timer;
};

} // namespace TowerDefense::Effects
