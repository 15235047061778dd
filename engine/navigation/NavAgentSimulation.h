#pragma once
// Agents walking a NavigationMesh: placement on the mesh, paths to destinations, steering
// with speed, acceleration, turning and stopping distance, and re-planning when tiles change.
//
// Contract:
// - SetDestination plans at once: on return the path, its status and pathPending are final.
// - When the mesh's tiles change, every agent with a destination keeps walking what is left
//   of its old path with pathPending set, while re-plans run in order of request, sliced
//   under a per-Step budget of search iterations (deterministic, unlike a time budget).
// - An agent whose ground is carved away is moved to the nearest mesh point; with none in
//   reach it is off the mesh (isOnNavMesh false) and stands still.
// - An agent that reaches its destination drops the path (hasPath false); the status of the
//   last path stays readable. At the end of a partial path it waits, keeping path and
//   destination, so a re-plan after a tile change can take it on. A stopping distance halts
//   it earlier, keeping the path.
// - Ids carry generations: a removed agent's id is ignored by every call.

#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class NavigationMesh;

struct NavAgentParams {
    float speed = 3.5f;          // top speed, units per second
    float angularSpeed = 120.0f; // turning speed of the heading, degrees per second
    float acceleration = 8.0f;   // units per second squared, speeding up and braking
    float stoppingDistance = 0.0f;
    bool autoBraking = true; // slow down to arrive at the end instead of overshooting
    int areaMask = NavAreas::kAllAreas;
};

struct NavAgentId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const NavAgentId&) const = default;
    constexpr bool isValid() const { return generation != 0; }
};

// What an agent looks like after the last Step (or call that changed it).
struct NavAgentState {
    Vector3 position; // simulated position on the mesh ("next position")
    Vector3 velocity;
    float heading = 0; // degrees about +Y; 0 faces +Z
    Vector3 destination;
    Vector3 pathEndPosition;
    NavMeshPathStatus pathStatus = NavMeshPathStatus::PathComplete;
    float remainingDistance = 0; // along the path's corners to its end
    bool hasPath = false;
    bool pathPending = false;
    bool isOnNavMesh = false;
    bool isStopped = false;

    Quaternion rotation() const { return Quaternion::Euler(0, heading, 0); }
};

class NavAgentSimulation {
public:
    // Search iterations (polygons expanded) per Step for re-planning after tile changes.
    static constexpr int kDefaultReplanIterations = 3000;

    explicit NavAgentSimulation(NavigationMesh& mesh);
    ~NavAgentSimulation();
    NavAgentSimulation(const NavAgentSimulation&) = delete;
    NavAgentSimulation& operator=(const NavAgentSimulation&) = delete;

    // Places an agent at the mesh point nearest `position`; off the mesh when none is near.
    NavAgentId AddAgent(Vector3 position, float headingDegrees, const NavAgentParams& params);
    void RemoveAgent(NavAgentId id);
    bool IsAlive(NavAgentId id) const;
    int agentCount() const;

    const NavAgentState* GetState(NavAgentId id) const; // null for a removed agent
    const NavAgentParams* GetParams(NavAgentId id) const;
    // Non-finite or negative values are rejected (false, nothing changed).
    bool SetParams(NavAgentId id, const NavAgentParams& params);

    // Plans a path to `target`. False (nothing changed) when the agent is off the mesh or no
    // mesh lies near the target; a partial path counts as accepted.
    bool SetDestination(NavAgentId id, Vector3 target);
    void ResetPath(NavAgentId id);
    void SetStopped(NavAgentId id, bool stopped);
    // Moves the agent to the mesh point nearest `position`, dropping its speed; a destination
    // it had is planned again from there. False when no mesh is near.
    bool Warp(NavAgentId id, Vector3 position);
    // Moves the simulated position toward `position` over the mesh surface, as far as walls
    // allow (for objects that move themselves and drag the agent along).
    void SetNextPosition(NavAgentId id, Vector3 position);

    // Adopts tile changes, runs re-plans under the budget, then moves every agent by dt.
    void Step(float dt);
    // The same with this step's re-plan budget in place of the set one (0: no re-plans).
    void Step(float dt, int replanIterations);

    void SetReplanIterationsPerStep(int iterations);
    int replanIterationsPerStep() const { return m_replanIterations; }
    int pendingPathCount() const; // agents waiting for a re-plan
    bool hasPendingPaths() const; // any waiting (cheaper than counting them)
    int lastStepIterations() const { return m_lastIterations; }

private:
    struct Agent;
    struct Search;
    Agent* Find(NavAgentId id);
    const Agent* Find(NavAgentId id) const;
    void AdoptMeshChange();
    bool Relocate(Agent& agent);
    bool PlanNow(Agent& agent, Vector3 target);
    void Enqueue(NavAgentId id, Agent& agent);
    void CancelSearch(NavAgentId id, Agent& agent);
    void RunReplans(int budget);
    bool StartSearch(NavAgentId id, Agent& agent);
    void FinishSearch(unsigned status);
    void RefreshCorners(Agent& agent);
    void UpdateRemainingDistance(Agent& agent);
    void Move(Agent& agent, float dt);
    void EndPath(Agent& agent, bool arrived);

    NavigationMesh& m_mesh;
    std::vector<std::unique_ptr<Agent>> m_agents;
    std::vector<std::uint32_t> m_free;
    // Re-plans waiting, from m_queueHead on; the spent front is dropped in place, so the
    // queue keeps its room and queuing allocates nothing once it has grown.
    std::vector<NavAgentId> m_queue;
    std::size_t m_queueHead = 0;
    std::unique_ptr<Search> m_search;
    std::uint32_t m_seenVersion = 0;
    int m_replanIterations = kDefaultReplanIterations;
    int m_lastIterations = 0;
};

} // namespace Engine
