/*
 * Builds the scene behind the stable pages under one root: camera, light, ground, and every horse
 * and rider, all of them inactive at first. The two vectors give the caller the objects to switch
 * on, while SaddleSeat moves the riders' shared parent onto the horse being shown.
 */
#include "content/stable/StableStage.h"

#include "content/horse/HorseBuilder.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

#include <memory>

namespace Content {

using Engine::SceneObject;

namespace {
// Side on to the camera, head to the right.
const Engine::Quaternion k_HorseTurn = Engine::Quaternion::Euler(0, 90, 0);
} // namespace

// The first active model wins. The whole hierarchy is checked because it is the stage object above
// the model that starts switched off. With no horse shown, the seat stays where it was.
void SaddleSeat::Seat() {
    for (const Engine::Ref<SceneObject>& ref : models) {
        const SceneObject* model = ref.get();
        if (!model || !model->activeInHierarchy())
            continue;
        const Engine::Transform& from = model->transform();
        // The point is in the model's own space, so the seat follows the horse's place, turn and
        // scale.
        transform().SetPosition(from.TransformPoint({0, Horse::k_SeatHeight, -0.05f}));
        transform().SetRotation(from.rotation());
        return;
    }
}

StableHorse BuildStageHorse(Engine::Transform* parent, int n) {
    SceneObject& stage = Engine::CreateObject("Horse" + std::to_string(n), parent);
    // Switched off before the horse is built, so its parts are added under a hidden object.
    stage.SetActive(false);
    const Horse::HorseModel horse = Horse::BuildHorse(stage, n);
    horse.model->transform().SetLocalRotation(k_HorseTurn);
    return {&stage, horse.model, Horse::HorseLookOf(n).defaultName};
}

void BuildStableStage(std::vector<StableHorse>& horses, std::vector<StableRider>& riders) {
    SceneObject& root = Engine::CreateObject("StableStage");

    SceneObject& camera = root.CreateChild("StableCamera");
    camera.transform().SetLocalPosition({0.6f, 1.8f, -6.5f});
    camera.transform().SetLocalEulerAngles({8, 0, 0});
    auto& view = camera.AddComponent<Engine::Camera>();
    view.clearFlags = Engine::CameraClearFlags::SolidColor;
    view.backgroundColor = {0.55f, 0.78f, 0.95f, 1};
    SceneObject& light = root.CreateChild("StableLight");
    light.transform().SetLocalEulerAngles({50, -30, 0});
    light.AddComponent<Engine::Light>().intensity = 1.1f;
    SceneObject& ground = root.CreateChild("Ground");
    ground.transform().SetLocalScale({2, 1, 1});
    ground.AddComponent<Engine::MeshRenderer>(
        Engine::Mesh::Plane(),
        std::make_shared<Engine::Material>("Ground", Engine::Color{0.42f, 0.68f, 0.32f, 1}));

    SceneObject& horseSpot = root.CreateChild("Horses");
    horseSpot.transform().SetLocalPosition({0.2f, 0, 0});
    for (int n = 0; n < k_StableHorses; ++n)
        horses.push_back(BuildStageHorse(&horseSpot.transform(), n));

    // The chosen rider sits in the saddle of whichever horse is shown, hands on the reins.
    SceneObject& riderSpot = root.CreateChild("Riders");
    auto& seat = riderSpot.AddComponent<SaddleSeat>();
    // Must come after the horses are built: with an empty models list the seat would never move.
    for (const StableHorse& horse : horses)
        seat.models.emplace_back(horse.model);
    for (int r = 0; r < k_StableRiders; ++r) {
        // Riders get no position of their own, so moving the parent seats whichever one is shown.
        SceneObject& rider = riderSpot.CreateChild("Rider" + std::to_string(r));
        rider.SetActive(false);
        Horse::BuildRider(rider, r, Horse::RiderPose::Seated);
        riders.push_back({&rider, Horse::RiderLookOf(r).title});
    }
}

} // namespace Content
