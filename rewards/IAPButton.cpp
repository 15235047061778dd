/*
 * Makes a purchase button usable once the store is initialised, and passes purchases on to the
 * InAppPurchaser.
 */
#include "rewards/IAPButton.h"

#include "engine/platform/Log.h"
#include "packages/mobile/MobileServices.h"
#include "rewards/InAppPurchaser.h"

void IAPButton::OnEnable() {
    StartRoutine(WaitForStore());
}

Engine::Routine IAPButton::WaitForStore() {
    // The check comes before the wait, so a store that is already initialised enables the button
    // without a second's delay.
    while (!Mobile::MobileServices::instance().purchasing().IsInitialized())
        co_await Engine::WaitForSeconds(1);
    if (rewardButton)
        rewardButton->interactable = true;
}

void IAPButton::Purchase(const std::string& productName) {
    if (InAppPurchaser* purchaser = InAppPurchaser::Instance())
        purchaser->Purchase(productName);
    else
        Engine::Log::Error("[STORE] No in-app purchaser: " + productName + " cannot be bought");
}
