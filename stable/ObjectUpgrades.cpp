/*
 * Loads an object's stats from the global keys and applies upgrades to them in memory.
 */
#include "stable/ObjectUpgrades.h"

#include "core/SaturatingMath.h"
#include "data/PreferenceKeys.h"

void ObjectUpgrades::InitalizedStats() {
    TopSpeed = PreferenceKeys::TopSpeed.Get(TopSpeed);
    Acceleration = PreferenceKeys::Acceleration.Get(Acceleration);
    Braking = PreferenceKeys::Braking.Get(Braking);
    Durability = PreferenceKeys::Durability.Get(Durability);
    if (TopSpeed == k_FullStat || Acceleration == k_FullStat || Durability == k_FullStat ||
        Braking == k_FullStat)
        FullyUpgraded = true;
}

void ObjectUpgrades::OnUpgrade() {
    // OnUpgrade does not set this flag itself; InitalizedStats must run after an upgrade for the
    // limit to take hold. Durability, starting at 4, reaches 10 after six upgrades.
    if (FullyUpgraded)
        return;
    TopSpeed += 1;
    Acceleration += 1;
    Braking += 1;
    Durability += 1;
    UpgradePrice = Core::Utilities::SaturateToInt32(std::int64_t{UpgradePrice} * 2);
}
