#pragma once
// A ribbon left behind a moving object. Once per frame (the render system's FrameAnimate step,
// on scaled time) it drops points older than `time` seconds and, while emitting, records the
// object's position when it is at least minVertexDistance from the newest point (the first
// point at once). The backend draws the points as a ribbon whose width and colour run from
// startWidth/startColor at the newest point to endWidth/endColor at a point `time` old.
// Points are kept oldest first; at most k_MaxPoints (the oldest go first).

#include "engine/render/Renderer.h"

#include <span>
#include <vector>

namespace Engine {

struct TrailPoint {
    Vector3 position;
    double birthTime = 0; // on the render system's clock
};

class TrailRenderer final : public Renderer {
public:
    static constexpr size_t k_MaxPoints = 2048;

    /// Seconds a point lasts.
    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Clear() { m_points.clear(); }
    int positionCount() const { return int(m_points.size()); }
    Vector3 GetPosition(int index) const { return m_points.at(size_t(index)).position; }
    std::span<const TrailPoint> points() const { return m_points; }

    /// Fraction of its life a point born at birthTime has used at clock `now`, in [0, 1].
    float AgeFraction(double birthTime, double now) const;
    float WidthAt(float ageFraction) const;
    Color ColorAt(float ageFraction) const;

    /// Box around the points, grown by the widest width (zero size at the object without points).
    Bounds bounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    void Record(double now);

    std::vector<TrailPoint> m_points;
    size_t m_renderSlot = size_t(-1); // in the render system's list
};

} // namespace Engine
