#pragma once
// Money sums are done in 64 bits and pinned to the int32 range, so no amount can wrap.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Core::Utilities {

constexpr int32_t SaturateToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace Core::Utilities
