/*
 * Turns lasting trigger contacts into DamageMessages, one attempt per callback, and leaves it to
 * the Damageable to accept or refuse them. ContactDamager filters by layer and searches children,
 * while DamageZone takes any collider with a Damageable on it.
 */
#include "adventure/ContactDamager.h"

#include "adventure/Damageable.h"
#include "engine/scene/SceneObject.h"

namespace Adventure {

void ContactDamager::OnTriggerStay(Engine::Collider& other) {
    if ((damagedLayers & (1u << other.sceneObject().layer)) == 0)
        return;
    Damageable* d = other.sceneObject().GetComponentInChildren<Damageable>();
    // Without this test, a contact during the invulnerability window would raise
    // OnHitWhileInvulnerable at each callback.
    if (!d || d->isInvulnerable)
        return;
    DamageMessage message;
    message.damager = Engine::Ref<Engine::Component>(this);
    message.amount = amount;
    message.direction = (other.transform().position() - transform().position()).normalized();
    message.damageSource = transform().position();
    d->ApplyDamage(message);
}

void DamageZone::OnTriggerStay(Engine::Collider& other) {
    Damageable* d = other.GetComponent<Damageable>();
    if (!d)
        return;
    DamageMessage message;
    message.damager = Engine::Ref<Engine::Component>(this);
    message.amount = damageAmount;
    message.direction = Engine::Vector3::up();
    message.damageSource = Engine::Vector3::zero();
    message.stopCamera = stopCamera;
    d->ApplyDamage(message);
}

} // namespace Adventure
