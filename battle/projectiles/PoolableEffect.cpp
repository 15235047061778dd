/*
 * Switches a reusable effect's particles and trails on and off, and ties such an effect to a
 * projectile's flight. PoolableEffect records its systems once, at creation, then toggles that
 * list behind a flag. ProjectileEffect takes a copy from the pool when the projectile fires, moves
 * it along each Update, and lets it go when the projectile is disabled.
 */
#include "battle/projectiles/PoolableEffect.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace TowerDefense::Effects {

void PoolableEffect::OnCreate() {
    // Must be true before the call at the end, because TurnOffAllSystems returns at once when the
    // flag is false.
    m_EffectsEnabled = true;
    std::vector<Engine::ParticleSystem*> systems;
    sceneObject().GetComponentsInChildren(systems);
    // Systems that are inactive or not emitting now are left out for good, so later switching
    // cannot start them. Anything that selects systems has to run earlier.
    for (Engine::ParticleSystem* s : systems)
        if (s->emissionEnabled && s->sceneObject().activeInHierarchy())
            m_Systems.emplace_back(s);
    std::vector<Engine::TrailRenderer*> trails;
    sceneObject().GetComponentsInChildren(trails);
    for (Engine::TrailRenderer* t : trails)
        if (t->emitting && t->sceneObject().activeInHierarchy())
            m_Trails.emplace_back(t);
    TurnOffAllSystems();
}

void PoolableEffect::OnDisable() {
    TurnOffAllSystems();
}

// Unlike TurnOffAllSystems this clears nothing and leaves trails and the flag alone; the full
// reset follows in OnDisable.
void PoolableEffect::StopAll() {
    for (const auto& s : m_Systems)
        if (Engine::ParticleSystem* system = s.get())
            system->Stop();
}

void PoolableEffect::TurnOffAllSystems() {
    if (!m_EffectsEnabled)
        return;
    for (const auto& s : m_Systems)
        if (Engine::ParticleSystem* system = s.get()) {
            system->Clear();
            system->emissionEnabled = false;
        }
    for (const auto& t : m_Trails)
        if (Engine::TrailRenderer* trail = t.get()) {
            trail->Clear();
            trail->SetEnabled(false);
        }
    m_EffectsEnabled = false;
}

void PoolableEffect::TurnOnAllSystems() {
    // A repeated call must not clear an effect that is already running.
    if (m_EffectsEnabled)
        return;
    for (const auto& s : m_Systems)
        if (Engine::ParticleSystem* system = s.get()) {
            system->Clear();
            system->emissionEnabled = true;
        }
    for (const auto& t : m_Trails)
        if (Engine::TrailRenderer* trail = t.get()) {
            // Clearing before enabling drops points left from the last use, which could otherwise
            // draw a streak to the new position.
            trail->Clear();
            trail->SetEnabled(true);
        }
    m_EffectsEnabled = true;
}

void ProjectileEffect::OnCreate() {
    if (auto* projectile = GetComponent<ActionGameFramework::Projectiles::IProjectile>())
        m_FiredSubscription = projectile->fired().Subscribe([this] { OnFired(); });
    // Without a set object to follow, the effect follows the projectile itself.
    if (!followTransform)
        followTransform = &sceneObject();
}

void ProjectileEffect::OnFired() {
    if (!effectTemplate)
        return;
    Engine::SceneObject* copy = Core::Utilities::Poolable::TryGetPoolable(effectTemplate);
    Engine::SceneObject* follow = followTransform.get();
    if (!copy || !follow)
        return;
    // Detached, so that the effect does not move or switch off with a parent and can outlive the
    // projectile.
    copy->transform().SetParent(nullptr);
    copy->transform().SetPositionAndRotation(follow->transform().position(),
                                             follow->transform().rotation());
    m_SpawnedEffect = copy;
    m_DestroyTimer = copy->GetComponent<SelfDestroyTimer>();
    // The timer is held while the projectile flies, so the effect cannot expire before OnDisable
    // starts it again.
    if (SelfDestroyTimer* timer = m_DestroyTimer.get())
        timer->SetEnabled(false);
    m_Resetter = copy->GetComponent<PoolableEffect>();
    // Comes after the copy is positioned, so that emission and trails begin at the projectile.
    if (PoolableEffect* resetter = m_Resetter.get())
        resetter->TurnOnAllSystems();
}

void ProjectileEffect::Update() {
    Engine::SceneObject* effect = m_SpawnedEffect.get();
    Engine::SceneObject* follow = followTransform.get();
    // Copies the position alone; the rotation stays as it was at firing.
    if (effect && follow)
        effect->transform().SetPosition(follow->transform().position());
}

void ProjectileEffect::OnDisable() {
    if (Engine::SceneObject* effect = m_SpawnedEffect.get()) {
        if (SelfDestroyTimer* timer = m_DestroyTimer.get()) {
            timer->SetEnabled(true); // the effect lingers, then pools itself
            if (PoolableEffect* resetter = m_Resetter.get())
                resetter->StopAll();
        } else {
            Core::Utilities::Poolable::TryPool(*effect);
        }
    }
    // The references are dropped so that Update no longer moves an effect that may already be
    // serving another projectile.
    m_SpawnedEffect.Reset();
    m_DestroyTimer.Reset();
    m_Resetter.Reset();
}

} // namespace TowerDefense::Effects
