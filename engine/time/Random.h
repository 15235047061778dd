#pragma once
// Random numbers. The engine's global generator is seedable and, for tests, scriptable: queued
// values are handed out before any drawn one. PlatformRandom stands for the platform's own
// default generator (a double in [0, 1)), seeded apart from the global one.

#include "engine/math/Vector.h"

#include <cstdint>
#include <deque>

namespace Engine {

/// xoshiro128** core: the same sequence on every machine for the same seed.
class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextUInt();
    /// Uniform in [0, 1).
    double NextDouble();

private:
    uint32_t m_s[4] = {};
};

namespace Random {
void Seed(uint64_t seed);
/// Uniform integer in [minInclusive, maxExclusive); returns min when max <= min.
int Range(int minInclusive, int maxExclusive);
/// Uniform float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
/// Uniform float in [0, 1].
float value();
Vector3 insideUnitSphere();
Vector2 insideUnitCircle();
Vector3 onUnitSphere();

/// Tests: the next integer draws return these values in order (each clamped to its range).
void ScriptInts(std::initializer_list<int> values);
/// Tests: the next float draws (value, Range(float)) return these values in order.
void ScriptFloats(std::initializer_list<float> values);
} // namespace Random

namespace PlatformRandom {
void Seed(uint64_t seed);
/// Uniform in [0, 1).
double NextDouble();
void ScriptDoubles(std::initializer_list<double> values);
} // namespace PlatformRandom

/// The generators of one world.
struct RandomState {
    RandomGenerator global{1};
    RandomGenerator platform{0x9E3779B97F4A7C15ull};
    std::deque<int> scriptedInts;
    std::deque<float> scriptedFloats;
    std::deque<double> scriptedDoubles;
};

} // namespace Engine
