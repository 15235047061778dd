/*
 * Polls for players with an overlap query each frame instead of relying on trigger callbacks.
 * OnEnable restarts the particles and fetches the collider and layer mask that Update needs.
 * Repeated hits are held back by the victim's own invulnerability window.
 */
#include "adventure/GrenadierShield.h"

#include "adventure/Damageable.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <array>

namespace Adventure {

namespace {
// At most 16 colliders are handled per frame.
std::array<Engine::Collider*, 16> s_OverlapCache;
}

void GrenadierShield::OnEnable() {
    if (Engine::ParticleSystem* particles = particleSystem.get()) {
        // Activated first, because an inactive object cannot play its particles.
        particles->sceneObject().SetActive(true);
        particles->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
        particles->Play(true);
    }
    m_Collider = GetComponent<Engine::SphereCollider>();
    m_PlayerMask = Engine::LayerMask::GetMask({"Player"});
}

void GrenadierShield::Update() {
    const Engine::SphereCollider* collider = m_Collider.get();
    if (!collider)
        return;
    const Engine::Vector3 centre = transform().position();
    // The collider only supplies the radius: 2 at a local x scale of 1.5 searches 3 units.
    const int count = Engine::Physics::OverlapSphereNonAlloc(
        centre, collider->radius() * transform().localScale().x, s_OverlapCache,
        int32_t(m_PlayerMask));
    for (int i = 0; i < count; ++i) {
        Engine::Collider* other = s_OverlapCache[i];
        Damageable* d = other ? other->GetComponent<Damageable>() : nullptr;
        if (!d)
            continue;
        DamageMessage message;
        message.damager = Engine::Ref<Engine::Component>(this);
        message.amount = 1;
        // Not normalised, so its length is the distance from the centre.
        message.direction = other->transform().position() - centre;
        message.damageSource = centre;
        message.throwing = true;
        d->ApplyDamage(message);
    }
}

} // namespace Adventure
