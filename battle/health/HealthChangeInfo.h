#pragma once
// Records handed to health listeners: one change of health, and a hit at a point.

#include "engine/math/Vector.h"

#include <cmath>

namespace Core::Health {

class Damageable;
class IAlignmentProvider;

struct HealthChangeInfo {
    Damageable* damageable = nullptr;
    float oldHealth = 0;
    float newHealth = 0;
    const IAlignmentProvider* damageAlignment = nullptr; // none for heals and plain sets

    float healthDifference() const { return newHealth - oldHealth; }
    float absHealthDifference() const { return std::fabs(healthDifference()); }
};

struct HitInfo {
    HealthChangeInfo healthChangeInfo;
    Engine::Vector3 damagePoint;
};

} // namespace Core::Health
