#pragma once
// Tells the targetters that have a target in range when that target is removed. One watch sits
// on each target object, added the first time it comes into a range (agents add theirs as they
// are made); it listens to the target's removal for as long as it lives, so targets going in
// and out of ranges again and again subscribe to nothing and allocate nothing once the lists
// have grown.

#include "battle/health/Targetable.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace TowerDefense::Targetting {

class Targetter;

class TargetRangeWatch : public Engine::Component {
public:
    /// The watch of the target's object, added when it has none.
    static TargetRangeWatch& Of(ActionGameFramework::Health::Targetable& target);

    /// Once per targetter, however often it is added.
    void Add(Targetter& targetter);
    void Remove(const Targetter& targetter);

private:
    void Watch(ActionGameFramework::Health::Targetable& target);
    void OnRemoved(Core::Health::DamageableBehaviour& removed);

    static constexpr size_t k_UsualRanges = 16;
    std::vector<Engine::Ref<Targetter>> m_InRangeOf; // in the order the ranges were entered
    std::vector<Engine::Ref<Targetter>> m_Notifying; // kept for its capacity
    bool m_Watching = false;
};

} // namespace TowerDefense::Targetting
