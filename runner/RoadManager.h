#pragma once
// The runner's endless tunnel along +z: lenghtRoad identical parts laid end to end on the
// first frame, each carrying a coin or an obstacle from the seventh part on; as the player
// passes a part it moves to the front (PartOfRoadManager::Recycle). While a run is playing,
// posX drifts back and forth between about -20 and 20, the bend fed to the road shader.
//
// Per frame it costs what is near the player, not the road's length: it keeps its parts in
// road order (a ring: the rearmost part recycles to the front), so each physics step it asks
// only the rearmost parts whether they were passed, and it feeds the shader of the parts in
// the main camera's view only.
//
// Contract: the newest RoadManager wins: creating one destroys the previous instance's whole
// object (its parts included) at once. The road is built once; the number of parts never
// changes afterwards. Only the parts it laid recycle, each at most once per physics step,
// rearmost first. Parts are expected to stay where the road put them (nothing else moves
// them along z).

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "runner/PartOfRoadManager.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Runner {

class RoadManager : public Engine::Component {
public:
    static constexpr float k_DefaultTunnelSize = 4;
    static constexpr float k_PartSpacing = 10;
    static constexpr float k_RecycledSpacing = 9.97f;
    static constexpr int k_EmptyParts = 6;
    static constexpr float k_DriftLimit = 20;
    static constexpr float k_DriftStep = 0.03f;

    static RoadManager* Instance() { return s_Instance.get(); }

    // Scene data.
    Engine::TemplateRef partOfRoad;
    std::int32_t lenghtRoad = 0;
    float tunnelWidth = k_DefaultTunnelSize;
    float tunnelHeight = k_DefaultTunnelSize;

    float posX = 0;
    float posY = 0;
    Engine::Vector3 posBegin;
    bool flagX = true;
    bool flagY = true;
    float timeLast = 0;

    /// How far along the road a camera may draw: its far plane and a tenth more (the runner's
    /// camera looks a little down and the bend lifts far parts a little), plus one part
    /// spacing, since a part's origin lies at its middle.
    static float ViewReach(const Engine::Camera& camera) {
        return camera.farClipPlane * 1.1f + k_PartSpacing;
    }
    /// Calls fn(PartOfRoadManager&) for each living laid part a camera looking along the road
    /// may draw, in road order from the rearmost: every part up to the first whose z lies more
    /// than ViewReach beyond the camera. Without a camera: every part.
    template <class Fn> void ForEachPartInView(const Engine::Camera* camera, Fn&& fn) const;

    /// A shader feed that is not on a road part: fed every frame.
    void AddLooseShader(SetShaderForPartRoad& shader);

protected:
    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildRoad();
    void RecyclePassedParts();
    void Drift();
    void FeedShaders();

    static inline Engine::Ref<RoadManager> s_Instance;
    // The laid parts in build order; from m_rear on (wrapping) they are in road order.
    std::vector<Engine::Ref<PartOfRoadManager>> m_parts;
    size_t m_rear = 0;
    std::vector<Engine::Ref<SetShaderForPartRoad>> m_looseShaders;
};

template <class Fn>
void RoadManager::ForEachPartInView(const Engine::Camera* camera, Fn&& fn) const {
    const float limit = camera ? camera->transform().position().z + ViewReach(*camera)
                               : std::numeric_limits<float>::infinity();
    const size_t n = m_parts.size();
    for (size_t i = 0, at = m_rear; i < n; ++i, at = at + 1 == n ? 0 : at + 1) {
        PartOfRoadManager* part = m_parts[at].get();
        if (!part)
            continue;
        if (part->transform().position().z > limit)
            return;
        fn(*part);
    }
}

} // namespace Runner
