/*
 * Builds clips through chainable setters and answers questions about their normalised time.
 * Numbers for root motion and event times are made finite on the way in, so sampling does not
 * check them again. Events are kept sorted, which lets the crossing loop in the header deliver
 * them in time order.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace Engine {

namespace {
constexpr float k_MinLength = 0.001f;

float SanitiseLength(float length) {
    return std::isfinite(length) && length > k_MinLength ? length : k_MinLength;
}

float FiniteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
} // namespace

AnimationClip::AnimationClip(std::string name, float lengthSeconds, bool loop)
    : m_name(std::move(name)), m_length(SanitiseLength(lengthSeconds)), m_loop(loop) {}

AnimationClip& AnimationClip::SetRootMotion(Vector3 localVelocity, float yawDegreesPerSecond) {
    m_rootVelocity = {FiniteOr(localVelocity.x, 0), FiniteOr(localVelocity.y, 0),
                      FiniteOr(localVelocity.z, 0)};
    m_rootYawRate = FiniteOr(yawDegreesPerSecond, 0);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    event.normalizedTime = Mathf::Clamp01(FiniteOr(event.normalizedTime, 0));
    event.functionHash = StringToHash(event.functionName);
    // upper_bound inserts after events of equal time, so those keep the order in which they were
    // added.
    auto at =
        std::upper_bound(m_events.begin(), m_events.end(), event.normalizedTime,
                         [](float t, const AnimationEvent& e) { return t < e.normalizedTime; });
    m_events.insert(at, std::move(event));
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float normalizedTime, std::string functionName,
                                       int intParameter) {
    AnimationEvent event;
    event.normalizedTime = normalizedTime;
    event.functionName = std::move(functionName);
    event.intParameter = intParameter;
    return AddEvent(std::move(event));
}

AnimationClip& AnimationClip::AddCurve(std::string parameterName, AnimationCurve curve) {
    int hash = StringToHash(parameterName);
    // Parameters are matched by hash; adding a second curve for the same one replaces the first,
    // so FindCurve has one answer.
    int existing = FindCurve(hash);
    if (existing >= 0) {
        m_curves[static_cast<size_t>(existing)].curve = std::move(curve);
        return *this;
    }
    m_curves.push_back({std::move(parameterName), hash, std::move(curve)});
    return *this;
}

int AnimationClip::FindCurve(int parameterHash) const {
    for (size_t i = 0; i < m_curves.size(); ++i)
        if (m_curves[i].parameterHash == parameterHash)
            return static_cast<int>(i);
    return -1;
}

float AnimationClip::CycleTime(double normalizedTime) const {
    if (!m_loop)
        return Mathf::Clamp01(static_cast<float>(normalizedTime));
    // floor rather than truncation keeps negative times in the cycle: 2.25 gives 0.25 and -0.25
    // gives 0.75. A whole number gives 0, the start of the next cycle.
    double fraction = normalizedTime - std::floor(normalizedTime);
    return static_cast<float>(fraction);
}

RootMotionDelta AnimationClip::SampleRootMotion(double from, double to) const {
    if (!(to > from))
        return {};
    // Time outside the single cycle adds no motion: 0.8 to 1.3 on a 2 s clip counts as 0.8 to 1.0,
    // or 0.4 s. Past the end both limits become 1 and the delta is zero.
    if (!m_loop) {
        from = std::clamp(from, 0.0, 1.0);
        to = std::clamp(to, 0.0, 1.0);
    }
    double seconds = (to - from) * m_length;
    double yawRate = static_cast<double>(m_rootYawRate) * Mathf::Deg2Rad;
    double turned = yawRate * seconds;
    // Integral of the velocity rotated by yawRate * t over [0, seconds]; a yaw of a turns +Z
    // into (sin a, 0, cos a), so x' = x cos a + z sin a and z' = z cos a - x sin a.
    double along;  // integral of cos
    double across; // integral of sin
    // Near zero turn the closed form would divide by a vanishing yaw rate, so the first terms of
    // the sine and cosine series stand in for it.
    if (std::fabs(turned) < 1e-4) {
        along = seconds - yawRate * yawRate * seconds * seconds * seconds / 6.0;
        across = yawRate * seconds * seconds / 2.0;
    } else {
        along = std::sin(turned) / yawRate;
        across = (1.0 - std::cos(turned)) / yawRate;
    }
    // With velocity (0, 0, 2) and 90 degrees per second for 1 s, along and across are both about
    // 0.637, so the root ends near (1.27, 0, 1.27), on a quarter circle.
    double vx = m_rootVelocity.x, vz = m_rootVelocity.z;
    RootMotionDelta delta;
    delta.position = {static_cast<float>(vx * along + vz * across),
                      static_cast<float>(m_rootVelocity.y * seconds),
                      static_cast<float>(vz * along - vx * across)};
    delta.yawDegrees = static_cast<float>(turned * Mathf::Rad2Deg);
    return delta;
}

} // namespace Engine
