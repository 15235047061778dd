/*
 * Keeps a duplicate-free list of the targetables inside a trigger and tells them when they come
 * and go. Callers run Clean first, walk a Snapshot, and test each entry with Usable just before
 * using it, since an earlier entry's reaction may have changed a later one.
 */
#include "missions/TargetsInReach.h"

#include "engine/physics/Collider.h"

#include <algorithm>

void TargetsInReach::Enter(Engine::Collider& other) {
    auto* target = other.GetComponent<Quests::Targetable>();
    if (!target)
        return;
    const Engine::Ref<Quests::Targetable> ref(target);
    if (std::find(m_targets.begin(), m_targets.end(), ref) != m_targets.end())
        return;
    // The list is updated before Target() is called, so code that it triggers already finds the
    // entry.
    m_targets.push_back(ref);
    target->Target();
}

void TargetsInReach::Exit(Engine::Collider& other) {
    auto* target = other.GetComponent<Quests::Targetable>();
    if (!target)
        return;
    const auto it =
        std::find(m_targets.begin(), m_targets.end(), Engine::Ref<Quests::Targetable>(target));
    // A target that Clean has already dropped is not in the list, so leaving the trigger does not
    // untarget it.
    if (it == m_targets.end())
        return;
    m_targets.erase(it);
    target->Untarget();
}

bool TargetsInReach::Usable(const Engine::Ref<Quests::Targetable>& target) {
    const Quests::Targetable* t = target.get();
    // A reference can still give an object that is waiting to be destroyed, so that state is
    // tested besides null.
    return t && !t->isPendingDestroy() && t->sceneObject().activeInHierarchy();
}

void TargetsInReach::Clean() {
    std::erase_if(m_targets, [](const auto& t) { return !Usable(t); });
}
