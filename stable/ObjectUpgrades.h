#pragma once
// The stats and upgrade price of one selectable object, shared by every component that refers
// to it. Nothing of it is stored: it lasts while the asset is loaded and starts again from its
// own values when the game starts anew (only the global stat keys, which no part of the game
// writes, can override the stats).
//
// Contract: an upgrade raises all four stats by 1 and doubles the price, the doubling stopping
// at the largest int32 instead of wrapping into a negative price. FullyUpgraded is set by
// InitalizedStats once any stat equals exactly 10 and is never cleared.

#include "engine/scene/DataAsset.h"

#include <cstdint>

class ObjectUpgrades : public Engine::DataAsset {
public:
    static constexpr float k_FullStat = 10;

    float TopSpeed = 2;
    float Acceleration = 1;
    float Braking = 3;
    float Durability = 4;
    std::int32_t UpgradePrice = 100;
    bool FullyUpgraded = false;

    /// Reads the global stat overrides (the stats' own values as defaults), then checks full.
    void InitalizedStats();
    /// Nothing when fully upgraded.
    void OnUpgrade();
};
