#pragma once
// An agent that walks its node path on the navigation mesh and, when towers block the way,
// flies straight over them: at the end of a blocked path it leaves the mesh, heads for its
// destination for a while, and lands where it finds the mesh below itself again.

#include "battle/agents/Agent.h"

namespace TowerDefense::Agents {

class FlyingAgent : public Agent {
public:
    /// How long it flies before it looks for the mesh below itself.
    float m_WaitTime = 0.5f;
    /// How far below itself it looks for the mesh to land on.
    float landingProbeDistance = 1.5f;

    void Initialize() override;

protected:
    void OnPartialPathUpdate() override;
    /// Flies toward its destination; lands once it finds the mesh below itself.
    void PushingThroughUpdate() override;

private:
    bool MeshBelow() const;

    float m_CurrentWaitTime = 0;
};

} // namespace TowerDefense::Agents
