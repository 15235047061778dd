#pragma once
// The shared riding variables of each horse: the stable's upgrades write them, every ride scene
// reads them (the same data assets by name, so they see the same values).

#include "packages/riding/FloatVariable.h"

namespace Content {

/// The four shared variables of horse n (registered on first use).
struct HorseVariables {
    Riding::FloatVariable* speed = nullptr;
    Riding::FloatVariable* speedAnim = nullptr;
    Riding::FloatVariable* stamina = nullptr;
    Riding::FloatVariable* health = nullptr;
};
HorseVariables StableHorseVariables(int n);

} // namespace Content
