#pragma once
// The riding package's stats holder of a horse: named float stats ("Health", ...) that care and
// riding components read and change. A stat may take its starting value from a shared float
// variable (the horse's health value set by the stable) when the holder is created.
//
// Contract: GetStat gives null for a name the holder does not have. A Stat pointer stays valid
// while the holder lives and its list is not resized; keep the holder (as a Ref), not the stat.

#include "engine/scene/Component.h"
#include "packages/riding/FloatVariable.h"

#include <string>
#include <string_view>
#include <vector>

namespace Riding {

struct Stat {
    std::string name;
    float value = 0;
    /// When set, the value is copied from this variable as the holder is created.
    FloatVariable* source = nullptr;
};

class HorseStats : public Engine::Component {
public:
    /// Scene data.
    std::vector<Stat> stats;

    Stat* GetStat(std::string_view name);
    const Stat* GetStat(std::string_view name) const;
    /// The stat's value, or `fallback` when the holder has no such stat.
    float GetValue(std::string_view name, float fallback = 0) const;

protected:
    void OnCreate() override;
};

} // namespace Riding
