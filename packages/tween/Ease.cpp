/*
 * Maps progress to an eased amount with one polynomial per curve. The Out halves are written in u,
 * which runs from -1 to 0, so their correction terms vanish at the end and the result lands on 1.
 */
#include "packages/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace Tweening {

namespace {
constexpr float k_C1 = 1.70158f; // the usual "back" overshoot
constexpr float k_C2 = k_C1 * 1.525f;
// One more than k_C1, so InBack ends at k_C3 - k_C1 = 1.
constexpr float k_C3 = k_C1 + 1;

// Four parabolas that meet at 1. For t = 0.5 the second applies: t becomes about -0.045 and the
// result about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float Evaluate(Ease ease, float t) {
    // A non-finite t counts as finished.
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 1.0f;
    float u = t - 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - u * u;
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 + u * u * u;
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 + 4 * u * u * u;
    case Ease::InBack:
        return k_C3 * t * t * t - k_C1 * t * t;
    case Ease::OutBack:
        return 1 + k_C3 * u * u * u + k_C1 * u * u;
    case Ease::InOutBack: {
        float s = 2 * t, v = 2 * t - 2;
        return t < 0.5f ? s * s * ((k_C2 + 1) * s - k_C2) / 2
                        : (v * v * ((k_C2 + 1) * v + k_C2) + 2) / 2;
    }
    case Ease::OutBounce:
        return OutBounce(t);
    }
    return t;
}

} // namespace Tweening
