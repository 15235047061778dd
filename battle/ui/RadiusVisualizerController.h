#pragma once
// The range circles of a tower being placed or selected: one flat disc per range of its
// current level, coloured with that range's colour. Discs are made on demand and reused.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <vector>

namespace TowerDefense::Towers {
class Tower;
}

namespace TowerDefense::UI {

class RadiusVisualizerController : public Engine::Component {
public:
    /// A circle of diameter 1 (scaled to the range); empty: a ring of dashes.
    Engine::TemplateRef radiusVisualizerTemplate;
    float radiusVisualizerHeight = 0.02f;
    Engine::Vector3 localEuler;

    /// Circles of `tower`'s current level (a live tower or a template), parented to `ghost`
    /// when given, else to the tower.
    void SetupRadiusVisualizers(const Towers::Tower& tower, Engine::SceneObject* ghost = nullptr);
    void HideRadiusVisualizers();

    int shownCount() const;
    const std::vector<Engine::Ref<Engine::SceneObject>>& visualizers() const {
        return m_RadiusVisualizers;
    }

private:
    Engine::SceneObject& Visualizer(size_t index);

    std::vector<Engine::Ref<Engine::SceneObject>> m_RadiusVisualizers;
};

} // namespace TowerDefense::UI
