#pragma once
// A simulated store for consumable products (coin and spin packs) bought by product name.
//
// Contracts:
// - The store connects a response delay after the services are initialised; IsInitialized()
//   is then true unless the purchase outcome is NotReady.
// - Purchase(productName) always ends in exactly one of the three events, a response delay
//   later (always on a later frame), chosen by the purchase outcome. A purchase that cannot
//   start (store not initialised, no product name, another purchase in progress) fails with a
//   reason: "PurchasingUnavailable", "ProductUnavailable", "ExistingPurchasePending".
// - A deferred purchase ends there; nothing more arrives for it.

#include "engine/scene/Events.h"

#include <string>

namespace Mobile {

class MobileServices;

struct Product {
    std::string name;
};

class Purchasing {
public:
    explicit Purchasing(MobileServices& services) : m_services(services) {}

    bool IsInitialized() const;
    void Purchase(const std::string& productName);
    bool isPurchasing() const { return m_purchasing; }

    Engine::Event<const Product&> onPurchaseCompleted;
    Engine::Event<const Product&, const std::string&> onPurchaseFailed; // product, reason
    Engine::Event<const Product&> onPurchaseDeferred;

    /// From MobileServices::Initialize.
    void Connect();

private:
    void Fail(Product product, std::string reason);

    MobileServices& m_services;
    bool m_connected = false;
    bool m_connecting = false;
    bool m_purchasing = false;
};

} // namespace Mobile
