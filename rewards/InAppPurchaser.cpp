#include "rewards/InAppPurchaser.h"

#include "data/GameManager.h"
#include "packages/mobile/MobileServices.h"
#include "rewards/WalletLabels.h"

#include <algorithm>

void InAppPurchaser::OnEnable() {
    // A duplicate waiting for its end-of-frame destruction must not pay a purchase as well.
    if (instance() != this)
        return;
    m_completed = Mobile::MobileServices::instance().purchasing().onPurchaseCompleted.Subscribe(
        *this, &InAppPurchaser::OnPurchaseCompleted);
}

void InAppPurchaser::OnDisable() {
    m_completed.Disconnect();
}

bool InAppPurchaser::Purchase(const std::string& productName) {
    Mobile::MobileServices& services = Mobile::MobileServices::instance();
    if (!services.purchasing().IsInitialized()) {
        services.alerts().ShowAlert("Service Unavailable",
                                    "Please check your internet connection.");
        return false;
    }
    services.purchasing().Purchase(productName);
    return true;
}

void InAppPurchaser::OnPurchaseCompleted(const Mobile::Product& product) {
    onPurchaseComplete.Invoke();
    auto pack = std::find_if(coinPacks.begin(), coinPacks.end(),
                             [&](const CoinPack& p) { return p.productName == product.name; });
    // Other stores of the game (the runner's) sell their own products through the same
    // purchasing service: those are theirs to pay.
    if (pack == coinPacks.end())
        return;
    auto* wallet = TowerDefense::Game::GameManager::instance();
    if (!wallet)
        return;
    if (product.name.find("Spins") != std::string::npos)
        wallet->AddSpinCurrency(pack->coinValue);
    else
        wallet->AddCurrency(pack->coinValue);
    RefreshWalletLabels();
}
