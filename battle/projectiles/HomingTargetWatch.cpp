#include "battle/projectiles/HomingTargetWatch.h"

#include "battle/projectiles/LinearProjectile.h"

#include <algorithm>

namespace ActionGameFramework::Projectiles {

HomingTargetWatch& HomingTargetWatch::Of(Health::Targetable& target) {
    auto* watch = target.GetComponent<HomingTargetWatch>();
    if (!watch)
        watch = &target.sceneObject().AddComponent<HomingTargetWatch>();
    watch->Watch(target);
    return *watch;
}

void HomingTargetWatch::Watch(Health::Targetable& target) {
    if (m_Watching)
        return;
    m_Watching = true;
    // Tied to this watch: it ends when the watch (the target's object) is destroyed.
    target.removed.Subscribe(*this, &HomingTargetWatch::OnRemoved);
}

void HomingTargetWatch::Add(HomingLinearProjectile& projectile) {
    if (std::find(m_Homing.begin(), m_Homing.end(), &projectile) == m_Homing.end())
        m_Homing.emplace_back(&projectile);
}

void HomingTargetWatch::Remove(const HomingLinearProjectile& projectile) {
    auto it = std::find_if(m_Homing.begin(), m_Homing.end(),
                           [&](const auto& p) { return p.get() == &projectile; });
    if (it == m_Homing.end())
        return;
    *it = std::move(m_Homing.back());
    m_Homing.pop_back();
}

void HomingTargetWatch::OnRemoved(Core::Health::DamageableBehaviour& removed) {
    // The projectiles told may leave or fire again while being told: tell a copy of the list.
    m_Notifying.swap(m_Homing);
    m_Homing.clear();
    for (const auto& p : m_Notifying)
        if (HomingLinearProjectile* projectile = p.get())
            projectile->OnTargetRemoved(removed);
    m_Notifying.clear();
}

} // namespace ActionGameFramework::Projectiles
