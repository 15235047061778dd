#pragma once
// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// widget's box. The value is always clamped into the range (and rounded with `wholeNumbers`);
// `onValueChanged` is raised only when the stored value actually changes. Non-finite values
// are refused with a log line. A range given the wrong way round is taken with its ends swapped.

#include "engine/scene/Events.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    Slider() : Selectable(UIKind::Slider) {}

    BoundEvent<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return m_value; }
    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    /// The value as a fraction 0..1 of the range (0 for an empty range).
    float normalizedValue() const;

    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    void SetNormalizedValue(float t);
    /// Changing the range re-clamps the value, which may raise onValueChanged.
    void SetRange(float minValue, float maxValue);
    void SetWholeNumbers(bool whole);

protected:
    void OnPress(Vector2 point, const Rect& rect) override { FollowPointer(point, rect); }
    bool OnDrag(Vector2 point, const Rect& rect) override {
        FollowPointer(point, rect);
        return true;
    }

private:
    void Set(float v, bool notify);
    void FollowPointer(Vector2 point, const Rect& rect);

    float m_min = 0;
    float m_max = 1;
    float m_value = 0;
    bool m_wholeNumbers = false;
};

} // namespace Engine::UI
