#pragma once
// An agent that walks its node path on the navigation mesh and, when towers block the way,
// flies straight over them: at the end of a blocked path it leaves the mesh, heads for its
// destination for a while, and lands where it finds the mesh below itself again.
//
// Needs an Engine::NavMeshAgent on the same object (its speed is the agent's speed).

#include "battle/agents/Agent.h"

#include "engine/navigation/NavMeshAgent.h"

namespace TowerDefense::Agents {

class FlyingAgent : public Agent {
public:
    /// How long it flies before it looks for the mesh below itself.
    float m_WaitTime = 0.5f;
    /// How far below itself it looks for the mesh to land on.
    float landingProbeDistance = 1.5f;

    float movementSpeed() const override;
    void SetMovementSpeed(float speed) override;
    Engine::Vector3 velocity() const override;
    int navMeshMask() const;
    /// The destination cannot be reached on the mesh.
    virtual bool isPathBlocked() const;
    /// Remaining distance within the stopping distance.
    virtual bool isAtDestination() const;

    void Initialize() override;
    void Remove() override;

protected:
    void OnCreate() override;
    void Update() override;
    void NavigateTo(Engine::Vector3 point) override;
    void HandleDestinationReached() override;
    void PathUpdate();
    void OnCompletePathUpdate();
    void OnPartialPathUpdate();
    Engine::NavMeshAgent* navMeshAgent() const { return m_NavMeshAgent.get(); }

private:
    void PushThrough();
    bool MeshBelow() const;

    Engine::Ref<Engine::NavMeshAgent> m_NavMeshAgent;
    float m_CurrentWaitTime = 0;
    bool m_SetOff = false; // has left its starting node in this life
};

} // namespace TowerDefense::Agents
