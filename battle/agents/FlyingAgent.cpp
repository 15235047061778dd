#include "battle/agents/FlyingAgent.h"

#include "engine/navigation/NavMesh.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cmath>

namespace {
constexpr float k_ArrivalMargin = 0.25f;
}

namespace TowerDefense::Agents {

void FlyingAgent::OnCreate() {
    m_NavMeshAgent = GetComponent<Engine::NavMeshAgent>();
    Agent::OnCreate();
    if (Engine::NavMeshAgent* nav = navMeshAgent())
        nav->SetEnabled(false); // placed on the mesh when it comes to life
}

float FlyingAgent::movementSpeed() const {
    const Engine::NavMeshAgent* nav = navMeshAgent();
    return nav ? nav->speed() : 0;
}

void FlyingAgent::SetMovementSpeed(float speed) {
    if (Engine::NavMeshAgent* nav = navMeshAgent())
        nav->SetSpeed(speed);
}

Engine::Vector3 FlyingAgent::velocity() const {
    const Engine::NavMeshAgent* nav = navMeshAgent();
    return nav && nav->enabled() ? nav->velocity() : Engine::Vector3{};
}

int FlyingAgent::navMeshMask() const {
    const Engine::NavMeshAgent* nav = navMeshAgent();
    return nav ? nav->areaMask() : Engine::NavMesh::AllAreas;
}

bool FlyingAgent::isPathBlocked() const {
    const Engine::NavMeshAgent* nav = navMeshAgent();
    return nav && nav->enabled() && nav->pathStatus() == Engine::NavMeshPathStatus::PathPartial;
}

bool FlyingAgent::isAtDestination() const {
    const Engine::NavMeshAgent* nav = navMeshAgent();
    return nav && nav->enabled() && !nav->pathPending() &&
           nav->remainingDistance() <= nav->stoppingDistance();
}

void FlyingAgent::Initialize() {
    Agent::Initialize();
    m_SetOff = false;
    m_CurrentWaitTime = 0;
    if (Engine::NavMeshAgent* nav = navMeshAgent()) {
        nav->SetEnabled(true);
        nav->SetIsStopped(false);
    }
}

void FlyingAgent::Remove() {
    if (Engine::NavMeshAgent* nav = navMeshAgent())
        nav->SetEnabled(false);
    Agent::Remove();
}

void FlyingAgent::NavigateTo(Engine::Vector3 point) {
    Engine::NavMeshAgent* nav = navMeshAgent();
    if (nav && nav->enabled() && nav->isOnNavMesh())
        nav->SetDestination(point);
}

void FlyingAgent::HandleDestinationReached() {
    if (Engine::NavMeshAgent* nav = navMeshAgent(); nav && nav->enabled())
        nav->SetIsStopped(true);
    Agent::HandleDestinationReached();
}

void FlyingAgent::Update() {
    Nodes::Node* node = currentNode();
    if (!node || isDead() || state() == State::PathComplete)
        return;
    if (!m_SetOff) {
        // Spawned inside its starting node: it goes on from there as if it had entered it.
        m_SetOff = true;
        GetNextNode(*node);
        return;
    }
    PathUpdate();
    Engine::NavMeshAgent* nav = navMeshAgent();
    if (!nav || !nav->enabled() || !nav->isOnNavMesh() || nav->pathPending())
        return;
    // Within the stopping distance of the point it headed for: on to the next node, or (an end
    // node) its destination is reached. Measured across the ground, since the point is at the
    // node's height and the agent stands on the mesh; the margin covers where braking leaves
    // it. Node triggers do the same when the agent has a collider; this also covers agents
    // without one.
    Engine::Vector3 to = destination() - transform().position();
    to.y = 0;
    const float reach = nav->stoppingDistance() + k_ArrivalMargin;
    if (reach * reach > to.sqrMagnitude())
        GetNextNode(*node);
    else if (!nav->hasPath())
        NavigateTo(destination());
}

void FlyingAgent::PathUpdate() {
    switch (state()) {
    case State::OnCompletePath:
        OnCompletePathUpdate();
        break;
    case State::OnPartialPath:
        OnPartialPathUpdate();
        break;
    case State::PushingThrough:
        PushThrough();
        break;
    default:
        break;
    }
}

void FlyingAgent::OnCompletePathUpdate() {
    if (isPathBlocked())
        SetState(State::OnPartialPath);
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

void FlyingAgent::PushThrough() {
    const float dt = Engine::Time::deltaTime();
    m_CurrentWaitTime -= dt;
    Engine::Vector3 to = destination() - transform().position();
    to.y = 0;
    const float distance = to.magnitude();
    if (distance > 1e-4f) {
        transform().SetRotation(Engine::Quaternion::LookRotation(to, Engine::Vector3::up()));
        const float step = std::min(distance, movementSpeed() * dt);
        transform().SetPosition(transform().position() + to * (step / distance));
    }
    if (m_CurrentWaitTime > 0)
        return;
    if (!MeshBelow()) {
        m_CurrentWaitTime = m_WaitTime;
        return;
    }
    Engine::NavMeshAgent* nav = navMeshAgent();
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
    return dx * dx + dz * dz < 0.01f && hit.position.y <= here.y + 0.5f;
}

} // namespace TowerDefense::Agents
