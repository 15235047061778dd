#pragma once
// A chest on sale: its price in coins, its pictures shut and open, and the rewards it pays out
// one claim at a time. Its display name is the asset's name ("Wooden").

#include "engine/scene/DataAsset.h"

#include <cstdint>
#include <string>
#include <vector>

struct reward {
    std::string rewardNameString; // picture shown beside the counter
    std::int32_t rewardCredits = 0;
};

class Chest : public Engine::DataAsset {
public:
    enum class chestType { Legendary = 0, Epic = 1, Golden = 2, Sliver = 3, Wooden = 4 };

    /// Only the first three rewards pay coins; later ones are shown and counted.
    static constexpr std::size_t k_PaidRewards = 3;

    chestType Type = chestType::Wooden;
    std::string closedChestImage;
    std::string openedChestImage;
    std::int32_t priceToPurchaseChest = 0;
    std::vector<reward> rewards;

    std::int32_t index = 0; // not read by the game

    const std::string& displayName() const { return assetName(); }
};
