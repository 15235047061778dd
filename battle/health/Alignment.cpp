/*
 * Settles whether one side may harm another by pointer identity, refusing a present provider that
 * is not a SimpleAlignment.
 */
#include "battle/health/Alignment.h"

#include <algorithm>

namespace Core::Health {

bool SimpleAlignment::CanHarm(const IAlignmentProvider* other) const {
    if (!other)
        return true;
    const auto* side = dynamic_cast<const SimpleAlignment*>(other);
    return side && std::find(opponents.begin(), opponents.end(), side) != opponents.end();
}

} // namespace Core::Health
