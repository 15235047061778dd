/*
 * Simulates a store in which connecting, buying and refusing all go through the shared delayed
 * deliveries. Connect must have been answered before a purchase can start, and one flag then
 * limits the store to a single purchase at a time. Refusals use the same delay, so callers hear of
 * them through the failure event rather than a return value.
 */
#include "packages/mobile/Purchasing.h"

#include "packages/mobile/MobileServices.h"

namespace Mobile {

bool Purchasing::IsInitialized() const {
    return m_connected && m_services.settings.purchase != Outcome::NotReady;
}

void Purchasing::Connect() {
    if (m_connected || m_connecting)
        return;
    m_connecting = true;
    m_services.deliveries().Post(m_services.settings.responseSeconds, [this] {
        m_connecting = false;
        m_connected = true;
    });
}

// Leaves m_purchasing alone, so refusing a second purchase does not end the one in progress.
void Purchasing::Fail(Product product, std::string reason) {
    m_services.deliveries().Post(m_services.settings.responseSeconds,
                                 [this, product = std::move(product), reason = std::move(reason)] {
                                     onPurchaseFailed.Raise(product, reason);
                                 });
}

void Purchasing::Purchase(const std::string& productName) {
    Product product{productName};
    if (!IsInitialized())
        return Fail(std::move(product), "PurchasingUnavailable");
    if (productName.empty())
        return Fail(std::move(product), "ProductUnavailable");
    if (m_purchasing)
        return Fail(std::move(product), "ExistingPurchasePending");

    m_purchasing = true;
    // Outcome and reason are fixed at the request; changing the settings during the delay affects
    // only later purchases. NotReady was already refused above.
    const Outcome outcome = m_services.settings.purchase;
    const std::string reason = m_services.settings.purchaseFailureReason;
    m_services.deliveries().Post(m_services.settings.responseSeconds,
                                 [this, product, outcome, reason] {
                                     // Cleared before the event is raised, so a listener can start
                                     // the next purchase from its handler.
                                     m_purchasing = false;
                                     if (outcome == Outcome::Complete)
                                         onPurchaseCompleted.Raise(product);
                                     else if (outcome == Outcome::Defer)
                                         onPurchaseDeferred.Raise(product);
                                     else
                                         onPurchaseFailed.Raise(product, reason);
                                 });
}

} // namespace Mobile
