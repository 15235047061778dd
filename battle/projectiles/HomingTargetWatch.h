#pragma once
// Tells the projectiles homing in on a target when that target is removed. One watch sits on
// each target object, added the first time a projectile homes in on it; it listens to the
// target's removal for as long as it lives, so shots fired again and again at pooled agents
// subscribe to nothing and allocate nothing once the lists have grown.

#include "battle/health/Targetable.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace ActionGameFramework::Projectiles {

class HomingLinearProjectile;

class HomingTargetWatch : public Engine::Component {
public:
    /// The watch of the target's object, added when it has none.
    static HomingTargetWatch& Of(Health::Targetable& target);

    void Add(HomingLinearProjectile& projectile);
    void Remove(const HomingLinearProjectile& projectile);

private:
    void Watch(Health::Targetable& target);
    void OnRemoved(Core::Health::DamageableBehaviour& removed);

    std::vector<Engine::Ref<HomingLinearProjectile>> m_Homing;
    std::vector<Engine::Ref<HomingLinearProjectile>> m_Notifying; // kept for its capacity
    bool m_Watching = false;
};

} // namespace ActionGameFramework::Projectiles
