#pragma once
// Fires at the tracked enemy (or at every enemy in range) through the launcher on its object,
// fireRate times a second. The fire timer keeps running down without a target, so a newly
// acquired one is fired at in the next frame.
//
// The tracked enemy is its targetter's current target from the first Initialize on: the
// target it acquired and has not lost. Read from the targetter rather than mirrored through
// its acquired and lost notifications, so a pooled agent's attack, initialized every life,
// subscribes to nothing, and never keeps a target its reset targetter has forgotten.

#include "battle/projectiles/RandomAudioSource.h"
#include "battle/towers/Affector.h"
#include "battle/towers/Launcher.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <functional>

namespace TowerDefense::Affectors {

class AttackAffector : public Affector, public ITowerRadiusProvider {
public:
    /// Carries a Damager (and maybe a SplashDamager) and a Poolable.
    Engine::TemplateRef projectile;
    Towers::TowerLaunchers::FiringPoints projectilePoints;
    Engine::Ref<Engine::SceneObject> epicenter;
    bool isMultiAttack = false;
    float fireRate = 1;
    Engine::Ref<ActionGameFramework::Audio::RandomAudioSource> randomAudioSource;
    Engine::Ref<Targetting::Targetter> towerTargetter;
    Engine::Color radiusEffectColor = Engine::Color::white();
    /// May veto a shot.
    std::function<bool()> fireCondition;

    float effectRadius() const override;
    Engine::Color effectColor() const override { return radiusEffectColor; }
    Targetting::Targetter* targetter() const override { return towerTargetter.get(); }
    Targetting::Targetable* trackingEnemy() const;
    /// The projectile's damage plus its splash damage.
    float GetProjectileDamage() const;

    void Initialize(const Core::Health::IAlignmentProvider* newAlignment, int32_t mask) override;

protected:
    void Update() override;
    virtual void OnFireTimer();
    virtual void FireProjectile();

private:
    void SetUpTimers();

    Engine::Ref<Towers::TowerLaunchers::Launcher> m_Launcher;
    float m_FireTimer = 0;
    bool m_Tracking = false; // initialized with a targetter
};

/// An affector that works on everything in its targetter's range without firing.
class PassiveAffector : public Affector, public ITowerRadiusProvider {
public:
    Engine::Color radiusEffectColor = Engine::Color::white();
    Engine::Ref<Targetting::Targetter> towerTargetter;

    float effectRadius() const override;
    Engine::Color effectColor() const override { return radiusEffectColor; }
    Targetting::Targetter* targetter() const override { return towerTargetter.get(); }

protected:
    PassiveAffector() = default;
};

} // namespace TowerDefense::Affectors
