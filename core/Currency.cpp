#include "core/Currency.h"

#include "core/SaturatingMath.h"

#include <algorithm>

namespace Core::Economy {

Currency::Currency(int32_t startingCurrency) {
    ChangeCurrency(startingCurrency);
}

bool Currency::TryPurchase(int32_t cost) {
    if (m_CurrentCurrency < cost)
        return false;
    ChangeCurrency(-int64_t(cost));
    return true;
}

void Currency::ChangeCurrency(int64_t increment) {
    if (increment == 0)
        return;
    // Any increment beyond ±2^33 lands on a limit anyway; clamping it keeps the sum exact.
    constexpr int64_t k_Reach = int64_t(1) << 33;
    increment = std::clamp(increment, -k_Reach, k_Reach);
    int32_t next = Utilities::SaturateToInt32(m_CurrentCurrency + increment);
    if (next == m_CurrentCurrency)
        return; // pinned at a limit: nothing changed, nothing to tell
    m_CurrentCurrency = next;
    if (currencyChanged.hasListeners())
        currencyChanged.Raise();
}

} // namespace Core::Economy
