/*
 * Runs the shop page and the pending screen that covers it during a purchase. Purchase puts the
 * screen up and hands the product to the InAppPurchaser; the store's answer comes back later
 * through the events subscribed in OnEnable, which take the screen down. Showing and hiding the
 * page itself is separate from that cycle.
 */
#include "rewards/ShowShopMenu.h"

#include "data/GameManager.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "packages/mobile/MobileServices.h"
#include "rewards/InAppPurchaser.h"

// None of the three handlers looks at the product, so the outcome of a purchase started elsewhere
// hides the screen as well.
void ShowShopMenu::OnEnable() {
    Mobile::Purchasing& store = Mobile::MobileServices::instance().purchasing();
    m_completed = store.onPurchaseCompleted.Subscribe(
        *this, [this](const Mobile::Product&) { SetPendingShown(false); });
    m_failed = store.onPurchaseFailed.Subscribe(
        *this, [this](const Mobile::Product&, const std::string&) { SetPendingShown(false); });
    m_deferred = store.onPurchaseDeferred.Subscribe(
        *this, [this](const Mobile::Product&) { SetPendingShown(false); });
}

void ShowShopMenu::OnDisable() {
    m_completed.Disconnect();
    m_failed.Disconnect();
    m_deferred.Disconnect();
}

void ShowShopMenu::Purchase(const std::string& Product) {
    InAppPurchaser* purchaser = InAppPurchaser::Instance();
    if (!purchaser) {
        Engine::Log::Error("[STORE] No in-app purchaser: " + Product + " cannot be bought");
        return;
    }
    // Shown first, so even the quickest answer finds it up and hides it; taken down again
    // when the purchase never started (only the alert shows then).
    const bool ready = Mobile::MobileServices::instance().purchasing().IsInitialized();
    // When the store is not initialized the screen stays down, but the purchaser is still called,
    // since it is the one that tells the player.
    if (ready)
        SetPendingShown(true);
    if (!purchaser->Purchase(Product))
        SetPendingShown(false);
}

void ShowShopMenu::Show() {
    SetTrigger("ShowMenu");
    if (canvas)
        canvas->SetEnabled(true);
    else
        sceneObject().SetActive(true);
    UpdateCurrencyTexts();
}

void ShowShopMenu::Hide() {
    SetTrigger("HideMenu");
    if (canvas)
        canvas->SetEnabled(false);
    else
        sceneObject().SetActive(false);
}

// Without a label or a game manager the old text stays as it is.
void ShowShopMenu::UpdateCurrencyTexts() {
    auto* wallet = TowerDefense::Game::GameManager::instance();
    if (currencyText && wallet)
        currencyText->text = std::to_string(wallet->GetCurrency());
}

void ShowShopMenu::SetPendingShown(bool shown) {
    if (loadingInappPurchaseScreen)
        loadingInappPurchaseScreen->SetActive(shown);
}

void ShowShopMenu::SetTrigger(const char* trigger) {
    if (animator)
        animator->SetTrigger(trigger);
}
