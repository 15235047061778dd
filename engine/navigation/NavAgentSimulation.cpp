#include "engine/navigation/NavAgentSimulation.h"

#include "engine/math/Mathf.h"
#include "engine/navigation/NavigationMeshImpl.h"

#include <algorithm>
#include <cmath>
#include <recastnavigation/DetourPathCorridor.h>

namespace Engine {

using NavDetail::Load;
using NavDetail::Store;

namespace {

// Corners looked ahead for steering; the distance past the last one is read as a straight line.
constexpr int kMaxCorners = 4;

// The step runs along the line to the corner, across the ground: sideways by less than a
// thousandth of its length.
bool HeadsStraightFor(Engine::Vector3 step, Engine::Vector3 toCorner) {
    const float cross = step.x * toCorner.z - step.z * toCorner.x;
    const float dot = step.x * toCorner.x + step.z * toCorner.z;
    return dot > 0 && std::fabs(cross) <= 1e-3f * step.magnitude() * toCorner.magnitude();
}
// Closer than this to its first corner, an agent looks for its next corners every frame.
constexpr float kCornerReach = 0.1f;
// Polygons remembered while a sliced search runs, to splice its result onto where the agent
// has walked meanwhile.
constexpr int kMaxVisited = 64;

bool ValidParams(const NavAgentParams& p) {
    const float values[] = {p.speed, p.angularSpeed, p.acceleration, p.stoppingDistance};
    for (float v : values)
        if (!std::isfinite(v) || v < 0)
            return false;
    return true;
}

// Whether every polygon of the corridor still exists (a changed tile renews its polygons' ids).
bool CorridorValid(const dtPathCorridor& corridor, const dtNavMesh& mesh) {
    const dtPolyRef* path = corridor.getPath();
    for (int i = 0; i < corridor.getPathCount(); ++i)
        if (!mesh.isValidPolyRef(path[i]))
            return false;
    return true;
}

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

} // namespace

struct NavAgentSimulation::Agent {
    NavAgentState state;
    NavAgentParams params;
    dtPathCorridor corridor;
    std::uint32_t generation = 1;
    bool alive = false;
    bool hasTarget = false; // a destination is set: walking to it or waiting for a re-plan
    bool queued = false;
    bool cornersDirty = true;
    int cornerCount = 0;
    bool cornersReachEnd = false;
    float corners[3 * kMaxCorners] = {};
    float beyondFirstCorner = 0; // path length from the first corner on
};

struct NavAgentSimulation::Search {
    NavDetail::NavQueryPtr now;    // synchronous plans and placement
    NavDetail::NavQueryPtr sliced; // the re-plan in progress
    NavDetail::PolyPath plan;      // scratch of synchronous plans, reused
    NavDetail::PolyPath replan;    // scratch of finished re-plans, reused
    const dtNavMesh* mesh = nullptr;
    std::uint32_t build = 0;
    NavAgentId active;
    dtQueryFilter filter;
    dtPolyRef endRef = 0;
    Vector3 end;
    std::vector<dtPolyRef> visited;
};

NavAgentSimulation::NavAgentSimulation(NavigationMesh& mesh)
    : m_mesh(mesh), m_search(std::make_unique<Search>()), m_seenVersion(mesh.version() - 1) {}

NavAgentSimulation::~NavAgentSimulation() = default;

NavAgentSimulation::Agent* NavAgentSimulation::Find(NavAgentId id) {
    if (id.index >= m_agents.size())
        return nullptr;
    Agent& a = *m_agents[id.index];
    return a.alive && a.generation == id.generation ? &a : nullptr;
}

const NavAgentSimulation::Agent* NavAgentSimulation::Find(NavAgentId id) const {
    return const_cast<NavAgentSimulation*>(this)->Find(id);
}

bool NavAgentSimulation::IsAlive(NavAgentId id) const {
    return Find(id) != nullptr;
}

int NavAgentSimulation::agentCount() const {
    return static_cast<int>(m_agents.size() - m_free.size());
}

const NavAgentState* NavAgentSimulation::GetState(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? &a->state : nullptr;
}

const NavAgentParams* NavAgentSimulation::GetParams(NavAgentId id) const {
    const Agent* a = Find(id);
    return a ? &a->params : nullptr;
}

bool NavAgentSimulation::SetParams(NavAgentId id, const NavAgentParams& params) {
    Agent* a = Find(id);
    if (!a || !ValidParams(params))
        return false;
    a->params = params;
    return true;
}

NavAgentId NavAgentSimulation::AddAgent(Vector3 position, float headingDegrees,
                                        const NavAgentParams& params) {
    AdoptMeshChange();
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_agents.size());
        m_agents.push_back(std::make_unique<Agent>());
        m_agents.back()->corridor.init(NavDetail::kMaxPathPolys);
    }
    Agent& a = *m_agents[index];
    const std::uint32_t generation = a.generation;
    a.state = {};
    a.params = ValidParams(params) ? params : NavAgentParams{};
    a.alive = true;
    a.hasTarget = a.queued = false;
    a.cornersDirty = true;
    a.state.position = position.isFinite() ? position : Vector3::zero();
    a.state.heading = std::isfinite(headingDegrees) ? Mathf::Repeat(headingDegrees, 360) : 0;
    a.corridor.reset(0, &a.state.position.x);
    Relocate(a);
    return {index, generation};
}

void NavAgentSimulation::RemoveAgent(NavAgentId id) {
    Agent* a = Find(id);
    if (!a)
        return;
    CancelSearch(id, *a);
    a->alive = false;
    a->queued = false;
    if (++a->generation == 0)
        a->generation = 1;
    m_free.push_back(id.index);
}

// Re-reads the mesh after a build or tile change: agents on vanished polygons are moved to
// the nearest mesh point, paths are cut where they became invalid, and every agent with a
// destination is queued for a re-plan.
void NavAgentSimulation::AdoptMeshChange() {
    if (m_seenVersion == m_mesh.version())
        return;
    m_seenVersion = m_mesh.version();
    const NavigationMesh::Impl& impl = m_mesh.impl();
    Search& s = *m_search;
    const bool rebuilt = s.build != impl.buildCount;
    if (rebuilt) {
        s.build = impl.buildCount;
        s.mesh = impl.mesh.get();
        s.now.reset();
        s.sliced.reset();
        if (s.mesh) {
            s.now.reset(dtAllocNavMeshQuery());
            s.sliced.reset(dtAllocNavMeshQuery());
            s.now->init(s.mesh, NavDetail::kMaxSearchNodes);
            s.sliced->init(s.mesh, NavDetail::kMaxSearchNodes);
        }
    }
    // The search in flight may walk polygons that no longer exist: start it over.
    if (Agent* active = Find(s.active)) {
        active->queued = true;
        if (m_queueHead > 0)
            m_queue[--m_queueHead] = s.active;
        else
            m_queue.insert(m_queue.begin(), s.active);
    }
    s.active = {};

    for (std::uint32_t i = 0; i < m_agents.size(); ++i) {
        Agent& a = *m_agents[i];
        if (!a.alive)
            continue;
        const dtPolyRef first = a.corridor.getFirstPoly();
        if (rebuilt || !s.mesh || !s.mesh->isValidPolyRef(first)) {
            Relocate(a);
        } else if (!CorridorValid(a.corridor, *s.mesh)) {
            // Only a corridor through a changed tile changes its corners; the many that pass
            // elsewhere keep the corners they have.
            const dtQueryFilter filter = impl.MakeFilter(a.params.areaMask);
            a.corridor.trimInvalidPath(first, &a.state.position.x, s.now.get(), &filter);
            a.cornersDirty = true;
        }
        if (a.hasTarget && a.state.isOnNavMesh)
            Enqueue({i, a.generation}, a);
    }
}

// Puts the agent on the mesh point nearest its position; its path, if any, is lost.
bool NavAgentSimulation::Relocate(Agent& a) {
    const NavigationMesh::Impl& impl = m_mesh.impl();
    dtPolyRef ref = 0;
    Vector3 nearest;
    const dtQueryFilter filter = impl.MakeFilter(a.params.areaMask);
    if (!m_search->now || !impl.FindNearest(*m_search->now, a.state.position, impl.searchExtents(),
                                            filter, ref, nearest)) {
        a.state.isOnNavMesh = false;
        a.state.velocity = Vector3::zero();
        a.state.hasPath = false;
        a.corridor.reset(0, &a.state.position.x);
        return false;
    }
    a.state.position = nearest;
    a.state.isOnNavMesh = true;
    a.state.hasPath = false;
    a.corridor.reset(ref, &nearest.x);
    a.cornersDirty = true;
    return true;
}

bool NavAgentSimulation::PlanNow(Agent& a, Vector3 target) {
    const NavigationMesh::Impl& impl = m_mesh.impl();
    if (!a.state.isOnNavMesh || !target.isFinite() || !m_search->now)
        return false;
    const dtQueryFilter filter = impl.MakeFilter(a.params.areaMask);
    NavDetail::PolyPath& path = m_search->plan;
    impl.FindPolyPath(*m_search->now, a.corridor.getFirstPoly(), a.state.position, target, filter,
                      path);
    if (path.status == NavMeshPathStatus::PathInvalid)
        return false;
    a.state.destination = target;
    a.state.pathStatus = path.status;
    a.state.pathEndPosition = path.end;
    a.state.hasPath = true;
    a.state.pathPending = false;
    a.hasTarget = true;
    a.corridor.setCorridor(&path.end.x, path.polys.data(), static_cast<int>(path.polys.size()));
    RefreshCorners(a);
    return true;
}

bool NavAgentSimulation::SetDestination(NavAgentId id, Vector3 target) {
    AdoptMeshChange();
    Agent* a = Find(id);
    if (!a || !PlanNow(*a, target))
        return false;
    CancelSearch(id, *a);
    return true;
}

void NavAgentSimulation::ResetPath(NavAgentId id) {
    Agent* a = Find(id);
    if (!a)
        return;
    CancelSearch(id, *a);
    EndPath(*a, false);
}

void NavAgentSimulation::SetStopped(NavAgentId id, bool stopped) {
    if (Agent* a = Find(id))
        a->state.isStopped = stopped;
}

bool NavAgentSimulation::Warp(NavAgentId id, Vector3 position) {
    AdoptMeshChange();
    Agent* a = Find(id);
    if (!a || !position.isFinite())
        return false;
    const Vector3 before = a->state.position;
    a->state.position = position;
    if (!Relocate(*a)) {
        // Nowhere to stand: stay where it was, as it was.
        a->state.position = before;
        Relocate(*a);
        return false;
    }
    a->state.velocity = Vector3::zero();
    if (a->hasTarget && !a->queued) {
        CancelSearch(id, *a);
        if (!PlanNow(*a, a->state.destination))
            EndPath(*a, false);
    }
    return true;
}

void NavAgentSimulation::SetNextPosition(NavAgentId id, Vector3 position) {
    AdoptMeshChange();
    Agent* a = Find(id);
    if (!a || !a->state.isOnNavMesh || !position.isFinite() || !m_search->now)
        return;
    const dtQueryFilter filter = m_mesh.impl().MakeFilter(a->params.areaMask);
    if (a->corridor.movePosition(&position.x, m_search->now.get(), &filter))
        a->state.position = Load(a->corridor.getPos());
    a->cornersDirty = true;
}

void NavAgentSimulation::EndPath(Agent& a, bool arrived) {
    a.hasTarget = a.queued = false;
    a.state.hasPath = a.state.pathPending = false;
    a.state.remainingDistance = 0;
    if (arrived)
        a.state.velocity = Vector3::zero();
    a.corridor.reset(a.corridor.getFirstPoly(), &a.state.position.x);
    a.cornerCount = 0;
    a.cornersDirty = false;
}

void NavAgentSimulation::Enqueue(NavAgentId id, Agent& a) {
    a.state.pathPending = true;
    if (!a.queued) {
        a.queued = true;
        if (m_queueHead > 0 && 2 * m_queueHead >= m_queue.size()) { // drop the spent front
            m_queue.erase(m_queue.begin(), m_queue.begin() + std::ptrdiff_t(m_queueHead));
            m_queueHead = 0;
        }
        m_queue.push_back(id);
    }
}

void NavAgentSimulation::CancelSearch(NavAgentId id, Agent& a) {
    a.queued = false; // its queue entry is skipped when reached
    a.state.pathPending = false;
    if (m_search->active == id)
        m_search->active = {};
}

void NavAgentSimulation::SetReplanIterationsPerStep(int iterations) {
    m_replanIterations = std::max(1, iterations);
}

int NavAgentSimulation::pendingPathCount() const {
    int count = Find(m_search->active) ? 1 : 0;
    for (std::size_t i = m_queueHead; i < m_queue.size(); ++i) {
        const NavAgentId id = m_queue[i];
        const Agent* a = Find(id);
        count += a && a->queued ? 1 : 0;
    }
    return count;
}

bool NavAgentSimulation::hasPendingPaths() const {
    if (Find(m_search->active))
        return true;
    return std::any_of(m_queue.begin() + std::ptrdiff_t(m_queueHead), m_queue.end(),
                       [&](const NavAgentId& id) {
                           const Agent* a = Find(id);
                           return a && a->queued;
                       });
}

bool NavAgentSimulation::StartSearch(NavAgentId id, Agent& a) {
    const NavigationMesh::Impl& impl = m_mesh.impl();
    Search& s = *m_search;
    s.filter = impl.MakeFilter(a.params.areaMask);
    Vector3 end;
    if (!impl.FindNearest(*s.now, a.state.destination, impl.searchExtents(), s.filter, s.endRef,
                          end)) {
        a.state.pathStatus = NavMeshPathStatus::PathInvalid;
        EndPath(a, false);
        return false;
    }
    s.end = end;
    const dtPolyRef start = a.corridor.getFirstPoly();
    if (dtStatusFailed(s.sliced->initSlicedFindPath(start, s.endRef, &a.state.position.x, &end.x,
                                                    &s.filter))) {
        a.state.pathStatus = NavMeshPathStatus::PathInvalid;
        EndPath(a, false);
        return false;
    }
    s.active = id;
    s.visited.assign(1, start);
    return true;
}

void NavAgentSimulation::FinishSearch(unsigned status) {
    Search& s = *m_search;
    const NavAgentId id = s.active;
    s.active = {};
    Agent* a = Find(id);
    if (!a)
        return;
    NavDetail::PolyPath& path = s.replan;
    path.polys.resize(NavDetail::kMaxPathPolys);
    int count = 0;
    if (dtStatusSucceed(status))
        status =
            s.sliced->finalizeSlicedFindPath(path.polys.data(), &count, NavDetail::kMaxPathPolys);
    path.polys.resize(dtStatusSucceed(status) ? static_cast<size_t>(count) : 0);
    m_mesh.impl().FinishPath(*s.sliced, status, s.endRef, s.end, s.filter, path);
    if (path.status == NavMeshPathStatus::PathInvalid) {
        a->state.pathStatus = NavMeshPathStatus::PathInvalid;
        EndPath(*a, false);
        return;
    }
    // The agent kept walking while the search ran: start the new path where it is now.
    count = static_cast<int>(path.polys.size());
    path.polys.resize(NavDetail::kMaxPathPolys);
    count = dtMergeCorridorStartMoved(path.polys.data(), count, NavDetail::kMaxPathPolys,
                                      s.visited.data(), static_cast<int>(s.visited.size()));
    if (count == 0 || path.polys[0] != a->corridor.getFirstPoly()) {
        Enqueue(id, *a); // it wandered off the searched route: plan again
        return;
    }
    a->state.pathStatus = path.status;
    a->state.pathEndPosition = path.end;
    a->state.hasPath = true;
    a->state.pathPending = false;
    a->corridor.setCorridor(&path.end.x, path.polys.data(), count);
    a->cornersDirty = true;
}

void NavAgentSimulation::RunReplans(int budget) {
    Search& s = *m_search;
    m_lastIterations = 0;
    if (!s.sliced)
        return;
    while (budget > 0) {
        if (!Find(s.active)) {
            s.active = {};
            if (m_queueHead == m_queue.size()) {
                m_queue.clear();
                m_queueHead = 0;
                break;
            }
            const NavAgentId id = m_queue[m_queueHead++];
            Agent* a = Find(id);
            if (!a || !a->queued)
                continue;
            a->queued = false;
            --budget; // starting a search costs about one expansion
            if (!StartSearch(id, *a))
                continue;
        }
        int done = 0;
        const dtStatus status = s.sliced->updateSlicedFindPath(budget, &done);
        budget -= std::max(1, done);
        m_lastIterations += std::max(1, done);
        if (!dtStatusInProgress(status))
            FinishSearch(status);
    }
}

// Caches the next corners of the path and the distance left along them.
void NavAgentSimulation::RefreshCorners(Agent& a) {
    a.cornersDirty = false;
    a.cornerCount = 0;
    a.cornersReachEnd = false;
    if (!a.state.hasPath || !m_search->now)
        return;
    const dtQueryFilter filter = m_mesh.impl().MakeFilter(a.params.areaMask);
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    a.cornerCount =
        a.corridor.findCorners(a.corners, flags, polys, kMaxCorners, m_search->now.get(), &filter);
    a.cornersReachEnd = a.cornerCount > 0 && (flags[a.cornerCount - 1] & DT_STRAIGHTPATH_END) != 0;
    float distance = 0;
    Vector3 from = a.cornerCount > 0 ? Load(a.corners) : a.state.position;
    for (int i = 1; i < a.cornerCount; ++i) {
        const Vector3 c = Load(&a.corners[3 * i]);
        distance += Vector3::Distance(from, c);
        from = c;
    }
    if (!a.cornersReachEnd)
        distance += Vector3::Distance(from, Load(a.corridor.getTarget()));
    a.beyondFirstCorner = distance;
    UpdateRemainingDistance(a);
}

void NavAgentSimulation::UpdateRemainingDistance(Agent& a) {
    a.state.remainingDistance =
        a.beyondFirstCorner +
        (a.cornerCount > 0 ? Vector3::Distance(a.state.position, Load(a.corners)) : 0.0f);
}

void NavAgentSimulation::Move(Agent& a, float dt) {
    NavAgentState& st = a.state;
    if (!st.isOnNavMesh)
        return;
    if (a.cornersDirty)
        RefreshCorners(a);
    const NavAgentParams& p = a.params;

    // Desired velocity: toward the next corner at top speed, braking for the end.
    Vector3 desired;
    bool finalLeg = false;
    float toCorner = 0;
    if (st.hasPath && !st.isStopped && a.cornerCount > 0 &&
        !(p.stoppingDistance > 0 && st.remainingDistance <= p.stoppingDistance)) {
        const Vector3 offset = Flat(Load(a.corners) - st.position);
        toCorner = offset.magnitude();
        finalLeg = a.cornersReachEnd && a.cornerCount == 1;
        float speed = p.speed;
        if (p.autoBraking && a.cornersReachEnd)
            speed = std::min(speed,
                             std::sqrt(2.0f * p.acceleration *
                                       std::max(0.0f, st.remainingDistance - p.stoppingDistance)));
        desired = offset.normalized() * speed;
    }
    const Vector3 change = Vector3::ClampMagnitude(desired - st.velocity, p.acceleration * dt);
    st.velocity += change;

    const Vector3 step = st.velocity * dt;
    bool arrived = st.hasPath && a.cornerCount == 0;
    const dtPolyRef firstBefore = a.corridor.getFirstPoly();
    const int pathBefore = a.corridor.getPathCount();
    const Vector3 from = st.position;
    const bool moves = step.sqrMagnitude() > 0;
    if (finalLeg && step.magnitude() >= toCorner) {
        const Vector3 end = Load(a.corners);
        const dtQueryFilter filter = m_mesh.impl().MakeFilter(p.areaMask);
        a.corridor.movePosition(&end.x, m_search->now.get(), &filter);
        arrived = true;
    } else if (moves) {
        const dtQueryFilter filter = m_mesh.impl().MakeFilter(p.areaMask);
        const Vector3 next = st.position + step;
        a.corridor.movePosition(&next.x, m_search->now.get(), &filter);
    }
    const dtPolyRef before = m_search->visited.empty() ? 0 : m_search->visited.back();
    st.position = Load(a.corridor.getPos());
    if (Find(m_search->active) == &a && a.corridor.getFirstPoly() != before &&
        m_search->visited.size() < kMaxVisited)
        m_search->visited.push_back(a.corridor.getFirstPoly());

    const Vector3 flat = Flat(st.velocity);
    if (flat.sqrMagnitude() > 1e-6f) {
        const float target = std::atan2(flat.x, flat.z) * Mathf::Rad2Deg;
        const float turn = Mathf::Clamp(Mathf::DeltaAngle(st.heading, target), -p.angularSpeed * dt,
                                        p.angularSpeed * dt);
        st.heading = Mathf::Repeat(st.heading + turn, 360);
    }

    if (arrived && !st.pathPending && st.pathStatus == NavMeshPathStatus::PathComplete) {
        EndPath(a, true);
        return;
    }
    if (arrived)
        st.velocity = Vector3::zero(); // waits at the end of a partial path for a way through
    // An agent standing still (stopped, waiting, or holding at its stopping distance) keeps the
    // corners it has: they change only when it moves or its corridor does (cornersDirty). One
    // that moved straight for its first corner within the same polygons keeps them too: the rest
    // of a shortest path is the shortest from any point on the way to its first corner. Only
    // the distance left changes, until it is about to reach that corner.
    if (!moves && !arrived)
        return;
    const float near = std::max(2.0f * step.magnitude(), kCornerReach);
    const bool towardCorner = a.cornerCount > 0 && HeadsStraightFor(Flat(st.position - from),
                                                                    Flat(Load(a.corners) - from));
    if (!arrived && towardCorner && a.corridor.getFirstPoly() == firstBefore &&
        a.corridor.getPathCount() == pathBefore &&
        Flat(Load(a.corners) - st.position).sqrMagnitude() > near * near)
        UpdateRemainingDistance(a);
    else
        RefreshCorners(a);
}

void NavAgentSimulation::Step(float dt) {
    Step(dt, m_replanIterations);
}

void NavAgentSimulation::Step(float dt, int replanIterations) {
    AdoptMeshChange();
    RunReplans(replanIterations);
    if (!(dt > 0) || !std::isfinite(dt))
        return;
    for (auto& agent : m_agents)
        if (agent->alive)
            Move(*agent, dt);
}

} // namespace Engine
