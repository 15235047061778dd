/*
 * Draws random numbers for the current world from two separate generators, one behind Random and
 * one behind PlatformRandom. The free functions look up the world's RandomState on each call, so
 * they need a bound world. Integer, float and double draws first use up their own script queue,
 * and a scripted value does not advance the generator. The sphere and circle draws are built on
 * the float Range, so they consume scripted floats too.
 */
#include "engine/time/Random.h"

#include "engine/time/TimeServices.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
RandomState& State() {
    return TimeServices::current().random();
}
} // namespace

void RandomGenerator::Seed(uint64_t seed) {
    // SplitMix advances seed by reference, so the two calls give different words.
    uint64_t a = SplitMix(seed), b = SplitMix(seed);
    m_s[0] = uint32_t(a), m_s[1] = uint32_t(a >> 32), m_s[2] = uint32_t(b),
    m_s[3] = uint32_t(b >> 32);
    // An all-zero state would stay zero and yield nothing but zeros.
    if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0)
        m_s[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
    uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 11);
    return result;
}

double RandomGenerator::NextDouble() {
    // One draw fills bits 21 to 52, the other's top 21 bits fill bits 0 to 20.
    uint64_t bits = (uint64_t(NextUInt()) << 21) ^ (uint64_t(NextUInt()) >> 11);
    return double(bits & ((1ull << 53) - 1)) / double(1ull << 53);
}

namespace Random {
void Seed(uint64_t seed) {
    State().global.Seed(seed);
}

int Range(int minInclusive, int maxExclusive) {
    RandomState& s = State();
    // An empty range returns before touching the script queue or the generator.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    if (!s.scriptedInts.empty()) {
        int v = s.scriptedInts.front();
        s.scriptedInts.pop_front();
        return std::clamp(v, minInclusive, maxExclusive - 1);
    }
    // Widened to 64 bits because the full int span overflows int. For Range(-2, 3) the span is 5,
    // and a draw of 7 gives -2 + 2 = 0.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(s.global.NextUInt() % span));
}

float value() {
    RandomState& s = State();
    if (!s.scriptedFloats.empty()) {
        float v = s.scriptedFloats.front();
        s.scriptedFloats.pop_front();
        return std::clamp(v, 0.0f, 1.0f);
    }
    // The divisor rounds to 2^32 as a float, as do the largest draws, so 1.0 can come out.
    return float(s.global.NextUInt()) / 4294967295.0f;
}

float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector3 insideUnitSphere() {
    for (;;) {
        // Points in the cube's corners are redrawn rather than scaled in, which keeps the density
        // even. Each try takes three floats.
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector2 insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f)
            return p;
    }
}

Vector3 onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        // A point too near the centre has no reliable direction to normalize.
        if (p.sqrMagnitude() > 1e-6f)
            return p.normalized();
    }
}

void ScriptInts(std::initializer_list<int> values) {
    State().scriptedInts.insert(State().scriptedInts.end(), values);
}
void ScriptFloats(std::initializer_list<float> values) {
    State().scriptedFloats.insert(State().scriptedFloats.end(), values);
}
} // namespace Random

namespace PlatformRandom {
void Seed(uint64_t seed) {
    State().platform.Seed(seed);
}
double NextDouble() {
    RandomState& s = State();
    if (!s.scriptedDoubles.empty()) {
        double v = s.scriptedDoubles.front();
        s.scriptedDoubles.pop_front();
        // The upper limit is the largest double below 1, so a scripted 1.0 stays inside [0, 1).
        return std::clamp(v, 0.0, std::nextafter(1.0, 0.0));
    }
    return s.platform.NextDouble();
}
void ScriptDoubles(std::initializer_list<double> values) {
    State().scriptedDoubles.insert(State().scriptedDoubles.end(), values);
}
} // namespace PlatformRandom

} // namespace Engine
