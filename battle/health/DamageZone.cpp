/*
 * Both contact handlers look for a Damager on the other object, reduce the contact to one point
 * and hand both to the shared Apply. Apply hurts the target first and notifies the damager second.
 */
#include "battle/health/DamageZone.h"

#include "battle/health/Damager.h"

#include "engine/physics/Collider.h"

namespace ActionGameFramework::Health {

void DamageZone::Apply(Damager& damager, Engine::Vector3 point) {
    // The lookup is cached once it succeeds; while it finds nothing, the next contact tries again.
    if (!damageableBehaviour)
        damageableBehaviour = GetComponent<Core::Health::DamageableBehaviour>();
    Core::Health::DamageableBehaviour* target = damageableBehaviour.get();
    if (!target)
        return;
    target->TakeDamage(damager.damage * damageScale, point, damager.alignmentProvider());
    damager.HasDamaged(point, target->configuration.alignmentProvider());
}

void DamageCollider::OnCollisionEnter(const Engine::Collision& collision) {
    Damager* damager = collision.sceneObject().GetComponent<Damager>();
    if (!damager)
        return;
    Engine::Vector3 point;
    for (const Engine::ContactPoint& c : collision.contacts)
        point += c.point;
    // Guards the division: contacts at x 1 and 3 average to 2, none leave the sum as it started.
    if (!collision.contacts.empty())
        point = point / float(collision.contacts.size());
    Apply(*damager, point);
}

void DamageTrigger::OnTriggerEnter(Engine::Collider& other) {
    Damager* damager = other.sceneObject().GetComponent<Damager>();
    if (!damager)
        return;
    Apply(*damager, other.ClosestPoint(damager->transform().position()));
}

} // namespace ActionGameFramework::Health
