/*
 * Cleans and sorts the keys once at construction, so that evaluation can find the surrounding pair
 * by binary search and interpolate between them.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : m_keys(keys) {
    Normalise();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    Normalise();
}

void AnimationCurve::Normalise() {
    std::erase_if(m_keys, [](const Keyframe& k) {
        return !std::isfinite(k.time) || !std::isfinite(k.value);
    });
    // Stable, so keys sharing a time keep their given order and form a step: with (0.5, 1) then
    // (0.5, 3), time 0.5 gives 3.
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty())
        return 0.0f;
    // Also catches NaN, and guarantees a key before the one found below.
    if (!(time > m_keys.front().time))
        return m_keys.front().value;
    if (time >= m_keys.back().time)
        return m_keys.back().value;
    auto after = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *after;
    const Keyframe& a = *(after - 1);
    float span = b.time - a.time;
    return span > 0.0f ? a.value + (b.value - a.value) * ((time - a.time) / span) : b.value;
}

} // namespace Engine
