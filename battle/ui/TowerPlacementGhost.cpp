#include "battle/ui/TowerPlacementGhost.h"

#include "battle/towers/Tower.h"
#include "battle/ui/RadiusVisualizerController.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>

namespace TowerDefense::UI {

namespace {

// Critically damped smoothing toward `target` over roughly `smoothTime` seconds: it never
// overshoots and settles without oscillating.
Engine::Vector3 SmoothDamp(Engine::Vector3 current, Engine::Vector3 target,
                           Engine::Vector3& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates e^-x with a polynomial. With a smoothing time of 0.075 and a frame of 1/60 s, x
    // is about 0.444 and exp about 0.641, so a start from rest covers some 7 % of the way in the
    // first frame.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Engine::Vector3 change = current - target;
    const Engine::Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * exp;
    Engine::Vector3 result = target + (change + temp) * exp;
    // Never past the target.
    if (Engine::Vector3::Dot(target - current, result - target) > 0) {
        result = target;
        // Leftover velocity would push the next call beyond the target again.
        velocity = Engine::Vector3::zero();
    }
    return result;
}

} // namespace

void TowerPlacementGhost::Initialize(const Engine::TemplateRef& tower,
                                     RadiusVisualizerController* radii) {
    controller = tower;
    m_MeshRenderers.clear();
    std::vector<Engine::MeshRenderer*> renderers;
    sceneObject().GetComponentsInChildren(renderers, true);
    for (Engine::MeshRenderer* r : renderers)
        m_MeshRenderers.emplace_back(r);
    m_GhostCollider = sceneObject().GetComponentInChildren<Engine::Collider>(true);
    // A null template or one without a Tower only skips the range circles; the ghost itself still
    // works.
    if (const Towers::Tower* t = tower ? tower->InspectComponent<Towers::Tower>() : nullptr;
        t && radii)
        radii->SetupRadiusVisualizers(*t, &sceneObject());
    m_MoveVel = Engine::Vector3::zero();
    m_ValidPos = false;
}

bool TowerPlacementGhost::shown() const {
    return sceneObject().activeSelf();
}

void TowerPlacementGhost::Show() {
    // Showing a ghost that is already visible must not clear m_ValidPos, or its glide would turn
    // into a jump.
    if (!sceneObject().activeSelf()) {
        sceneObject().SetActive(true);
        m_ValidPos = false;
    }
}

void TowerPlacementGhost::Hide() {
    sceneObject().SetActive(false);
    m_ValidPos = false;
}

void TowerPlacementGhost::Move(Engine::Vector3 worldPosition, Engine::Quaternion rotation,
                               bool validLocation) {
    m_TargetPosition = worldPosition;
    if (!m_ValidPos) {
        m_ValidPos = true;
        m_MoveVel = Engine::Vector3::zero();
        transform().SetPosition(worldPosition);
    }
    transform().SetRotation(rotation);
    m_ShowsValid = validLocation;
    const std::shared_ptr<Engine::Material>& look =
        validLocation ? material : invalidPositionMaterial;
    // Without a material for this state the renderers keep their former look, though m_ShowsValid
    // has already changed.
    if (!look)
        return;
    for (const Engine::Ref<Engine::MeshRenderer>& r : m_MeshRenderers)
        if (Engine::MeshRenderer* renderer = r.get())
            renderer->SetSharedMaterial(look);
}

void TowerPlacementGhost::Update() {
    const Engine::Vector3 at = transform().position();
    // The distance is squared, so 0.01 means 0.1 units. Inside that range the ghost rests where it
    // is and is not snapped onto the target.
    if ((at - m_TargetPosition).sqrMagnitude() > 0.01f) {
        // Unscaled: the ghost follows the pointer while the battle runs at any speed.
        transform().SetPosition(SmoothDamp(at, m_TargetPosition, m_MoveVel, dampSpeed,
                                           Engine::Time::unscaledDeltaTime()));
    } else {
        m_MoveVel = Engine::Vector3::zero();
    }
}

Engine::TemplateRef TowerPlacementGhost::FootprintGhost(Core::Utilities::IntVector2 dimensions) {
    return Engine::MakeTemplate("Ghost", [dimensions](Engine::SceneObject& root) {
        auto& ghost = root.AddComponent<TowerPlacementGhost>();
        ghost.material = std::make_shared<Engine::Material>(
            "GhostValid", Engine::Color{0.35f, 0.95f, 0.45f, 0.55f});
        ghost.invalidPositionMaterial = std::make_shared<Engine::Material>(
            "GhostInvalid", Engine::Color{0.95f, 0.25f, 0.25f, 0.55f});
        Engine::SceneObject& body = root.CreateChild("Body");
        body.transform().SetLocalPosition({0, 0.5f, 0});
        // A 2 by 3 footprint gives x and z scales of 1.6 and 2.4.
        body.transform().SetLocalScale({float(dimensions.x) * 0.8f, 1, float(dimensions.y) * 0.8f});
        body.AddComponent<Engine::MeshRenderer>(Engine::Mesh::Box(), ghost.material);
    });
}

} // namespace TowerDefense::UI
