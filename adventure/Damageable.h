#pragma once
// Hit points with a hit arc and an invulnerability window. ApplyDamage accepts a hit when the
// damageable is alive, not invulnerable and the attacker stands inside the arc; it then
// becomes invulnerable for `invulnerabiltyTime`, raises OnReceiveDamage (or queues OnDeath for
// the late-frame pass) and tells every receiver, in list order.
//
// Receivers: components implementing Message::IMessageReceiver. A scene may list them and they
// may add themselves when enabled; each is kept once, and a notification walks a snapshot, so
// a receiver that changes the list during a call changes the next notification only.

#include "adventure/Message.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace Adventure {

class Damageable : public Engine::Component {
public:
    int maxHitPoints = 3;
    float invulnerabiltyTime = 0;
    /// Width in degrees of the arc, centred on the rotated forward, from which hits count.
    float hitAngle = 360;
    /// Rotation in degrees of the arc's centre about the object's up axis.
    float hitForwardRotation = 360;
    bool isInvulnerable = false;

    Engine::BoundEvent<> OnDeath, OnReceiveDamage, OnHitWhileInvulnerable, OnBecomeVulnerable,
        OnResetDamage;

    int currentHitPoints() const { return m_CurrentHitPoints; }

    void ApplyDamage(const DamageMessage& data);
    void ResetDamage();
    /// Enables or disables the collider of this object (scene events bind to it).
    void SetColliderState(bool enabled);

    /// Adds a receiver once; a component that does not implement IMessageReceiver is refused.
    void AddReceiver(Engine::Component& receiver);
    void RemoveReceiver(Engine::Component& receiver);
    int receiverCount() const { return int(m_Receivers.size()); }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool InsideHitArc(Engine::Vector3 damageSource) const;

    int m_CurrentHitPoints = 0;
    float m_timeSinceLastHit = 0;
    Engine::Ref<Engine::Collider> m_Collider;
    std::vector<Engine::Ref<Engine::Component>> m_Receivers;
    std::vector<std::function<void()>> m_Schedule, m_Running;
};

} // namespace Adventure
