/*
 * Sells coin packs one at a time and reports the outcome in a status label. Buy records the
 * product's name in m_pending and calls the store; the completed, failed and deferred handlers
 * each act only on that product and then clear it, which lets the next purchase begin. Update
 * keeps the coin label level with the wallet.
 */
#include "content/runner/RunnerStorePage.h"

#include "packages/mobile/MobileServices.h"
#include "runner/CoinManager.h"

namespace Content::Runner {

void StorePage::OnEnable() {
    Mobile::Purchasing& store = Mobile::MobileServices::instance().purchasing();
    m_Completed = store.onPurchaseCompleted.Subscribe([this](const Mobile::Product& product) {
        const Pack* pack = Pending(product);
        if (!pack)
            return;
        // Cleared before paying, so a repeated answer finds nothing pending and adds no coins. The
        // pack pointer stays good, as it points into packs and not at this string.
        m_pending.clear();
        if (::Runner::CoinManager* wallet = ::Runner::CoinManager::Instance())
            wallet->AddCoins(pack->coins);
        SetStatus("+" + std::to_string(pack->coins) + " coins. Thank you!");
    });
    m_Failed = store.onPurchaseFailed.Subscribe(
        [this](const Mobile::Product& product, const std::string& reason) {
            if (!Pending(product))
                return;
            m_pending.clear();
            SetStatus("Purchase failed: " + reason);
        });
    m_Deferred = store.onPurchaseDeferred.Subscribe([this](const Mobile::Product& product) {
        if (!Pending(product))
            return;
        m_pending.clear();
        SetStatus("Waiting for approval");
    });
}

void StorePage::OnDisable() {
    m_Completed.Reset();
    m_Failed.Reset();
    m_Deferred.Reset();
}

void StorePage::Update() {
    const ::Runner::CoinManager* wallet = ::Runner::CoinManager::Instance();
    const std::string coins = std::to_string(wallet ? wallet->Coins() : 0);
    if (Engine::UI::Label* label = coinsText.get(); label && label->text != coins)
        label->text = coins;
}

// Returns the pack being bought, or null when the answer concerns another product or nothing is
// pending. If two packs share a product name, the first one counts.
const StorePage::Pack* StorePage::Pending(const Mobile::Product& product) const {
    if (m_pending.empty() || product.name != m_pending)
        return nullptr;
    for (const Pack& pack : packs)
        if (pack.product == product.name)
            return &pack;
    return nullptr;
}

void StorePage::SetStatus(const std::string& text) {
    if (Engine::UI::Label* label = status.get())
        label->text = text;
}

void StorePage::Buy(std::size_t index) {
    if (index >= packs.size() || !m_pending.empty())
        return;
    // Set before the store is called, because the handlers match answers against it, even one that
    // arrives during the call.
    m_pending = packs[index].product;
    SetStatus("Buying " + packs[index].caption + "...");
    Mobile::MobileServices::instance().purchasing().Purchase(m_pending);
}

} // namespace Content::Runner
