#pragma once
// The store of coin and spin packs: buys products by name through the mobile services and pays
// each completed purchase into the wallet. One instance lives across scene loads.
//
// Contract:
// - A second InAppPurchaser destroys its own object (at the end of the frame) and never
//   listens, so a purchase is paid once.
// - Purchase(name) starts the purchase when the store is ready and answers true; otherwise it
//   shows the "Service Unavailable" alert and answers false.
// - A completed purchase raises onPurchaseComplete, then pays the first pack of that product
//   name: a product whose name contains "Spins" pays its value as spins only, any other as
//   coins. A product in no pack (another store's) pays nothing here, silently. The balances
//   are rewritten after a payout.

#include "core/PersistentSingleton.h"
#include "engine/scene/Events.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Mobile {
struct Product;
}

class InAppPurchaser : public Core::Utilities::PersistentSingleton<InAppPurchaser> {
public:
    struct CoinPack {
        std::string productName;    // the store product's name
        std::string priceString;    // the price as shown
        std::int32_t coinValue = 0; // coins, or spins for a "Spins" product
    };

    static InAppPurchaser* Instance() { return instance(); }

    // Scene data.
    Engine::BoundEvent<> onPurchaseComplete;
    std::vector<CoinPack> coinPacks;

    bool Purchase(const std::string& productName);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPurchaseCompleted(const Mobile::Product& product);

    Engine::Event<const Mobile::Product&>::Connection m_completed;
};
