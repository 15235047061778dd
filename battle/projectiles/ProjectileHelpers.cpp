#include "battle/projectiles/ProjectileHelpers.h"

#include "battle/health/Targetable.h"

#include "core/Poolable.h"

#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

#include <array>

namespace TowerDefense::Towers::Projectiles {

void SplashDamager::OnCollisionEnter(const Engine::Collision&) {
    // One buffer for every splash: impacts are handled one at a time on the main thread.
    static std::array<Engine::Collider*, k_MaxColliders> s_Buffer;
    const int count =
        Engine::Physics::OverlapSphereNonAlloc(transform().position(), attackRange, s_Buffer, mask);
    for (int i = 0; i < count; ++i) {
        auto* target = s_Buffer[size_t(i)]
                           ->sceneObject()
                           .GetComponent<ActionGameFramework::Health::Targetable>();
        if (target)
            target->TakeDamage(damageAmount, target->position(), alignmentProvider());
    }
}

void ContactDestroyer::OnCollisionEnter(const Engine::Collision&) {
    ReturnToPool();
}

void ContactDestroyer::Update() {
    if (transform().position().y < yDestroyPoint)
        ReturnToPool();
}

void ContactDestroyer::ReturnToPool() {
    // Several hooks of one contact may land here; the first return switches the object off.
    if (sceneObject().activeInHierarchy())
        Core::Utilities::Poolable::TryPool(sceneObject());
}

} // namespace TowerDefense::Towers::Projectiles

namespace TowerDefense::Effects {

void SelfDestroyTimer::OnEnable() {
    if (m_Timer)
        m_Timer->Reset();
    else
        m_Timer.emplace(time, [this] { End(); });
}

void SelfDestroyTimer::Update() {
    if (m_Timer)
        m_Timer->Tick(Engine::Time::deltaTime());
}

void SelfDestroyTimer::End() {
    death.Invoke();
    Core::Utilities::Poolable::TryPool(sceneObject());
    m_Timer->Reset();
}

} // namespace TowerDefense::Effects
