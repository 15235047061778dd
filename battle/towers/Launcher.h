#pragma once
// Launchers turn "fire this attack at that enemy from one of these points" into a pooled copy
// of the attack and a shot. Ballistic: a thrown projectile aimed where the enemy will be.
// Homing: a self-steering projectile. Hitscan: damage after a short delay, nothing flies.
// Super tower: homing shots lifted out of its turret, for a limited life span.
//
// An attack template carries a Poolable; its copies come from and go back to the pools.
// A launch with no firing points fires nothing.

#include "battle/health/Targetable.h"
#include "battle/level/LevelState.h"

#include "core/Timer.h"

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <optional>
#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace ActionGameFramework::Projectiles {
class HomingLinearProjectile;
}

namespace ActionGameFramework::Health {
class Damager;
}

namespace TowerDefense::Towers::TowerLaunchers {

using ActionGameFramework::Health::Targetable;
using FiringPoints = std::vector<Engine::Ref<Engine::SceneObject>>;

class ILauncher {
public:
    virtual ~ILauncher() = default;
    /// Fires `attack`, a live copy taken from its pool, from the firing point.
    virtual void Launch(Targetable& enemy, Engine::SceneObject& attack,
                        Engine::SceneObject& firingPoint) = 0;
    /// A pooled copy of the template fired from a random point.
    virtual void Launch(Targetable& enemy, const Engine::TemplateRef& attack,
                        const FiringPoints& firingPoints) = 0;
    /// One copy per enemy, firing points taken in turn; stops at the first copy a pool refuses.
    virtual void Launch(const std::vector<Targetable*>& enemies, const Engine::TemplateRef& attack,
                        const FiringPoints& firingPoints) = 0;
};

class Launcher : public Engine::Component, public ILauncher {
public:
    using ILauncher::Launch;
    void Launch(Targetable& enemy, const Engine::TemplateRef& attack,
                const FiringPoints& firingPoints) override;
    void Launch(const std::vector<Targetable*>& enemies, const Engine::TemplateRef& attack,
                const FiringPoints& firingPoints) override;

    /// Moves the system to origin, turns it toward lookPosition and plays it (when set).
    static void PlayParticles(Engine::ParticleSystem* particleSystem, Engine::Vector3 origin,
                              Engine::Vector3 lookPosition);
    /// A uniformly chosen live point; null for none.
    static Engine::SceneObject* GetRandomTransform(const FiringPoints& points);

    Engine::Ref<Engine::ParticleSystem> fireParticleSystem;

protected:
    Launcher() = default;
};

class BallisticLauncher : public Launcher {
public:
    using Launcher::Launch;
    /// Aims with lead (precision 4); a target out of reach is not fired at and the copy goes
    /// back to its pool.
    void Launch(Targetable& enemy, Engine::SceneObject& attack,
                Engine::SceneObject& firingPoint) override;
};

class HitscanLauncher : public Launcher {
public:
    using Launcher::Launch;
    void Launch(Targetable& enemy, Engine::SceneObject& attack,
                Engine::SceneObject& firingPoint) override;
};

class HomingLauncher : public Launcher {
public:
    using Launcher::Launch;
    void Launch(Targetable& enemy, Engine::SceneObject& attack,
                Engine::SceneObject& firingPoint) override;

protected:
    /// The copy's homing projectile with the enemy as its target, the firing point's position
    /// as start and the led enemy as aim; null (logged) when the copy has none.
    ActionGameFramework::Projectiles::HomingLinearProjectile*
    PrepareShot(Targetable& enemy, Engine::SceneObject& attack, Engine::SceneObject& firingPoint,
                Engine::Vector3& start, Engine::Vector3& aim) const;
};

class SuperTowerLauncher : public HomingLauncher {
public:
    float towerLifeSpan = 10;
    /// Degrees the shot is lifted above the turret's facing.
    float fireVectorXRotationAdjustment = 45;
    /// Raised every frame once the life span is over, while the launcher runs.
    Engine::BoundEvent<> death;

    using HomingLauncher::Launch;
    void Launch(const std::vector<Targetable*>& enemies, const Engine::TemplateRef& attack,
                const FiringPoints& firingPoints) override;
    void Launch(Targetable& enemy, Engine::SceneObject& attack,
                Engine::SceneObject& firingPoint) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void StartLife();

    std::optional<Core::Utilities::Timer> m_LifeTimer;
    Engine::Event<Level::LevelState, Level::LevelState>::Subscription m_StateSubscription;
};

/// The attack of a hitscan tower: one hit on its enemy `delay` seconds after AttackEnemy.
class HitscanAttack : public Engine::Component {
public:
    /// 0 (unset) becomes the timers' 0.1 s.
    float delay = 0;

    void AttackEnemy(Engine::Vector3 origin, Targetable& enemy);

protected:
    void OnCreate() override;
    void Update() override;

private:
    void DealDamage();

    std::optional<Core::Utilities::Timer> m_Timer;
    Engine::Ref<Targetable> m_Enemy;
    Engine::Ref<ActionGameFramework::Health::Damager> m_Damager;
    Engine::Vector3 m_Origin;
    bool m_PauseTimer = true;
};

} // namespace TowerDefense::Towers::TowerLaunchers
