#include "engine/scene/MovedTransforms.h"

#include "engine/scene/Transform.h"

namespace Engine {

void MovedTransforms::Watch(Transform& t) {
    ++t.m_watches;
    t.AddWatchesBelow(1);
}

void MovedTransforms::Unwatch(Transform& t) {
    if (t.m_watches == 0)
        return;
    --t.m_watches;
    t.AddWatchesBelow(-1);
}

bool MovedTransforms::isWatched(const Transform& t) const {
    return t.m_watches > 0;
}

// A transform's slot indexes the list it is in; which one is told by what the slot holds, as a
// transform is never in both.
void MovedTransforms::List(Transform& t) {
    if (const uint32_t slot = t.m_feedSlot; slot != Transform::k_NotListed) {
        if (slot < m_listed.size() && m_listed[slot] == &t)
            return;
        if (slot < m_drainList.size() && m_drainList[slot] == &t)
            m_drainList[slot] = nullptr; // moved while waiting in a drain: handed out next time
    }
    t.m_feedSlot = uint32_t(m_listed.size());
    m_listed.push_back(&t);
}

void MovedTransforms::Forget(Transform& t) {
    const uint32_t slot = t.m_feedSlot;
    if (slot == Transform::k_NotListed)
        return;
    t.m_feedSlot = Transform::k_NotListed;
    if (slot < m_listed.size() && m_listed[slot] == &t) {
        m_listed[slot] = nullptr;
        ++m_forgotten;
    } else if (slot < m_drainList.size() && m_drainList[slot] == &t) {
        m_drainList[slot] = nullptr;
    }
}

void MovedTransforms::BeginDrain() {
    m_draining = true;
    m_drainList.swap(m_listed); // m_listed takes the empty buffer, capacity kept
    m_forgotten = 0;
    ++m_epoch;
}

Transform* MovedTransforms::TakeDrained(size_t index) {
    Transform* t = m_drainList[index];
    if (t)
        t->m_feedSlot = Transform::k_NotListed;
    return t;
}

void MovedTransforms::EndDrain(size_t next) {
    for (size_t i = next; i < m_drainList.size(); ++i)
        if (Transform* t = m_drainList[i]) {
            m_drainList[i] = nullptr;
            List(*t);
        }
    m_drainList.clear();
    m_draining = false;
}

} // namespace Engine
