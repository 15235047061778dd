#pragma once
// The see-through stand-in of a tower while the player looks for a place for it: it glides to
// the cell under the pointer and shows, by its material, whether the tower may be built there.
//
// Contract:
// - Initialize(tower) remembers the tower template, finds its mesh renderers and collider,
//   sets up the range circles under itself and resets its movement.
// - Move(position, rotation, valid): the first move after being shown jumps to the position,
//   later ones set the target it glides to (critically damped, smoothing time dampSpeed); the
//   rotation is set at once; every renderer takes `material` when valid, else
//   `invalidPositionMaterial`.
// - Closer than 0.1 to its target it stops and its smoothing velocity is zero.

#include "battle/placement/IntVector2.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <memory>
#include <vector>

namespace Engine {
class Collider;
}

namespace TowerDefense::UI {

class RadiusVisualizerController;

class TowerPlacementGhost : public Engine::Component {
public:
    /// The tower template this ghost stands for.
    Engine::TemplateRef controller;
    float radiusVisualizerHeight = 0.02f;
    float dampSpeed = 0.075f;
    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Material> invalidPositionMaterial;

    void Initialize(const Engine::TemplateRef& tower, RadiusVisualizerController* radii);
    void Show();
    void Hide();
    void Move(Engine::Vector3 worldPosition, Engine::Quaternion rotation, bool validLocation);

    bool shown() const;
    bool validShown() const { return m_ShowsValid; }
    Engine::Vector3 targetPosition() const { return m_TargetPosition; }
    Engine::Collider* ghostCollider() const { return m_GhostCollider.get(); }

    /// A plain ghost for a tower whose level has no ghost template of its own: a box over its
    /// footprint with the two materials.
    static Engine::TemplateRef FootprintGhost(Core::Utilities::IntVector2 dimensions);

protected:
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::MeshRenderer>> m_MeshRenderers;
    Engine::Ref<Engine::Collider> m_GhostCollider;
    Engine::Vector3 m_MoveVel;
    Engine::Vector3 m_TargetPosition;
    bool m_ValidPos = false;
    bool m_ShowsValid = false;
};

} // namespace TowerDefense::UI
