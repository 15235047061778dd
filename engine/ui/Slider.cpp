/*
 * Holds a number within a range and lets a pointer position drive it. A press or drag becomes a
 * fraction in FollowPointer, a value in SetNormalizedValue and then reaches Set, the one place
 * that changes m_value. Changes to the range or to whole-number mode send the current value
 * through Set again, so it fits the new rules.
 */
#include "engine/ui/Slider.h"

#include "engine/platform/Log.h"

#include <cmath>

namespace Engine::UI {

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(m_min, m_max, m_value);
}

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) {
        Log::Warning("[UI] Slider " + name() + " refused a non-finite value");
        return;
    }
    SetValue(Mathf::LerpUnclamped(m_min, m_max, Mathf::Clamp01(t)));
}

void Slider::SetRange(float minValue, float maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) {
        Log::Warning("[UI] Slider " + name() + " refused a non-finite range");
        return;
    }
    // Both ends are stored before the value is clamped again, so a listener called from SetValue
    // sees the new range.
    m_min = std::fmin(minValue, maxValue);
    m_max = std::fmax(minValue, maxValue);
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    SetValue(m_value);
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) {
        Log::Warning("[UI] Slider " + name() + " refused a non-finite value");
        return;
    }
    v = Mathf::Clamp(v, m_min, m_max);
    // A range holding no whole number (0.2..0.8) keeps the plain clamped value.
    if (m_wholeNumbers && std::ceil(m_min) <= std::floor(m_max))
        v = Mathf::Clamp(std::round(v), std::ceil(m_min), std::floor(m_max));
    if (v == m_value)
        return;
    // Stored before the event, so a listener reading value() gets the new one.
    m_value = v;
    if (notify)
        onValueChanged.Invoke(v);
}

void Slider::FollowPointer(Vector2 point, const Rect& rect) {
    bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float length = horizontal ? rect.width : rect.height;
    // Written this way round, the test also turns away a NaN length.
    if (!(length > 0))
        return;
    // For a box at x 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 when the direction is
    // RightToLeft.
    float t = horizontal ? (point.x - rect.x) / length : (point.y - rect.y) / length;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(Mathf::Clamp01(t));
}

} // namespace Engine::UI
