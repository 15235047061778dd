/*
 * Swaps navigation for hand-made movement while towers block the way. OnPartialPathUpdate lets the
 * agent walk to the end of its partial path, then turns navigation off. PushingThroughUpdate moves
 * the transform until a probe finds mesh, then turns navigation on and picks the state from the
 * new path.
 */
#include "battle/agents/FlyingAgent.h"

#include "engine/navigation/NavMesh.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace TowerDefense::Agents {

void FlyingAgent::Initialize() {
    Agent::Initialize();
    m_CurrentWaitTime = 0;
}

void FlyingAgent::OnPartialPathUpdate() {
    if (!isPathBlocked()) {
        SetState(State::OnCompletePath);
        return;
    }
    if (!isAtDestination())
        return;
    navMeshAgent()->SetEnabled(false);
    m_CurrentWaitTime = m_WaitTime;
    SetState(State::PushingThrough);
}

void FlyingAgent::PushingThroughUpdate() {
    const float dt = Engine::Time::deltaTime();
    m_CurrentWaitTime -= dt;
    Engine::Vector3 to = destination() - transform().position();
    // Height is left out, so the agent flies level and its facing does not tilt.
    to.y = 0;
    const float distance = to.magnitude();
    if (distance > 1e-4f) {
        transform().SetRotation(Engine::Quaternion::LookRotation(to, Engine::Vector3::up()));
        // At speed 3 and a frame of 0.02 the step is 0.06; with 0.05 left it is cut to 0.05, so
        // the agent does not overshoot.
        const float step = std::min(distance, movementSpeed() * dt);
        transform().SetPosition(transform().position() + to * (step / distance));
    }
    if (m_CurrentWaitTime > 0)
        return;
    if (!MeshBelow()) {
        // The wait starts over, so the mesh is not probed every frame.
        m_CurrentWaitTime = m_WaitTime;
        return;
    }
    Engine::NavMeshAgent* nav = navMeshAgent();
    // On before NavigateTo, which needs the navigation agent standing on the mesh.
    nav->SetEnabled(true);
    NavigateTo(destination());
    SetState(nav->pathStatus() == Engine::NavMeshPathStatus::PathPartial ? State::OnPartialPath
                                                                         : State::OnCompletePath);
}

bool FlyingAgent::MeshBelow() const {
    // Straight down within a short distance: mesh far off to the side (or under the world's
    // origin) is no place to land.
    const Engine::Vector3 here = transform().position();
    Engine::NavMeshHit hit;
    if (!Engine::NavMesh::SamplePosition(here, hit, landingProbeDistance, navMeshMask()))
        return false;
    const float dx = hit.position.x - here.x, dz = hit.position.z - here.z;
    // The limit is squared: the hit may lie less than 0.1 to the side.
    return dx * dx + dz * dz < 0.01f && hit.position.y <= here.y + 0.5f;
}

} // namespace TowerDefense::Agents
