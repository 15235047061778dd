/*
 * Keeps a trail's points as a queue in birth order: Record drops expired ones from the front and
 * appends at the back. AgeFraction turns a birth time into the fraction that WidthAt and ColorAt
 * blend by. Disabling only unlists the trail; its points stay.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace Engine {

void TrailRenderer::OnEnable() {
    RenderSystem::Of(*this).m_trails.Add(*this);
}
void TrailRenderer::OnDisable() {
    RenderSystem::Of(*this).m_trails.Remove(*this);
}

float TrailRenderer::AgeFraction(double birthTime, double now) const {
    // Written as a negation so that NaN also counts as fully aged, which avoids dividing by it or
    // by zero.
    if (!(time > 0.0f))
        return 1.0f;
    return Mathf::Clamp01(float((now - birthTime) / double(time)));
}
float TrailRenderer::WidthAt(float ageFraction) const {
    return Mathf::Lerp(startWidth, endWidth, ageFraction);
}
Color TrailRenderer::ColorAt(float ageFraction) const {
    return Color::Lerp(startColor, endColor, ageFraction);
}

void TrailRenderer::Record(double now) {
    double lifetime = std::isfinite(time) ? double(time) : 0.0;
    // The first living point ends the expired run. With lifetime 5 at clock 12, births 6 and 7 go
    // and 8 stays.
    auto alive = std::find_if(m_points.begin(), m_points.end(),
                              [&](const TrailPoint& p) { return now - p.birthTime < lifetime; });
    m_points.erase(m_points.begin(), alive);
    if (!emitting || lifetime <= 0.0)
        return;
    Vector3 here = transform().position();
    if (!here.isFinite())
        return;
    float spacing = std::isfinite(minVertexDistance) ? std::max(0.0f, minVertexDistance) : 0.0f;
    if (!m_points.empty() && Vector3::Distance(m_points.back().position, here) < spacing)
        return;
    if (m_points.size() >= k_MaxPoints)
        m_points.erase(m_points.begin());
    m_points.push_back({here, now});
}

Bounds TrailRenderer::bounds() const {
    if (m_points.empty())
        return Bounds(transform().position(), Vector3::zero());
    Bounds b(m_points.front().position, Vector3::zero());
    for (const TrailPoint& p : m_points)
        b.Encapsulate(p.position);
    b.Expand(std::max(std::fabs(startWidth), std::fabs(endWidth)));
    return b;
}

} // namespace Engine
