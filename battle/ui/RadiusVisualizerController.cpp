#include "battle/ui/RadiusVisualizerController.h"

#include "battle/towers/Affector.h"
#include "battle/towers/Tower.h"

#include "engine/render/MeshRenderer.h"

namespace TowerDefense::UI {

namespace {

// The level object whose ranges are shown: the live level of a placed tower, else the level
// template's inert copy (a template has no live level).
const Engine::SceneObject* LevelObject(const Towers::Tower& tower) {
    if (const Towers::TowerLevel* live = tower.currentTowerLevel())
        return &live->sceneObject();
    const int level = tower.currentLevel();
    if (level < 0 || level >= int(tower.levels.size()) || !tower.levels[size_t(level)])
        return nullptr;
    return &tower.levels[size_t(level)]->Inspect();
}

} // namespace

Engine::SceneObject& RadiusVisualizerController::Visualizer(size_t index) {
    while (m_RadiusVisualizers.size() <= index || !m_RadiusVisualizers[index]) {
        Engine::SceneObject* circle = nullptr;
        if (radiusVisualizerTemplate) {
            circle = &radiusVisualizerTemplate->Instantiate(&transform());
        } else {
            circle = &sceneObject().CreateChild("RangeCircle");
            Engine::SceneObject& disc = circle->CreateChild("Disc");
            disc.transform().SetLocalScale({1, 0.01f, 1});
            disc.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Cylinder(32),
                                                    std::make_shared<Engine::Material>("Range"));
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
    HideRadiusVisualizers();
    const Engine::SceneObject* level = LevelObject(tower);
    if (!level)
        return;
    std::vector<Affectors::ITowerRadiusProvider*> providers;
    level->GetComponentsInChildren(providers, true);
    Engine::Transform& parent = ghost ? ghost->transform() : tower.transform();
    for (size_t i = 0; i < providers.size(); ++i) {
        Engine::SceneObject& circle = Visualizer(i);
        circle.transform().SetParent(&parent, false);
        circle.transform().SetLocalPosition({0, radiusVisualizerHeight, 0});
        const float diameter = 2 * providers[i]->effectRadius();
        circle.transform().SetLocalScale({diameter, diameter, diameter});
        circle.transform().SetLocalEulerAngles(localEuler);
        std::vector<Engine::MeshRenderer*> renderers;
        circle.GetComponentsInChildren(renderers, true);
        for (Engine::MeshRenderer* r : renderers)
            r->material()->SetColor(providers[i]->effectColor());
        circle.SetActive(true);
    }
}

void RadiusVisualizerController::HideRadiusVisualizers() {
    for (const Engine::Ref<Engine::SceneObject>& ref : m_RadiusVisualizers)
        if (Engine::SceneObject* circle = ref.get()) {
            circle->transform().SetParent(&transform(), false);
            circle->SetActive(false);
        }
}

int RadiusVisualizerController::shownCount() const {
    int n = 0;
    for (const Engine::Ref<Engine::SceneObject>& ref : m_RadiusVisualizers)
        if (const Engine::SceneObject* circle = ref.get(); circle && circle->activeSelf())
            ++n;
    return n;
}

} // namespace TowerDefense::UI
