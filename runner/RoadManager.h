#pragma once
// The runner's endless tunnel along +z: lenghtRoad identical parts laid end to end on the
// first frame, each carrying a coin or an obstacle from the seventh part on; the parts move
// themselves to the front as the player passes them (PartOfRoadManager). While a run is
// playing, posX drifts back and forth between about -20 and 20, the bend fed to the road
// shader.
//
// Contract: the newest RoadManager wins: creating one destroys the previous instance's whole
// object (its parts included) at once. The road is built once; the number of parts never
// changes afterwards.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <cstdint>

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

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildRoad();

    static inline Engine::Ref<RoadManager> s_Instance;
};

} // namespace Runner
