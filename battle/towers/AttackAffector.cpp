/*
 * Times and fires a tower's attack at the enemy its targetter currently holds, and answers range
 * and damage queries. Initialize must run first: it finds the launcher, loads the fire timer and
 * allows tracking. From then on each update runs the timer down and passes a due shot through the
 * veto to the launcher.
 */
#include "battle/towers/AttackAffector.h"

#include "battle/health/Damager.h"
#include "battle/projectiles/ProjectileHelpers.h"

#include "engine/time/Time.h"

namespace TowerDefense::Affectors {

void Affector::Initialize(const Core::Health::IAlignmentProvider* newAlignment, int32_t mask) {
    alignment = newAlignment;
    enemyMask = mask;
}

float AttackAffector::effectRadius() const {
    const Targetting::Targetter* t = towerTargetter.get();
    return t ? t->effectRadius() : 0.0f;
}

float PassiveAffector::effectRadius() const {
    const Targetting::Targetter* t = towerTargetter.get();
    return t ? t->effectRadius() : 0.0f;
}

float AttackAffector::GetProjectileDamage() const {
    if (!projectile)
        return 0;
    // Read from the template, without taking a copy from a pool. A part that is absent adds
    // nothing: 10 direct and 5 splash give 15, 10 without splash stays 10.
    float damage = 0;
    if (const auto* d = projectile->InspectComponent<ActionGameFramework::Health::Damager>())
        damage += d->damage;
    if (const auto* s = projectile->InspectComponent<Towers::Projectiles::SplashDamager>())
        damage += s->damage();
    return damage;
}

void AttackAffector::SetUpTimers() {
    // Seconds between shots: a fireRate of 4 gives 0.25.
    m_FireTimer = 1 / fireRate;
    m_Launcher = GetComponent<Towers::TowerLaunchers::Launcher>();
}

void AttackAffector::Initialize(const Core::Health::IAlignmentProvider* newAlignment,
                                int32_t mask) {
    Affector::Initialize(newAlignment, mask);
    SetUpTimers();
    Targetting::Targetter* t = towerTargetter.get();
    if (!t)
        return;
    t->ResetTargetter();
    t->alignment = newAlignment;
    m_Tracking = true;
}

Targetting::Targetable* AttackAffector::trackingEnemy() const {
    const Targetting::Targetter* t = towerTargetter.get();
    return m_Tracking && t ? t->currentTarget() : nullptr;
}

void AttackAffector::Update() {
    m_FireTimer -= Engine::Time::deltaTime();
    if (trackingEnemy() && m_FireTimer <= 0) {
        OnFireTimer();
        // Reloaded even when the veto held the shot back, so the next try comes a full interval
        // later. Time below zero is dropped, not carried over, so one frame fires at most once.
        m_FireTimer = 1 / fireRate;
    }
}

void AttackAffector::OnFireTimer() {
    if (fireCondition && !fireCondition())
        return;
    FireProjectile();
}

void AttackAffector::FireProjectile() {
    Targetting::Targetable* enemy = trackingEnemy();
    Towers::TowerLaunchers::Launcher* launcher = m_Launcher.get();
    if (!enemy || !launcher)
        return;
    if (isMultiAttack) {
        Targetting::Targetter* t = towerTargetter.get();
        if (t)
            launcher->Launch(t->GetAllTargets(), projectile, projectilePoints);
    } else {
        launcher->Launch(*enemy, projectile, projectilePoints);
    }
    // One sound per volley, however many enemies it was launched at.
    if (auto* audio = randomAudioSource.get())
        audio->PlayRandomClip();
}

} // namespace TowerDefense::Affectors
