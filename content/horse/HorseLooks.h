#pragma once
// How the twelve horses and six riders look: coat, mane, markings and build per horse, shirt
// per rider. Shared by the stable's stage and every ride scene, so the horse bought is the
// horse ridden.

#include "engine/math/Color.h"

namespace Content::Horse {

inline constexpr int k_HorseCount = 12;
inline constexpr int k_RiderCount = 6;

enum class Face { Plain, Star, Blaze };

struct HorseLook {
    const char* coatName;
    const char* defaultName;
    Engine::Color coat;
    Engine::Color mane;
    Face face;
    /// White lower legs: a bit per leg, front left, front right, hind left, hind right.
    int socks;
    /// Spotted flanks (a pinto).
    bool spots;
    /// Width of the body (stocky above 1) and height of the horse.
    float girth;
    float height;
};

struct RiderLook {
    const char* title;
    Engine::Color shirt;
    Engine::Color trousers;
    Engine::Color helmet;
};

/// Horse n (taken modulo the count).
const HorseLook& HorseLookOf(int n);
const RiderLook& RiderLookOf(int r);

} // namespace Content::Horse
