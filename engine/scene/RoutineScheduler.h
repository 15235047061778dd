#pragma once
// Runs the routines and delayed calls of one world. Owned by the world; components reach it
// through StartRoutine/Invoke.

#include "engine/scene/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : m_world(world) {}
    ~RoutineScheduler();

    /// Takes the routine over and runs it to its first wait.
    RoutineHandle Start(ObjectId owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(ObjectId owner);
    void StopAll();
    int activeCount() const;

    DelayedCallId Invoke(ObjectId owner, std::function<void()> fn, float delay, float repeat);
    void CancelInvoke(ObjectId owner);
    void CancelInvoke(DelayedCallId id);
    bool IsInvoking(ObjectId owner) const;

    /// Frame step 7: routines whose waits are over, then due delayed calls.
    void RunFramePhase();
    /// Resumes every routine waiting for this kind (end of frame, fixed step).
    void ResumeWaiting(WaitKind kind);

    /// Used by awaitables.
    void SetWait(RoutineState& state, WaitKind kind, double seconds,
                 std::function<bool()> condition, std::shared_ptr<RoutineState> waitingOn,
                 std::shared_ptr<AsyncOperation> operation);
    std::shared_ptr<RoutineState> StartChild(RoutineState& parent, Routine child);

private:
    void Resume(RoutineState& state);
    template <class Pred> void ResumeWhere(Pred&& ready);
    void Finish(RoutineState& state);
    void StopState(RoutineState& state);
    bool IsReady(const RoutineState& state) const;

    World& m_world;
    std::vector<std::shared_ptr<RoutineState>> m_routines;
    struct DelayedCall {
        uint64_t id;
        ObjectId owner;
        std::function<void()> fn;
        double due;          // scaled time
        uint64_t readyFrame; // and not before this frame
        float repeat;        // <= 0: once
        bool cancelled = false;
    };
    std::vector<DelayedCall> m_calls;
    uint64_t m_nextCallId = 1;
};

} // namespace Engine
