#pragma once
// A float curve over a clip: keys (time, value) joined by straight lines and held flat before
// the first and after the last key. Times are the clip's normalised time (0 = start, 1 = end).

#include <initializer_list>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys may come in any order; they are sorted by time. Non-finite keys are dropped.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// Value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return m_keys; }

private:
    void Normalise();
    std::vector<Keyframe> m_keys;
};

} // namespace Engine
