#pragma once
// A change of an amount of money, handed to listeners of a currency gain. Differences beyond
// the int32 range are pinned to its limits.

#include "core/SaturatingMath.h"

#include <cstdint>

namespace TowerDefense::Economy {

class CurrencyChangeInfo {
public:
    constexpr CurrencyChangeInfo(int32_t previous, int32_t current)
        : m_PreviousCurrency(previous), m_CurrentCurrency(current),
          m_Difference(Core::Utilities::SaturateToInt32(int64_t(current) - previous)),
          m_AbsoluteDifference(Core::Utilities::SaturateToInt32(
              int64_t(current) > previous ? int64_t(current) - previous
                                          : int64_t(previous) - current)) {}

    constexpr int32_t previousCurrency() const { return m_PreviousCurrency; }
    constexpr int32_t currentCurrency() const { return m_CurrentCurrency; }
    /// current − previous.
    constexpr int32_t difference() const { return m_Difference; }
    /// |current − previous|.
    constexpr int32_t absoluteDifference() const { return m_AbsoluteDifference; }

private:
    int32_t m_PreviousCurrency;
    int32_t m_CurrentCurrency;
    int32_t m_Difference;
    int32_t m_AbsoluteDifference;
};

} // namespace TowerDefense::Economy
