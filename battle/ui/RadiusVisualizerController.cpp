/*
 * Draws a tower's ranges as circles taken from a pool that grows on demand. SetupRadiusVisualizers
 * hides whatever was shown, finds the range providers of the tower's level, and gives each one a
 * circle from Visualizer, hung under the ghost or the tower so that it moves along. Hiding brings
 * the circles back under this controller for the next use. A circle has diameter 1 by itself, and
 * its scale alone makes it fit a range.
 */
#include "battle/ui/RadiusVisualizerController.h"

#include "battle/towers/Affector.h"
#include "battle/towers/Tower.h"

#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"

namespace TowerDefense::UI {

namespace {

// The level object whose ranges are shown: the live level of a placed tower, else the level
// template's inert copy (a template has no live level).
const Engine::SceneObject* LevelObject(const Towers::Tower& tower) {
    if (const Towers::TowerLevel* live = tower.currentTowerLevel())
        return &live->sceneObject();
    const int level = tower.currentLevel();
    // The level index is checked at both ends, and an empty template slot counts as no level; the
    // caller then shows no circles.
    if (level < 0 || level >= int(tower.levels.size()) || !tower.levels[size_t(level)])
        return nullptr;
    return &tower.levels[size_t(level)]->Inspect();
}

} // namespace

Engine::SceneObject& RadiusVisualizerController::Visualizer(size_t index) {
    // Each pass appends one circle or refills the slot asked for, until that slot holds a live
    // object. A circle can be destroyed while it hangs under a tower or ghost, so an existing slot
    // may be empty and is then filled in place.
    while (m_RadiusVisualizers.size() <= index || !m_RadiusVisualizers[index]) {
        Engine::SceneObject* circle = nullptr;
        if (radiusVisualizerTemplate) {
            circle = &radiusVisualizerTemplate->Instantiate(&transform());
        } else {
            // A ring of dashes, so the ground inside stays visible.
            circle = &sceneObject().CreateChild("RangeCircle");
            auto material = std::make_shared<Engine::Material>("Range");
            constexpr int k_Dashes = 48;
            for (int i = 0; i < k_Dashes; ++i) {
                // The dashes stand 360 / 48 = 7.5 degrees apart, so dash 12 is at 90. Each is
                // turned by its angle and its offset of 0.5 is turned likewise, which lays it
                // along a ring of radius 0.5, the diameter of 1 the scaling counts on.
                const float angle = 360.0f * float(i) / float(k_Dashes);
                Engine::SceneObject& dash = circle->CreateChild("Dash");
                dash.transform().SetLocalEulerAngles({0, angle, 0});
                dash.transform().SetLocalPosition(Engine::Quaternion::Euler({0, angle, 0}) *
                                                  Engine::Vector3{0, 0, 0.5f});
                dash.transform().SetLocalScale({0.04f, 0.004f, 0.012f});
                dash.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Box(), material);
            }
        }
        if (index < m_RadiusVisualizers.size())
            m_RadiusVisualizers[index] = Engine::Ref<Engine::SceneObject>(*circle);
        else
            m_RadiusVisualizers.emplace_back(*circle);
    }
    return *m_RadiusVisualizers[index];
}

void RadiusVisualizerController::SetupRadiusVisualizers(const Towers::Tower& tower,
                                                        Engine::SceneObject* ghost) {
    // Needed before the early return as well as before reuse: going from a tower with three ranges
    // to one with a single range would otherwise leave two old circles on.
    HideRadiusVisualizers();
    const Engine::SceneObject* level = LevelObject(tower);
    if (!level)
        return;
    std::vector<Affectors::ITowerRadiusProvider*> providers;
    level->GetComponentsInChildren(providers, true);
    // The ranges come from the tower, the place from the parent: a ghost shows the circles of a
    // template that stands nowhere itself.
    Engine::Transform& parent = ghost ? ghost->transform() : tower.transform();
    for (size_t i = 0; i < providers.size(); ++i) {
        Engine::SceneObject& circle = Visualizer(i);
        circle.transform().SetParent(&parent, false);
        circle.transform().SetLocalPosition({0, radiusVisualizerHeight, 0});
        // A range is a radius and the circle has diameter 1, so a range of 3 needs a scale of 6.
        const float diameter = 2 * providers[i]->effectRadius();
        circle.transform().SetLocalScale({diameter, diameter, diameter});
        circle.transform().SetLocalEulerAngles(localEuler);
        std::vector<Engine::MeshRenderer*> renderers;
        circle.GetComponentsInChildren(renderers, true);
        // One material per circle, shared by its pieces.
        auto material = std::make_shared<Engine::Material>("Range", providers[i]->effectColor());
        for (Engine::MeshRenderer* r : renderers)
            r->SetSharedMaterial(material);
        circle.SetActive(true);
    }
}

void RadiusVisualizerController::HideRadiusVisualizers() {
    for (const Engine::Ref<Engine::SceneObject>& ref : m_RadiusVisualizers)
        if (Engine::SceneObject* circle = ref.get()) {
            // Back under the controller, so the circle no longer depends on the tower or ghost
            // that showed it and can be used again after that one is gone.
            circle->transform().SetParent(&transform(), false);
            circle->SetActive(false);
        }
}

int RadiusVisualizerController::shownCount() const {
    int n = 0;
    // Hidden circles stay in the pool, so its size is not the number shown; destroyed ones are
    // passed over.
    for (const Engine::Ref<Engine::SceneObject>& ref : m_RadiusVisualizers)
        if (const Engine::SceneObject* circle = ref.get(); circle && circle->activeSelf())
            ++n;
    return n;
}

} // namespace TowerDefense::UI
