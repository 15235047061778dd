/*
 * Builds motions out of clips and turns blend inputs into one weight per child. The factories drop
 * unusable children and fall back to an empty motion when none is left, so ComputeWeights can
 * count on finite positions, in ascending order for a 1-D blend. ComputeWeights keeps no state:
 * the caller passes the inputs and an array with room for one float per child.
 */
#include "engine/animation/Motion.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Motion::Motion(ClipPtr clip) {
    if (!clip)
        return;
    m_kind = Kind::Clip;
    m_children.push_back({std::move(clip), {}});
}

Motion Motion::Blend1D(std::string parameter, std::vector<std::pair<ClipPtr, float>> children) {
    Motion m;
    m.m_kind = Kind::Blend1D;
    m.m_parameterX = std::move(parameter);
    // A NaN threshold would break the strict ordering the sort below depends on, so such children
    // are dropped here.
    for (auto& [clip, threshold] : children)
        if (clip && std::isfinite(threshold))
            m.m_children.push_back({std::move(clip), {threshold, 0}});
    // ComputeWeights looks for neighbouring thresholds, so the order must ascend; a stable sort
    // keeps children with equal thresholds in the order given.
    std::stable_sort(
        m.m_children.begin(), m.m_children.end(),
        [](const BlendChild& a, const BlendChild& b) { return a.position.x < b.position.x; });
    if (m.m_children.empty())
        m.m_kind = Kind::None;
    return m;
}

Motion Motion::Blend2D(std::string parameterX, std::string parameterY,
                       std::vector<std::pair<ClipPtr, Vector2>> children) {
    Motion m;
    m.m_kind = Kind::Blend2D;
    m.m_parameterX = std::move(parameterX);
    m.m_parameterY = std::move(parameterY);
    for (auto& [clip, position] : children)
        if (clip && std::isfinite(position.x) && std::isfinite(position.y))
            m.m_children.push_back({std::move(clip), position});
    if (m.m_children.empty())
        m.m_kind = Kind::None;
    return m;
}

bool Motion::isLooping() const {
    if (m_children.empty())
        return false;
    return std::all_of(m_children.begin(), m_children.end(),
                       [](const BlendChild& c) { return c.clip->isLooping(); });
}

void Motion::ComputeWeights(float x, float y, float* weights) const {
    size_t n = m_children.size();
    if (n == 0)
        return;
    std::fill(weights, weights + n, 0.0f);
    if (n == 1 || m_kind == Kind::Clip) {
        weights[0] = 1.0f;
        return;
    }
    if (!std::isfinite(x))
        x = 0;
    if (!std::isfinite(y))
        y = 0;
    if (m_kind == Kind::Blend1D) {
        if (x <= m_children.front().position.x) {
            weights[0] = 1.0f;
            return;
        }
        if (x >= m_children.back().position.x) {
            weights[n - 1] = 1.0f;
            return;
        }
        // With thresholds 0, 2 and 6, x = 3 falls in the second span: t = (3 - 2) / 4 = 0.25,
        // giving weights 0, 0.75, 0.25. Two equal thresholds form an empty span that no x matches,
        // so hi - lo is not zero in the division.
        for (size_t i = 0; i + 1 < n; ++i) {
            float lo = m_children[i].position.x, hi = m_children[i + 1].position.x;
            if (x >= lo && x < hi) {
                float t = (x - lo) / (hi - lo);
                weights[i] = 1.0f - t;
                weights[i + 1] = t;
                return;
            }
        }
        weights[n - 1] = 1.0f;
        return;
    }
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        float dx = x - m_children[i].position.x, dy = y - m_children[i].position.y;
        float d2 = dx * dx + dy * dy;
        // On top of a child the inverse would divide by zero, so that child takes everything; the
        // refill wipes weights already written for earlier children.
        if (d2 < 1e-8f) {
            std::fill(weights, weights + n, 0.0f);
            weights[i] = 1.0f;
            return;
        }
        weights[i] = 1.0f / d2;
        total += weights[i];
    }
    // Squared distances of 1 and 4 give raw weights 1 and 0.25, which become 0.8 and 0.2 here.
    for (size_t i = 0; i < n; ++i)
        weights[i] /= total;
}

} // namespace Engine
