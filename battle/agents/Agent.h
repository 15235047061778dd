#pragma once
// An enemy of the battle: a targetable that a wave spawns at a node and that walks its node
// path on the navigation mesh. It counts among the level's enemies from Initialize until
// Remove, and goes back to its pool when removed. Concrete agents decide what to do when towers
// block the way (PathUpdate and OnPartialPathUpdate).
//
// Needs an Engine::NavMeshAgent on the same object: its speed is the agent's speed.

#include "battle/agents/Node.h"
#include "battle/health/Targetable.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Ref.h"

namespace TowerDefense::Level {
class LevelManager;
}

namespace TowerDefense::Agents {

class Agent : public ActionGameFramework::Health::Targetable {
public:
    enum class State {
        OnCompletePath = 0,
        OnPartialPath = 1,
        Attacking = 2,
        PushingThrough = 3,
        PathComplete = 4
    };

    /// Raised when the agent reaches a node without successor.
    Engine::Event<Nodes::Node&> destinationReached;
    /// Where effects sit on the agent, in its own frame, and their scale.
    Engine::Vector3 appliedEffectOffset;
    float appliedEffectScale = 1;

    State state() const { return m_State; }
    Nodes::Node* currentNode() const { return m_CurrentNode.get(); }

    /// The speed it moves at before any slow, as first looked up.
    float originalMovementSpeed() const { return m_OriginalMovementSpeed; }
    /// The speed it moves at now (slows change it).
    float movementSpeed() const;
    void SetMovementSpeed(float speed);
    /// The navigation agent's velocity (zero while it is off).
    Engine::Vector3 velocity() const override;
    int navMeshMask() const;
    /// The destination cannot be reached on the mesh (the path ends short of it).
    virtual bool isPathBlocked() const;
    /// Remaining distance within the stopping distance.
    virtual bool isAtDestination() const;

    /// Stores the node the agent heads for (nothing else).
    virtual void SetNode(Nodes::Node& node) { m_CurrentNode = &node; }
    /// Called by a node whose trigger the agent enters: from its current node it goes on to
    /// the next, or, at an end node, has reached its destination. Other nodes are ignored.
    virtual void GetNextNode(Nodes::Node& currentlyEnteredNode);
    /// Prepares a new or reused agent: full health, on the mesh, counted as a living enemy.
    virtual void Initialize();
    /// Uncounts the agent and returns it to its pool (or destroys it without one). Outside a
    /// life (before Initialize, or removed already) it does nothing.
    void Remove() override;

protected:
    /// Derived classes call this first; it remembers the original movement speed.
    void OnCreate() override;
    void Update() override;
    /// Heads for a random point of the current node's area, at the node's height.
    virtual void MoveToNode();
    virtual void HandleDestinationReached();
    /// Sets off toward the point (when the navigation agent stands on the mesh).
    virtual void NavigateTo(Engine::Vector3 point);
    /// While on a complete path: notices when it becomes blocked.
    virtual void OnCompletePathUpdate();
    /// Every frame of its life, before the walk toward the current node is looked after: the
    /// update of the state it is in. Concrete agents fill in the states they use.
    virtual void PathUpdate();
    virtual void OnPartialPathUpdate() = 0;
    /// Attacking a tower in the way (agents that bite towers).
    virtual void AttackingUpdate() {}
    /// Off the mesh, on the way over a blocked path (agents that fly).
    virtual void PushingThroughUpdate() {}

    Engine::NavMeshAgent* navMeshAgent() const { return m_NavMeshAgent.get(); }
    Engine::Vector3 destination() const { return m_Destination; }
    Level::LevelManager* levelManager();
    void SetState(State s) { m_State = s; }

private:
    Engine::Ref<Engine::NavMeshAgent> m_NavMeshAgent;
    Engine::Ref<Nodes::Node> m_CurrentNode;
    Engine::Ref<Level::LevelManager> m_LevelManager;
    State m_State = State::OnCompletePath;
    float m_OriginalMovementSpeed = 0;
    Engine::Vector3 m_Destination;
    bool m_InLife = false;  // between Initialize and Remove
    bool m_Counted = false; // Initialize found a level manager to count it
    bool m_SetOff = false;  // has been sent on from a node in this life
};

} // namespace TowerDefense::Agents
