/*
 * Keeps one stretch of tunnel usable again and again. The road manager asks IsPassed, then calls
 * Recycle, which moves the part to the road's laying point, swaps its item and advances that point
 * for the next part. Separately, the part holds weak lists of shader feeds and looks that register
 * themselves, and passes the bend offsets on to the feeds.
 */
#include "runner/PartOfRoadManager.h"

#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "runner/GameManager.h"
#include "runner/PlaneController.h"
#include "runner/RoadLook.h"
#include "runner/RoadManager.h"
#include "runner/SetShaderForPartRoad.h"

#include <algorithm>

namespace Runner {

namespace {
// A part carries its walls' feeds and the looks of the part and of one item: room for these
// from the start keeps a recycled part's new item from growing the list mid-run.
constexpr size_t k_ListRoom = 4;
} // namespace

void PartOfRoadManager::OnCreate() {
    m_shaders.reserve(k_ListRoom);
    m_looks.reserve(k_ListRoom);
}

void PartOfRoadManager::Start() {
    RoadManager* road = RoadManager::Instance();
    float width = road ? road->tunnelWidth : RoadManager::k_DefaultTunnelSize;
    float height = road ? road->tunnelHeight : RoadManager::k_DefaultTunnelSize;
    auto place = [](const Engine::Ref<Engine::SceneObject>& wall, Engine::Vector3 at) {
        if (wall)
            wall->transform().SetLocalPosition(at);
    };
    // Walls sit half the tunnel size from the part's centre: a width of 4 puts left at x -2 and
    // right at x 2.
    place(left, {-width / 2, 0, 0});
    place(right, {width / 2, 0, 0});
    place(top, {0, height / 2, 0});
    place(bot, {0, -height / 2, 0});
}

bool PartOfRoadManager::IsPassed(float playerZ) const {
    return playerZ - transform().position().z > k_RecycleDistance;
}

void PartOfRoadManager::Recycle(RoadManager& road, const GameManager& game) {
    Engine::Vector3 position = transform().position();
    // The part has to move before the new item is made, because CreateItem and CreateEnemy place
    // it at the plane's current world z.
    position.z = road.posBegin.z;
    transform().SetPosition(position);
    PlaneController* plane = PlaneController::OfPart(sceneObject());
    if (plane && plane->transform().childCount() > 0)
        Engine::Destroy(plane->transform().GetChild(0).sceneObject());
    // A coinFrequency of 0.3 gives a coin for about 30% of draws; since the draw stops at 0.99, a
    // frequency of 1 leaves no room for an obstacle.
    float r = Engine::Random::Range(0.0f, 0.99f);
    if (plane)
        r <= game.coinFrequency ? plane->CreateItem() : plane->CreateEnemy();
    road.posBegin.z += RoadManager::k_RecycledSpacing;
}

void PartOfRoadManager::FeedShaders(float posX, float posY) {
    for (const Engine::Ref<SetShaderForPartRoad>& ref : m_shaders)
        if (SetShaderForPartRoad* shader = ref.get(); shader && shader->isActiveAndEnabled())
            shader->Feed(posX, posY);
}

void PartOfRoadManager::AddShader(SetShaderForPartRoad& shader) {
    m_shaders.emplace_back(shader);
}

void PartOfRoadManager::AddLook(RoadLook& look) {
    m_looks.emplace_back(look);
}

void PartOfRoadManager::RemoveLook(const RoadLook& look) {
    // Order does not matter: swap the leaving look with the last.
    auto it = std::find(m_looks.begin(), m_looks.end(), &look);
    // A look that isn't listed leaves the list as it was.
    if (it == m_looks.end())
        return;
    *it = m_looks.back();
    m_looks.pop_back();
}

} // namespace Runner
