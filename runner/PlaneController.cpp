/*
 * Spawns the single item of a road part, either a coin or a random obstacle, as a child of the
 * plane. The road manager and the part reach the plane through OfPart and choose which of the two
 * calls to make. Positions are in world space, with z taken from the plane, so the plane must
 * already be where the item belongs.
 */
#include "runner/PlaneController.h"

#include "engine/platform/Log.h"
#include "engine/time/Random.h"
#include "runner/RoadManager.h"

#include <string>

namespace Runner {

using Engine::Random::Range;

PlaneController* PlaneController::OfPart(const Engine::SceneObject& part) {
    if (part.transform().childCount() == 0)
        return nullptr;
    // Depends on child order: a part whose first child has no PlaneController gives null, even if
    // a later child has one.
    return part.transform().GetChild(0).sceneObject().GetComponent<PlaneController>();
}

void PlaneController::CreateItem() {
    float y = Range(-0.2f, 0.5f);
    float x = Range(-1.0f, 1.0f);
    if (!coin) {
        Engine::Log::Error("[RUNNER] The road plane has no coin template");
        return;
    }
    Engine::SceneObject& item = coin->Instantiate({x, y, transform().position().z},
                                                  Engine::Quaternion::identity(), &transform());
    item.name += "object";
}

void PlaneController::CreateEnemy() {
    if (listEnemys.empty()) {
        Engine::Log::Error("[RUNNER] The road plane has no obstacle templates");
        return;
    }
    RoadManager* road = RoadManager::Instance();
    float width = road ? road->tunnelWidth : RoadManager::k_DefaultTunnelSize;
    float height = road ? road->tunnelHeight : RoadManager::k_DefaultTunnelSize;
    int k = Range(0, int(listEnemys.size()));
    // Keeps the obstacle's origin half a unit from the walls: a width of 4 gives x from -1.5 to
    // 1.5. The height works the same way.
    float x = Range(0.5f - width / 2, width / 2 - 0.5f);
    float y = Range(0.5f - height / 2, height / 2 - 0.5f);
    const Engine::TemplateRef& enemy = listEnemys[size_t(k)];
    if (!enemy) {
        Engine::Log::Error("[RUNNER] Obstacle template " + std::to_string(k) + " is missing");
        return;
    }
    Engine::SceneObject& item = enemy->Instantiate({x, y, transform().position().z},
                                                   Engine::Quaternion::identity(), &transform());
    item.name = "Enemy_" + std::to_string(k);
}

} // namespace Runner
