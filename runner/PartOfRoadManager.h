#pragma once
// One road part: it places its four walls around the tunnel on its first frame, and once the
// player is more than 20 units past it during a run its road manager moves it to the front of
// the road with a fresh coin or obstacle (Recycle).
//
// It also lists what on it follows the road's bend: the shader feeds of its walls and the
// looks of the part and of its item (RoadLook), so the road reaches them without a search
// and only for the parts in view.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Runner {

class GameManager;
class RoadLook;
class RoadManager;
class SetShaderForPartRoad;

class PartOfRoadManager : public Engine::Component {
public:
    static constexpr float k_RecycleDistance = 20;

    // Scene data.
    Engine::Ref<Engine::SceneObject> left, right, top, bot;

    /// Passed: the player's z is more than k_RecycleDistance beyond this road piece's.
    bool IsPassed(float playerZ) const;
    /// Moves the part to z = road.posBegin.z (keeping x and y), replaces the plane's item by
    /// a fresh coin or obstacle, and moves the road's laying point 9.97 further on.
    void Recycle(RoadManager& road, const GameManager& game);

    /// Hands the road's bend offsets to the shader feeds on this part.
    void FeedShaders(float posX, float posY);
    void AddShader(SetShaderForPartRoad& shader);

    const std::vector<Engine::Ref<RoadLook>>& looks() const { return m_looks; }
    void AddLook(RoadLook& look);
    void RemoveLook(const RoadLook& look);

protected:
    void OnCreate() override;
    void Start() override;

private:
    std::vector<Engine::Ref<SetShaderForPartRoad>> m_shaders;
    std::vector<Engine::Ref<RoadLook>> m_looks;
};

} // namespace Runner
