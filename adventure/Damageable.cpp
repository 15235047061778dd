/*
 * Keeps the hit points and decides which hits count. An accepted hit opens the invulnerability
 * window, which Update closes again, and sends its message to the receivers at once. Only the
 * OnDeath event is put off, through a queue that LateUpdate empties.
 */
#include "adventure/Damageable.h"

#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Adventure {

using Engine::Vector3;
using Message::IMessageReceiver;
using Message::MessageType;

void Damageable::Start() {
    ResetDamage();
    m_Collider = GetComponent<Engine::Collider>();
}

void Damageable::ResetDamage() {
    isInvulnerable = false;
    m_timeSinceLastHit = 0;
    m_CurrentHitPoints = maxHitPoints;
    OnResetDamage.Invoke();
}

void Damageable::SetColliderState(bool enabled) {
    if (Engine::Collider* collider = m_Collider.get())
        collider->SetEnabled(enabled);
}

void Damageable::Update() {
    if (!isInvulnerable)
        return;
    m_timeSinceLastHit += Engine::Time::deltaTime();
    // The comparison is strict, so a window of 0 still lasts until the next Update with a positive
    // time step.
    if (m_timeSinceLastHit > invulnerabiltyTime) {
        m_timeSinceLastHit = 0;
        isInvulnerable = false;
        OnBecomeVulnerable.Invoke();
    }
}

void Damageable::LateUpdate() {
    if (m_Schedule.empty())
        return;
    // Swapped out first: an action that schedules another runs it next frame.
    std::swap(m_Running, m_Schedule);
    for (const auto& action : m_Running)
        action();
    // Leaves m_Running empty, so the next swap hands m_Schedule an empty list.
    m_Running.clear();
}

bool Damageable::InsideHitArc(Vector3 damageSource) const {
    const Engine::Transform& t = transform();
    const Vector3 up = t.up();
    const Vector3 centre = Engine::Quaternion::AngleAxis(hitForwardRotation, up) * t.forward();
    // Height along the up axis is dropped, so only the bearing of the source counts.
    const Vector3 toAttacker = Vector3::ProjectOnPlane(damageSource - t.position(), up);
    // Half the width lies on each side: a hitAngle of 90 accepts up to 45 degrees either way, and
    // 360 accepts every bearing.
    return Vector3::Angle(centre, toAttacker) <= hitAngle * 0.5f;
}

void Damageable::ApplyDamage(const DamageMessage& data) {
    if (m_CurrentHitPoints <= 0)
        return;
    if (isInvulnerable) {
        OnHitWhileInvulnerable.Invoke();
        return;
    }
    if (!InsideHitArc(data.damageSource))
        return;

    // Set before any event or receiver runs, so a hit dealt from inside one of them is not counted
    // again.
    isInvulnerable = true;
    m_CurrentHitPoints -= data.amount;
    const bool dead = m_CurrentHitPoints <= 0;
    // Death is queued, so receivers get DEAD before OnDeath fires. The Ref lets the queued action
    // do nothing if the damageable has gone by then.
    if (dead)
        m_Schedule.emplace_back([self = Engine::Ref<Damageable>(this)] {
            if (Damageable* d = self.get())
                d->OnDeath.Invoke();
        });
    else
        OnReceiveDamage.Invoke();

    const MessageType type = dead ? MessageType::DEAD : MessageType::DAMAGED;
    const std::vector<Engine::Ref<Engine::Component>> snapshot = m_Receivers;
    // A Ref that yields null casts to null and is skipped.
    for (const auto& ref : snapshot)
        if (auto* receiver = dynamic_cast<IMessageReceiver*>(ref.get()))
            receiver->OnReceiveMessage(type, *this, data);
}

void Damageable::AddReceiver(Engine::Component& receiver) {
    if (!dynamic_cast<IMessageReceiver*>(&receiver)) {
        Engine::Log::Warning("[ADVENTURE] " + receiver.ToString() +
                             " cannot receive damage messages");
        return;
    }
    const Engine::Ref<Engine::Component> ref(&receiver);
    if (std::find(m_Receivers.begin(), m_Receivers.end(), ref) == m_Receivers.end())
        m_Receivers.push_back(ref);
}

void Damageable::RemoveReceiver(Engine::Component& receiver) {
    std::erase(m_Receivers, Engine::Ref<Engine::Component>(&receiver));
}

} // namespace Adventure
