#include "runner/PartOfRoadManager.h"

#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "runner/GameManager.h"
#include "runner/PlaneController.h"
#include "runner/PlayerController.h"
#include "runner/RoadManager.h"

namespace Runner {

void PartOfRoadManager::Start() {
    RoadManager* road = RoadManager::Instance();
    float width = road ? road->tunnelWidth : RoadManager::k_DefaultTunnelSize;
    float height = road ? road->tunnelHeight : RoadManager::k_DefaultTunnelSize;
    auto place = [](const Engine::Ref<Engine::SceneObject>& wall, Engine::Vector3 at) {
        if (wall)
            wall->transform().SetLocalPosition(at);
    };
    place(left, {-width / 2, 0, 0});
    place(right, {width / 2, 0, 0});
    place(top, {0, height / 2, 0});
    place(bot, {0, -height / 2, 0});
}

void PartOfRoadManager::FixedUpdate() {
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState() != GameState::Playing)
        return;
    PlayerController* player = game->playerController.get();
    RoadManager* road = RoadManager::Instance();
    if (!player || !road)
        return;
    Engine::Vector3 position = transform().position();
    if (player->transform().position().z - position.z <= k_RecycleDistance)
        return;
    position.z = road->posBegin.z;
    transform().SetPosition(position);
    PlaneController* plane = PlaneController::OfPart(sceneObject());
    if (plane && plane->transform().childCount() > 0)
        Engine::Destroy(plane->transform().GetChild(0).sceneObject());
    float r = Engine::Random::Range(0.0f, 0.99f);
    if (plane)
        r <= game->coinFrequency ? plane->CreateItem() : plane->CreateEnemy();
    road->posBegin.z += RoadManager::k_RecycledSpacing;
}

} // namespace Runner
