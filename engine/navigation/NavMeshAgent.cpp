/*
 * Ties a scene object to one agent in the NavAgentSimulation. Settings are kept here in m_params
 * and outlive a disable, while position, velocity and path belong to the simulation and are read
 * through state(). OnEnable adds the agent and OnDisable removes it, with m_id as the link between
 * them. ApplyToTransform carries the simulated pose back to the object.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <cmath>
#include <string>

namespace Engine {

// The id is tested first, so a disabled agent returns null without asking for the current world.
// Callers must handle null.
NavAgentSimulation* NavMeshAgent::simulation() const {
    if (!m_id.isValid())
        return nullptr;
    NavigationSystem* system = World::current().FindSystem<NavigationSystem>();
    return system ? &system->agents() : nullptr;
}

const NavAgentState* NavMeshAgent::state() const {
    NavAgentSimulation* sim = simulation();
    return sim ? sim->GetState(m_id) : nullptr;
}

// Taking a pointer to member lets one check serve the four float settings. Zero passes; NaN,
// infinity and negative values are logged and leave the old setting in place.
void NavMeshAgent::SetParam(float NavAgentParams::*field, float value, const char* what) {
    if (!std::isfinite(value) || value < 0) {
        Log::Error("[NAVIGATION] " + sceneObject().name + ": " + what +
                   " must be a finite number >= 0, got " + std::to_string(value));
        return;
    }
    m_params.*field = value;
    PushParams();
}

void NavMeshAgent::SetSpeed(float v) {
    SetParam(&NavAgentParams::speed, v, "speed");
}
void NavMeshAgent::SetAngularSpeed(float v) {
    SetParam(&NavAgentParams::angularSpeed, v, "angularSpeed");
}
void NavMeshAgent::SetAcceleration(float v) {
    SetParam(&NavAgentParams::acceleration, v, "acceleration");
}
void NavMeshAgent::SetStoppingDistance(float v) {
    SetParam(&NavAgentParams::stoppingDistance, v, "stoppingDistance");
}
void NavMeshAgent::SetAutoBraking(bool v) {
    m_params.autoBraking = v;
    PushParams();
}
void NavMeshAgent::SetAreaMask(int mask) {
    m_params.areaMask = mask;
    PushParams();
}

// Without a placed agent nothing is sent, but the value is not lost: it stays in m_params, which
// OnEnable hands to AddAgent.
void NavMeshAgent::PushParams() {
    if (NavAgentSimulation* sim = simulation())
        sim->SetParams(m_id, m_params);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    NavAgentSimulation* sim = simulation();
    return sim && sim->SetDestination(m_id, target);
}

// Falls back to the object's own position, so a caller measuring the way to go gets zero while
// there is no agent.
Vector3 NavMeshAgent::destination() const {
    const NavAgentState* s = state();
    return s ? s->destination : transform().position();
}

// Remembered here as well as in the simulation, because each OnEnable creates a new agent that has
// to be told again.
void NavMeshAgent::SetIsStopped(bool stopped) {
    m_isStopped = stopped;
    if (NavAgentSimulation* sim = simulation())
        sim->SetStopped(m_id, stopped);
}

void NavMeshAgent::ResetPath() {
    if (NavAgentSimulation* sim = simulation())
        sim->ResetPath(m_id);
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavAgentSimulation* sim = simulation();
    if (!sim || !sim->Warp(m_id, position))
        return false;
    // Writes the transform at once, so the object does not show its old place until the next step.
    // With updatePosition off it stays where it is.
    ApplyToTransform();
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    const NavAgentState* s = state();
    return s && s->isOnNavMesh;
}
bool NavMeshAgent::hasPath() const {
    const NavAgentState* s = state();
    return s && s->hasPath;
}
bool NavMeshAgent::pathPending() const {
    const NavAgentState* s = state();
    return s && s->pathPending;
}
NavMeshPathStatus NavMeshAgent::pathStatus() const {
    const NavAgentState* s = state();
    return s ? s->pathStatus : NavMeshPathStatus::PathComplete;
}
// Also 0 when there is no agent, so zero alone does not prove an arrival.
float NavMeshAgent::remainingDistance() const {
    const NavAgentState* s = state();
    return s ? s->remainingDistance : 0.0f;
}
Vector3 NavMeshAgent::pathEndPosition() const {
    const NavAgentState* s = state();
    return s ? s->pathEndPosition : transform().position();
}
Vector3 NavMeshAgent::velocity() const {
    const NavAgentState* s = state();
    return s ? s->velocity : Vector3::zero();
}
Vector3 NavMeshAgent::nextPosition() const {
    const NavAgentState* s = state();
    return s ? s->position : transform().position();
}

void NavMeshAgent::SetNextPosition(Vector3 position) {
    if (NavAgentSimulation* sim = simulation())
        sim->SetNextPosition(m_id, position);
}

void NavMeshAgent::OnEnable() {
    NavigationSystem& system = World::current().GetSystem<NavigationSystem>();
    const Transform& t = transform();
    // Must come first: SetStopped and isOnNavMesh below both work through m_id. Only the yaw is
    // passed on, since the simulation keeps a single heading.
    m_id = system.agents().AddAgent(t.position(), t.eulerAngles().y, m_params);
    system.agents().SetStopped(m_id, m_isStopped);
    system.Register(*this);
    if (isOnNavMesh())
        ApplyToTransform(); // snapped onto the mesh
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* system = World::current().FindSystem<NavigationSystem>()) {
        system->agents().RemoveAgent(m_id);
        system->Unregister(*this);
    }
    // Cleared even when no system is found, so the getters return their fallbacks from here on.
    m_id = {};
}

void NavMeshAgent::ApplyToTransform() {
    const NavAgentState* s = state();
    if (!s || !s->isOnNavMesh)
        return;
    Transform& t = transform();
    if (m_updatePosition)
        t.SetPosition(s->position);
    // A standing agent leaves the object's rotation alone, so other code may turn it. A moving one
    // sets yaw only, which resets pitch and roll to zero.
    if (m_updateRotation && s->velocity.sqrMagnitude() > 0)
        t.SetRotation(s->rotation());
}

} // namespace Engine
