#pragma once
// An in-level amount of money with a change notification (owned by a level manager; not the
// persistent wallet). Every change goes through ChangeCurrency, which ignores changes of 0,
// keeps the amount inside the int32 range and raises currencyChanged when the amount moved.

#include "engine/scene/Events.h"

#include <cstdint>

namespace Core::Economy {

class Currency {
public:
    explicit Currency(int32_t startingCurrency);
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;

    int32_t currentCurrency() const { return m_CurrentCurrency; }

    /// Raised after every effective change of the amount.
    Engine::Event<> currencyChanged;

    void AddCurrency(int32_t increment) { ChangeCurrency(increment); }
    /// Spends cost when the amount covers it; false (and nothing changes) otherwise.
    bool TryPurchase(int32_t cost);
    bool CanAfford(int32_t cost) const { return m_CurrentCurrency >= cost; }

protected:
    /// The one place where the amount changes; the result is pinned to the int32 range.
    void ChangeCurrency(int64_t increment);

private:
    int32_t m_CurrentCurrency = 0;
};

} // namespace Core::Economy
