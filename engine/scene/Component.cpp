/*
 * Forwards a component's requests to its owner object and that object's world. Routines and
 * delayed calls are registered under the component's id, which is how StopAllRoutines and the
 * CancelInvoke without arguments find them. Starting work is refused without an owner or world, or
 * once retired; stopping needs just the owner and world, so it still works on a retired component.
 * The name and tag accessors need an owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace Engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    // The flag is stored before the world is told, and is kept even when there is no world to
    // tell.
    m_enabled = enabled;
    if (World* w = m_owner ? m_owner->world() : nullptr; w && !m_retired)
        w->OnComponentEnabledChanged(*this);
}

bool Component::isPendingDestroy() const {
    return m_pendingDestroy || m_retired || (m_owner && m_owner->isPendingDestroy());
}

const std::string& Component::name() const {
    return m_owner->name;
}
const std::string& Component::tag() const {
    return m_owner->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return m_owner->tag == t;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!m_owner || !m_owner->world() || m_retired || !m_owner->activeInHierarchy())
        return {}; // a routine never runs on an inactive or inert object
    return m_owner->world()->routines().Start(id(), std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (m_owner && m_owner->world())
        m_owner->world()->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (m_owner && m_owner->world())
        m_owner->world()->routines().StopOwnedBy(id());
}

DelayedCallId Component::Invoke(std::function<void()> fn, float delay) {
    // Unlike StartRoutine, this does not require an active object, so a call can be scheduled
    // while the object is inactive.
    if (!m_owner || !m_owner->world() || m_retired)
        return {};
    // The final 0 is the repeat rate; InvokeRepeating with a rate of 0 makes this same call.
    return m_owner->world()->routines().Invoke(id(), std::move(fn), delay, 0);
}

DelayedCallId Component::InvokeRepeating(std::function<void()> fn, float delay, float repeatRate) {
    if (!m_owner || !m_owner->world() || m_retired)
        return {};
    return m_owner->world()->routines().Invoke(id(), std::move(fn), delay, repeatRate);
}

void Component::CancelInvoke() {
    if (m_owner && m_owner->world())
        m_owner->world()->routines().CancelInvoke(id());
}

void Component::CancelInvoke(DelayedCallId callId) {
    if (m_owner && m_owner->world())
        m_owner->world()->routines().CancelInvoke(callId);
}

bool Component::IsInvoking() const {
    return m_owner && m_owner->world() && m_owner->world()->routines().IsInvoking(id());
}

std::string Component::ToString() const {
    return (m_owner ? m_owner->name : std::string("?")) + " (" + TypeNameOf(typeid(*this)) + ")";
}

} // namespace Engine
