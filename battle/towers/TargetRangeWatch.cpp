#include "battle/towers/TargetRangeWatch.h"

#include "battle/towers/Targetter.h"

#include <algorithm>

namespace TowerDefense::Targetting {

TargetRangeWatch& TargetRangeWatch::Of(ActionGameFramework::Health::Targetable& target) {
    auto* watch = target.GetComponent<TargetRangeWatch>();
    if (!watch)
        watch = &target.sceneObject().AddComponent<TargetRangeWatch>();
    watch->Watch(target);
    return *watch;
}

void TargetRangeWatch::Watch(ActionGameFramework::Health::Targetable& target) {
    if (m_Watching)
        return;
    m_Watching = true;
    // Room for as many ranges as a target is usually in at once, so they seldom grow.
    m_InRangeOf.reserve(k_UsualRanges);
    m_Notifying.reserve(k_UsualRanges);
    // Tied to this watch: it ends when the watch (the target's object) is destroyed.
    target.removed.Subscribe(*this, &TargetRangeWatch::OnRemoved);
}

void TargetRangeWatch::Add(Targetter& targetter) {
    if (std::find(m_InRangeOf.begin(), m_InRangeOf.end(), &targetter) == m_InRangeOf.end())
        m_InRangeOf.emplace_back(&targetter);
}

void TargetRangeWatch::Remove(const Targetter& targetter) {
    auto it = std::find_if(m_InRangeOf.begin(), m_InRangeOf.end(),
                           [&](const auto& t) { return t.get() == &targetter; });
    if (it != m_InRangeOf.end())
        m_InRangeOf.erase(it); // keeps the order the others are told in
}

void TargetRangeWatch::OnRemoved(Core::Health::DamageableBehaviour& removed) {
    // A removed target leaves every range at once. The targetters told may reach back (a lost
    // target makes towers look again): tell a copy of the list.
    m_Notifying.swap(m_InRangeOf);
    m_InRangeOf.clear();
    for (const auto& t : m_Notifying)
        if (Targetter* targetter = t.get())
            targetter->OnTargetRemoved(removed);
    m_Notifying.clear();
}

} // namespace TowerDefense::Targetting
