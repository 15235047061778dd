/*
 * Registers the chests as data assets and creates the scene objects that carry the purchase,
 * premium and review components. BuildServices registers the chests first; that step takes effect
 * once per process, while the three service objects are made anew on each call. What is registered
 * for a chest is a factory, so a Chest comes into being when the registry runs it, not here.
 */
#include "content/rewards/RewardPages.h"

#include "content/style/MenuStyle.h"

#include "engine/scene/DataAsset.h"
#include "rewards/Chest.h"
#include "rewards/InAppPurchaser.h"
#include "rewards/PremiumFeaturesManager.h"
#include "rewards/Reviews.h"

#include <memory>

namespace Content::RewardContent {

namespace {
struct ChestContent {
    Chest::chestType type;
    std::int32_t price;
    // Becomes three separate coin rewards, in this order: the Wooden chest, priced 500, gets
    // rewards of 100, 150 and 250.
    std::int32_t credits[3];
};

// By chest number, with the names of k_ChestNames.
constexpr ChestContent k_Chests[] = {
    {Chest::chestType::Wooden, 500, {100, 150, 250}},
    {Chest::chestType::Golden, 2000, {400, 600, 1000}},
    {Chest::chestType::Legendary, 5000, {1000, 1500, 2500}},
};

void RegisterChests() {
    // The static's initialiser runs the loop on the first call; later calls find it set and
    // register nothing twice.
    static const bool registered = [] {
        for (size_t i = 0; i < std::size(k_Chests); ++i) {
            const std::string name = k_ChestNames[i];
            const ChestContent content = k_Chests[i];
            const std::int32_t index = std::int32_t(i);
            // The factory holds copies of the name, content and index, since it can run after the
            // loop's locals are gone.
            Engine::DataAssetRegistry::Register(name, [name, content, index] {
                auto chest = std::make_unique<Chest>();
                chest->Type = content.type;
                chest->index = index;
                chest->closedChestImage = "chests/" + name + "-closed";
                chest->openedChestImage = "chests/" + name + "-open";
                chest->priceToPurchaseChest = content.price;
                for (std::int32_t credits : content.credits)
                    chest->rewards.push_back({Content::Menu::k_CoinSprite, credits});
                return chest;
            });
        }
        return true;
    }();
    (void)registered;
}
} // namespace

void BuildServices() {
    RegisterChests();
    auto& purchaser = Engine::CreateObject("InAppPurchaser").AddComponent<InAppPurchaser>();
    // The spin pack's product name carries "Spins": it pays spins, the others coins.
    purchaser.coinPacks = {{"coins_1000", "$0.99", 1000},
                           {"coins_6000", "$4.99", 6000},
                           {"coins_15000", "$9.99", 15000},
                           {"spins_pack_10Spins", "$1.99", 10}};
    Engine::CreateObject("PremiumFeatures").AddComponent<PremiumFeaturesManager>();
    Engine::CreateObject("Reviews").AddComponent<Reviews>();
}

} // namespace Content::RewardContent
