#pragma once
// The picture on one placement cell: one material while free, another while a tower stands.

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>

namespace Engine {
class MeshRenderer;
}

namespace TowerDefense::Towers::Placement {

enum class PlacementTileState { Filled = 0, Empty = 1 };

class PlacementTile : public Engine::Component {
public:
    std::shared_ptr<Engine::Material> emptyMaterial;
    std::shared_ptr<Engine::Material> filledMaterial;
    /// Empty: the renderer on this object, looked up on first use.
    Engine::Ref<Engine::MeshRenderer> tileRenderer;

    /// Nothing happens without a renderer or the state's material.
    void SetState(PlacementTileState state);
};

} // namespace TowerDefense::Towers::Placement
