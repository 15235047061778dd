#pragma once
// A clip without meshes: what the game needs of an animation when nothing is drawn from it.
// It has a length, a loop flag, a constant root motion (local velocity and yaw rate), float
// curves that drive animator parameters, and events at normalised times.
//
// Contract: clips are built once (usually as content) and shared through
// std::shared_ptr<const AnimationClip>; they must not change once a controller or a legacy
// animation uses them.

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Engine {

struct ClipCurve {
    std::string parameterName;
    int parameterHash = 0;
    AnimationCurve curve; ///< keyed on the clip's normalised time
};

/// Root displacement of one stretch of a clip, in the root's frame at the start of the stretch.
struct RootMotionDelta {
    Vector3 position;
    float yawDegrees = 0;
};

class AnimationClip {
public:
    /// Lengths below 1 ms (or not finite) become 1 ms, so normalised time stays finite.
    explicit AnimationClip(std::string name, float lengthSeconds = 1.0f, bool loop = false);

    AnimationClip& SetRootMotion(Vector3 localVelocity, float yawDegreesPerSecond);
    /// Events are kept in time order; times are clamped to 0..1.
    AnimationClip& AddEvent(AnimationEvent event);
    AnimationClip& AddEvent(float normalizedTime, std::string functionName, int intParameter = 0);
    AnimationClip& AddCurve(std::string parameterName, AnimationCurve curve);

    const std::string& name() const { return m_name; }
    float length() const { return m_length; }
    bool isLooping() const { return m_loop; }
    Vector3 rootVelocity() const { return m_rootVelocity; }
    float rootYawRate() const { return m_rootYawRate; }
    const std::vector<AnimationEvent>& events() const { return m_events; }
    const std::vector<ClipCurve>& curves() const { return m_curves; }
    /// Index into curves() of the curve driving `parameterHash`, or -1.
    int FindCurve(int parameterHash) const;

    /// Time within one cycle for a state's unbounded normalised time: the fractional part on a
    /// looping clip, clamped to 0..1 otherwise.
    float CycleTime(double normalizedTime) const;

    /// Root motion over the normalised interval [from, to) of a state playing this clip, integrated
    /// exactly for a constant velocity turning at a constant yaw rate. A clip that does not loop
    /// moves only within its first cycle.
    RootMotionDelta SampleRootMotion(double from, double to) const;

    /// Calls sink(event, crossingTime) for every event whose time falls in [from, to), in time
    /// order; a looping clip repeats its events each cycle. At most k_MaxEventCycles cycles are
    /// delivered in one call (the last ones), so a huge step cannot stall the frame.
    template <class Sink> void ForEachEventCrossed(double from, double to, Sink&& sink) const;

    static constexpr int k_MaxEventCycles = 16;

private:
    std::string m_name;
    float m_length;
    bool m_loop;
    Vector3 m_rootVelocity;
    float m_rootYawRate = 0;
    std::vector<AnimationEvent> m_events;
    std::vector<ClipCurve> m_curves;
};

template <class Sink>
void AnimationClip::ForEachEventCrossed(double from, double to, Sink&& sink) const {
    if (m_events.empty() || !(to > from))
        return;
    if (!m_loop) {
        for (const AnimationEvent& e : m_events)
            if (e.normalizedTime >= from && e.normalizedTime < to)
                sink(e, static_cast<double>(e.normalizedTime));
        return;
    }
    double firstCycle = std::floor(from) - 1.0; // an event at 1.0 of the cycle before `from`
    double lastCycle = std::floor(to);
    if (lastCycle - firstCycle > k_MaxEventCycles)
        firstCycle = lastCycle - k_MaxEventCycles;
    for (double cycle = firstCycle; cycle <= lastCycle; cycle += 1.0)
        for (const AnimationEvent& e : m_events) {
            double at = cycle + e.normalizedTime;
            if (at >= from && at < to)
                sink(e, at);
        }
}

} // namespace Engine
