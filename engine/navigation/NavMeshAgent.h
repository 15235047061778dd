#pragma once
// A navigation agent on a scene object. Enabled on an active object it is placed on the mesh
// at the object's position; each frame, before Update, it walks its path and (unless told
// not to) moves and turns the object. Disabling it drops its path.
//
// Settings (speed ... areaMask) may be set before the object comes to life. Calls that need
// a placed agent (SetDestination, Warp) return false while it is disabled or off the mesh.
// See NavAgentSimulation.h for path, re-plan and arrival rules.

#include "engine/navigation/NavAgentSimulation.h"
#include "engine/scene/Component.h"

namespace Engine {

class NavMeshAgent : public Component {
public:
    float speed() const { return m_params.speed; }
    void SetSpeed(float value);
    float angularSpeed() const { return m_params.angularSpeed; }
    void SetAngularSpeed(float value);
    float acceleration() const { return m_params.acceleration; }
    void SetAcceleration(float value);
    float stoppingDistance() const { return m_params.stoppingDistance; }
    void SetStoppingDistance(float value);
    bool autoBraking() const { return m_params.autoBraking; }
    void SetAutoBraking(bool value);
    int areaMask() const { return m_params.areaMask; }
    void SetAreaMask(int mask);

    // When false the agent simulates only: read nextPosition() and move the object yourself.
    bool updatePosition() const { return m_updatePosition; }
    void SetUpdatePosition(bool value) { m_updatePosition = value; }
    bool updateRotation() const { return m_updateRotation; }
    void SetUpdateRotation(bool value) { m_updateRotation = value; }

    bool SetDestination(Vector3 target);
    Vector3 destination() const;
    bool isStopped() const { return m_isStopped; }
    void SetIsStopped(bool stopped);
    void ResetPath();
    bool Warp(Vector3 position);

    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    NavMeshPathStatus pathStatus() const;
    float remainingDistance() const;
    Vector3 pathEndPosition() const;
    Vector3 velocity() const;
    Vector3 nextPosition() const; // the simulated position (the object's when disabled)
    void SetNextPosition(Vector3 position);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    const NavAgentState* state() const;
    NavAgentSimulation* simulation() const;
    void SetParam(float NavAgentParams::*field, float value, const char* what);
    void PushParams();
    void ApplyToTransform(); // after each navigation step

    NavAgentParams m_params;
    NavAgentId m_id;
    bool m_updatePosition = true;
    bool m_updateRotation = true;
    bool m_isStopped = false;
};

} // namespace Engine
