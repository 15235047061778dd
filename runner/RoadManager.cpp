#include "runner/RoadManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "runner/GameManager.h"
#include "runner/PlaneController.h"

#include <string>

namespace Runner {

void RoadManager::OnCreate() {
    if (RoadManager* previous = Instance(); previous && previous != this)
        Engine::DestroyImmediate(previous->sceneObject());
    s_Instance = Engine::Ref<RoadManager>(this);
}

void RoadManager::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void RoadManager::Start() {
    posBegin = {0, 0, -5};
    BuildRoad();
}

void RoadManager::BuildRoad() {
    posX = float(Engine::Random::Range(-int(k_DriftLimit), int(k_DriftLimit)));
    posY = 5;
    if (lenghtRoad <= 0)
        return;
    if (!partOfRoad) {
        Engine::Log::Error("[RUNNER] The road manager has no road part template");
        return;
    }
    GameManager* game = GameManager::Instance();
    float coinFrequency = game ? game->coinFrequency : 0.0f;
    for (int i = 0; i < lenghtRoad; ++i) {
        Engine::SceneObject& part =
            partOfRoad->Instantiate(posBegin, Engine::Quaternion::identity(), &transform());
        part.name = "partOfRoad_" + std::to_string(i);
        if (i >= k_EmptyParts) {
            float r = Engine::Random::Range(0.0f, 1.01f);
            if (PlaneController* plane = PlaneController::OfPart(part))
                r <= coinFrequency ? plane->CreateItem() : plane->CreateEnemy();
        }
        posBegin.z += k_PartSpacing;
    }
}

void RoadManager::Update() {
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState() != GameState::Playing)
        return;
    float now = Engine::Time::time();
    if (now - timeLast <= k_DriftStep)
        return;
    timeLast = now;
    float dt = Engine::Time::deltaTime();
    if (!flagX) {
        posX -= dt;
        if (posX < -k_DriftLimit)
            flagX = true;
    }
    if (flagX) {
        posX += dt;
        if (posX > k_DriftLimit)
            flagX = false;
    }
}

} // namespace Runner
