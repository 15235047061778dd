/*
 * Lays the road once in Start and then keeps it endless by moving passed parts to the front.
 * posBegin is the shared laying point: BuildRoad advances it per part, and each Recycle carries on
 * from there. FixedUpdate does the recycling, while Update drifts the bend and then feeds the
 * offsets to the shaders, so they get this frame's values.
 */
#include "runner/RoadManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "runner/GameManager.h"
#include "runner/PlaneController.h"
#include "runner/PlayerController.h"
#include "runner/SetShaderForPartRoad.h"

#include <string>

namespace Runner {

void RoadManager::OnCreate() {
    // The newest road wins. The old one goes at once, and its OnDestroy empties the slot before
    // the new road takes it.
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
    // Starts the sideways bend at a random whole number within the drift limits, while the
    // vertical bend is fixed.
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
    m_parts.reserve(size_t(lenghtRoad));
    for (int i = 0; i < lenghtRoad; ++i) {
        Engine::SceneObject& part =
            partOfRoad->Instantiate(posBegin, Engine::Quaternion::identity(), &transform());
        part.name = "partOfRoad_" + std::to_string(i);
        // Only parts with a PartOfRoadManager join the ring; one without it is still laid but
        // stays where it is.
        if (auto* recycled = part.GetComponent<PartOfRoadManager>())
            m_parts.emplace_back(*recycled);
        // The first k_EmptyParts parts carry no item, which leaves the player a clear start.
        if (i >= k_EmptyParts) {
            // The draw runs to 1.01, so even a coinFrequency of 1 leaves a slight chance of an
            // obstacle.
            float r = Engine::Random::Range(0.0f, 1.01f);
            if (PlaneController* plane = PlaneController::OfPart(part))
                r <= coinFrequency ? plane->CreateItem() : plane->CreateEnemy();
        }
        posBegin.z += k_PartSpacing;
    }
}

void RoadManager::FixedUpdate() {
    RecyclePassedParts();
}

void RoadManager::RecyclePassedParts() {
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState() != GameState::Playing || m_parts.empty())
        return;
    PlayerController* player = game->playerController.get();
    if (!player)
        return;
    const float playerZ = player->transform().position().z;
    // The ring is in road order from m_rear: once the rearmost living part is not passed, no
    // part is. A recycled part becomes the front, so moving m_rear on keeps the order; each
    // part is asked once per step, as if every part asked for itself.
    for (size_t asked = 0; asked < m_parts.size(); ++asked) {
        PartOfRoadManager* part = m_parts[m_rear].get();
        if (part) {
            if (!part->IsPassed(playerZ))
                return;
            part->Recycle(*this, *game);
        }
        // Moves on past a destroyed part too, so an empty slot cannot block the ring. With 10
        // parts, index 9 wraps to 0.
        m_rear = m_rear + 1 == m_parts.size() ? 0 : m_rear + 1;
    }
}

void RoadManager::Update() {
    Drift();
    FeedShaders();
}

void RoadManager::AddLooseShader(SetShaderForPartRoad& shader) {
    m_looseShaders.emplace_back(shader);
}

void RoadManager::FeedShaders() {
    ForEachPartInView(Engine::Camera::main(),
                      [this](PartOfRoadManager& part) { part.FeedShaders(posX, posY); });
    // Dropping dead references first is what lets the loop below dereference each one without a
    // check.
    std::erase_if(m_looseShaders, [](const Engine::Ref<SetShaderForPartRoad>& s) { return !s; });
    for (const Engine::Ref<SetShaderForPartRoad>& shader : m_looseShaders)
        if (shader->isActiveAndEnabled())
            shader->Feed(posX, posY);
}

void RoadManager::Drift() {
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState() != GameState::Playing)
        return;
    float now = Engine::Time::time();
    // Lets the bend change only once more than k_DriftStep has passed, and then by a single
    // frame's time, not by the whole interval.
    if (now - timeLast <= k_DriftStep)
        return;
    timeLast = now;
    float dt = Engine::Time::deltaTime();
    if (!flagX) {
        posX -= dt;
        if (posX < -k_DriftLimit)
            flagX = true;
    }
    // Not an else: when the step above crosses the lower limit, this adds dt back in the same
    // call, so posX returns to where it was and rises from the next step on.
    if (flagX) {
        posX += dt;
        if (posX > k_DriftLimit)
            flagX = false;
    }
}

} // namespace Runner
