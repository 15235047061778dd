/*
 * Finds stats by name with a linear search, the first match winning when names repeat, and fills
 * in starting values on creation.
 */
#include "packages/riding/HorseStats.h"

namespace Riding {

Stat* HorseStats::GetStat(std::string_view name) {
    for (Stat& stat : stats)
        if (stat.name == name)
            return &stat;
    return nullptr;
}

const Stat* HorseStats::GetStat(std::string_view name) const {
    for (const Stat& stat : stats)
        if (stat.name == name)
            return &stat;
    return nullptr;
}

float HorseStats::GetValue(std::string_view name, float fallback) const {
    const Stat* stat = GetStat(name);
    return stat ? stat->value : fallback;
}

void HorseStats::OnCreate() {
    // Stats without a source keep the value they already have.
    for (Stat& stat : stats)
        if (stat.source)
            stat.value = stat.source->value();
}

} // namespace Riding
