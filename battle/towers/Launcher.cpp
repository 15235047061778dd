/*
 * Turns a fire request into a shot in two stages. The template overloads choose a firing point and
 * take a copy from the pool, then call the overload for a single copy, which each kind of launcher
 * implements in its own way. Ballistic and homing launchers aim ahead of the enemy and set a
 * projectile moving, while the hitscan launcher starts a timer on the copy that deals the damage
 * later. The super tower launcher also runs a life timer tied to the level state.
 */
#include "battle/towers/Launcher.h"

#include "battle/PooledEffects.h"
#include "battle/health/Damager.h"
#include "battle/level/LevelManager.h"
#include "battle/projectiles/BallisticProjectile.h"
#include "battle/projectiles/LinearProjectile.h"
#include "battle/towers/AttackAffector.h"

#include "core/Poolable.h"

#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

#include <cmath>

namespace TowerDefense::Towers::TowerLaunchers {

using ActionGameFramework::Projectiles::BallisticProjectile;
using ActionGameFramework::Projectiles::HomingLinearProjectile;
using Core::Utilities::Poolable;
using Engine::Vector3;
namespace Ballistics = ActionGameFramework::Helpers::Ballistics;

void Launcher::Launch(Targetable& enemy, const Engine::TemplateRef& attack,
                      const FiringPoints& firingPoints) {
    Engine::SceneObject* point = GetRandomTransform(firingPoints);
    // The point is checked before the pool is asked, so a launch without one takes no copy.
    if (!point)
        return;
    Engine::SceneObject* copy = Poolable::TryGetPoolable(attack);
    if (!copy)
        return;
    Launch(enemy, *copy, *point);
}

void Launcher::Launch(const std::vector<Targetable*>& enemies, const Engine::TemplateRef& attack,
                      const FiringPoints& firingPoints) {
    if (enemies.empty() || firingPoints.empty())
        return;
    size_t pointIndex = 0;
    for (Targetable* enemy : enemies) {
        Engine::SceneObject* point = firingPoints[pointIndex].get();
        // Advanced before the checks below, so a skipped enemy or an empty point still uses up its
        // turn. Two points and three enemies give points 0, 1, 0.
        pointIndex = (pointIndex + 1) % firingPoints.size();
        if (!enemy || !point)
            continue;
        Engine::SceneObject* copy = Poolable::TryGetPoolable(attack);
        if (!copy)
            return;
        Launch(*enemy, *copy, *point);
    }
}

void Launcher::PlayParticles(Engine::ParticleSystem* particleSystem, Vector3 origin,
                             Vector3 lookPosition) {
    if (!particleSystem)
        return;
    particleSystem->transform().SetPosition(origin);
    particleSystem->transform().LookAt(lookPosition);
    particleSystem->Play();
}

Engine::SceneObject* Launcher::GetRandomTransform(const FiringPoints& points) {
    if (points.empty())
        return nullptr;
    // The upper bound is exclusive: three points give index 0 to 2. The chosen reference may
    // itself be empty, and callers treat that as no shot.
    return points[size_t(Engine::Random::Range(0, int(points.size())))].get();
}

void BallisticLauncher::Launch(Targetable& enemy, Engine::SceneObject& attack,
                               Engine::SceneObject& firingPoint) {
    auto* projectile = attack.GetComponent<BallisticProjectile>();
    if (!projectile) {
        Engine::Log::Error("No ballistic projectile attached to projectile");
        // A copy without the projectile component could never be fired, so it is destroyed instead
        // of going back to the pool for another launch to draw.
        Engine::DestroyImmediate(attack);
        return;
    }
    const Vector3 start = firingPoint.transform().position();
    const float g = Ballistics::Gravity();
    Vector3 aim;
    bool solved = false;
    // The projectile fixes either its angle or its speed, and the other quantity follows from the
    // aim point. Both branches need two successes: a lead point for the moving enemy, and a usable
    // firing solution from the start to that point. The && keeps the second test from reading an
    // aim the first failed to find.
    if (projectile->fireMode == ActionGameFramework::Helpers::BallisticFireMode::UseLaunchAngle) {
        solved =
            Ballistics::TryBallisticLeadingTargetPointWithAngle(
                start, enemy.position(), enemy.velocity(), projectile->firingAngle, g, 4, aim) &&
            Ballistics::IsFinite(Ballistics::CalculateBallisticFireVectorFromAngle(
                start, aim, projectile->firingAngle, g));
    } else {
        solved = Ballistics::TryBallisticLeadingTargetPointWithSpeed(
                     start, enemy.position(), enemy.velocity(), projectile->startSpeed,
                     projectile->arcPreference, g, 4, aim) &&
                 !std::isnan(Ballistics::CalculateBallisticFireAngle(
                     start, aim, projectile->startSpeed, projectile->arcPreference, g));
    }
    // Out of reach: no shot (the leads' zero point would aim at the world's origin).
    if (!solved) {
        Poolable::TryPool(attack);
        return;
    }
    projectile->FireAtPoint(start, aim);
    if (Level::LevelManager* level = Level::LevelManager::instance())
        projectile->IgnoreCollision(level->environmentColliders);
    PlayParticles(fireParticleSystem.get(), start, aim);
}

void HitscanLauncher::Launch(Targetable& enemy, Engine::SceneObject& attack,
                             Engine::SceneObject& firingPoint) {
    auto* hitscan = attack.GetComponent<HitscanAttack>();
    if (!hitscan)
        return;
    const Vector3 origin = firingPoint.transform().position();
    // Only places the copy at the firing point. The hit itself comes from the timer that
    // AttackEnemy restarts.
    attack.transform().SetPosition(origin);
    hitscan->AttackEnemy(origin, enemy);
    PlayParticles(fireParticleSystem.get(), origin, enemy.position());
}

// The shared first half of a homing shot. It fills start and aim only when it returns a
// projectile, so callers must test the result before using them. Firing is left to the caller,
// which decides on the direction.
HomingLinearProjectile* HomingLauncher::PrepareShot(Targetable& enemy, Engine::SceneObject& attack,
                                                    Engine::SceneObject& firingPoint,
                                                    Vector3& start, Vector3& aim) const {
    auto* projectile = attack.GetComponent<HomingLinearProjectile>();
    if (!projectile) {
        Engine::Log::Error("No HomingLinearProjectile attached to attack object");
        return nullptr;
    }
    start = firingPoint.transform().position();
    aim = Ballistics::CalculateLinearLeadingTargetPoint(start, enemy.position(), enemy.velocity(),
                                                        projectile->startSpeed,
                                                        projectile->acceleration, 2);
    projectile->SetHomingTarget(&enemy);
    return projectile;
}

void HomingLauncher::Launch(Targetable& enemy, Engine::SceneObject& attack,
                            Engine::SceneObject& firingPoint) {
    Vector3 start, aim;
    HomingLinearProjectile* projectile = PrepareShot(enemy, attack, firingPoint, start, aim);
    if (!projectile)
        return;
    projectile->FireAtPoint(start, aim);
    PlayParticles(fireParticleSystem.get(), start, aim);
}

// Unlike the base version, which serves every enemy in the list, this fires a single shot at one
// enemy picked at random.
void SuperTowerLauncher::Launch(const std::vector<Targetable*>& enemies,
                                const Engine::TemplateRef& attack,
                                const FiringPoints& firingPoints) {
    if (enemies.empty())
        return;
    Engine::SceneObject* point = GetRandomTransform(firingPoints);
    if (!point)
        return;
    Engine::SceneObject* copy = Poolable::TryGetPoolable(attack);
    if (!copy)
        return;
    Targetable* enemy = enemies[size_t(Engine::Random::Range(0, int(enemies.size())))];
    if (enemy)
        Launch(*enemy, *copy, *point);
}

// The shot leaves along the lifted facing rather than toward the enemy; the homing target set by
// PrepareShot is what links it to the enemy. The led aim point serves only to turn the fire
// particles.
void SuperTowerLauncher::Launch(Targetable& enemy, Engine::SceneObject& attack,
                                Engine::SceneObject& firingPoint) {
    Vector3 start, aim;
    HomingLinearProjectile* projectile = PrepareShot(enemy, attack, firingPoint, start, aim);
    if (!projectile)
        return;
    // The turret's facing, or without a turret the firing point's.
    Vector3 facing = firingPoint.transform().forward();
    if (auto* affector = GetComponent<Affectors::AttackAffector>())
        if (Targetting::Targetter* targetter = affector->towerTargetter.get())
            if (Engine::SceneObject* turret = targetter->turret.get())
                facing = turret->transform().forward();
    // The axis lies level and at right angles to the facing, so turning about it lifts the shot.
    // Facing (0, 0, 1) gives axis (-1, 0, 0), and 45 degrees about it gives roughly (0, 0.71,
    // 0.71). A facing straight up or down gives a zero axis, and the shot then keeps the facing
    // unchanged.
    const Vector3 axis = Vector3::Cross(facing, Vector3::up());
    const Vector3 direction =
        axis.sqrMagnitude() > 0
            ? Engine::Quaternion::AngleAxis(fireVectorXRotationAdjustment, axis) * facing
            : facing;
    projectile->FireInDirection(start, direction);
    PlayParticles(fireParticleSystem.get(), start, aim);
}

// The life span counts from when enemies are coming, not from when the tower is placed. If the
// level is already in such a state the span starts at once and no subscription is made.
void SuperTowerLauncher::OnEnable() {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level)
        return;
    const Level::LevelState state = level->levelState();
    if (state == Level::LevelState::SpawningEnemies ||
        state == Level::LevelState::AllEnemiesSpawned) {
        StartLife();
        return;
    }
    // Stays subscribed after the first match, so a later change from SpawningEnemies to
    // AllEnemiesSpawned starts the span afresh.
    m_StateSubscription =
        level->levelStateChanged.Subscribe([this](Level::LevelState, Level::LevelState now) {
            if (now == Level::LevelState::SpawningEnemies ||
                now == Level::LevelState::AllEnemiesSpawned)
                StartLife();
        });
}

void SuperTowerLauncher::OnDisable() {
    // The callback holds a bare pointer to this launcher, so it must not outlast the enabled time.
    m_StateSubscription.Reset();
}

void SuperTowerLauncher::StartLife() {
    // Replaced outside its own tick: the life timer's callback never restarts it.
    m_LifeTimer.emplace(towerLifeSpan, [this] { death.Invoke(); });
}

void SuperTowerLauncher::Update() {
    if (m_LifeTimer)
        m_LifeTimer->Tick(Engine::Time::deltaTime());
}

void HitscanAttack::OnCreate() {
    m_Damager = GetComponent<ActionGameFramework::Health::Damager>();
    // Made once and reused for every attack of this pooled copy. It does not run yet, because
    // m_PauseTimer starts out true.
    m_Timer.emplace(delay, [this] { DealDamage(); });
}

void HitscanAttack::AttackEnemy(Vector3 origin, Targetable& enemy) {
    m_Enemy = &enemy;
    m_Origin = origin;
    // A reused copy must wait the full delay again, whatever its timer had reached before.
    if (m_Timer)
        m_Timer->Reset();
    m_PauseTimer = false;
}

void HitscanAttack::Update() {
    if (!m_PauseTimer && m_Timer)
        m_Timer->Tick(Engine::Time::deltaTime());
}

void HitscanAttack::DealDamage() {
    // The copy is pooled before the damage is dealt, so the rest of this method counts on the
    // component outliving its return to the pool.
    Poolable::TryPool(sceneObject());
    // Stops the ticking until the next AttackEnemy, which keeps it to one hit per attack.
    m_PauseTimer = true;
    Targetable* enemy = m_Enemy.get();
    // Cleared before the damage goes out, so a pooled copy does not hold on to its last enemy. The
    // local pointer carries it through the rest.
    m_Enemy.Reset();
    ActionGameFramework::Health::Damager* damager = m_Damager.get();
    // The enemy may have gone during the delay; the attack then ends without effect or damage.
    if (!enemy || !damager)
        return;
    if (damager->collisionParticles)
        PlayPooledEffect(damager->collisionParticles, enemy->position());
    enemy->TakeDamage(damager->damage, enemy->position(), damager->alignmentProvider());
}

} // namespace TowerDefense::Towers::TowerLaunchers
