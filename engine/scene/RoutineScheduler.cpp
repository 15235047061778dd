/*
 * Drives coroutines and timed callbacks from the world's frame phases. Start links a coroutine to
 * a shared state and runs it to its first wait; while it runs, an awaitable records through
 * SetWait what it waits for, and control returns to Resume when it suspends. RunFramePhase polls
 * these waits and resumes the routines that are ready, while ResumeWaiting serves end-of-frame and
 * fixed-step waits. Both run code that may start, stop or cancel more work, so they walk a list up
 * to its starting size and erase flagged entries after the walk.
 */
#include "engine/scene/RoutineScheduler.h"

#include "engine/platform/Log.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

namespace {
std::string OwnerText(ObjectId owner) {
    Object* o = Object::Resolve(owner);
    return o ? o->ToString() : std::string("a destroyed object");
}
} // namespace

// Rethrows the current exception only to learn its type, then logs it. Nothing is passed on, so
// the coroutine goes on to its final suspend point and Resume finishes it like one that ended
// normally.
void Routine::promise_type::unhandled_exception() {
    std::string owner = state ? OwnerText(state->owner) : std::string("?");
    try {
        throw;
    } catch (const std::exception& e) {
        HookAccess::LogException("routine of " + owner, e.what());
    } catch (...) {
        HookAccess::LogException("routine of " + owner, "unknown exception");
    }
}

namespace detail {
void SetWait(Routine::promise_type& promise, WaitKind kind, double seconds,
             std::function<bool()> condition, std::shared_ptr<RoutineState> waitingOn,
             std::shared_ptr<AsyncOperation> operation) {
    promise.scheduler->SetWait(*promise.state, kind, seconds, std::move(condition),
                               std::move(waitingOn), std::move(operation));
}
std::shared_ptr<RoutineState> StartChild(Routine::promise_type& parent, Routine child) {
    return parent.scheduler->StartChild(*parent.state, std::move(child));
}
} // namespace detail

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    auto state = std::make_shared<RoutineState>();
    state->coroutine = h;
    state->owner = owner;
    // Both links must be set before the first Resume, because the body's awaits reach the
    // scheduler and their own state through the promise.
    h.promise().state = state;
    h.promise().scheduler = this;
    m_routines.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

// Runs the child under the parent's owner, so StopOwnedBy finds both. A child that finished
// without waiting is not linked, as there is nothing left to stop.
std::shared_ptr<RoutineState> RoutineScheduler::StartChild(RoutineState& parent, Routine child) {
    std::shared_ptr<RoutineState> started = Start(parent.owner, std::move(child)).state();
    if (started && !started->done) {
        parent.waitingOn = started; // the parent's wait is set right after; this marks the child
        parent.waitingOnChild = true;
    }
    return started;
}

void RoutineScheduler::SetWait(RoutineState& s, WaitKind kind, double seconds,
                               std::function<bool()> condition,
                               std::shared_ptr<RoutineState> waitingOn,
                               std::shared_ptr<AsyncOperation> operation) {
    TimeState& t = m_world.time();
    s.condition = std::move(condition);
    // Compared before waitingOn is overwritten. Waiting on a routine other than the child just
    // started clears the flag, so stopping this routine does not stop one it merely waits for.
    s.waitingOnChild = s.waitingOnChild && waitingOn == s.waitingOn; // set by StartChild
    s.waitingOn = std::move(waitingOn);
    s.operation = std::move(operation);
    // At time 2.0 in frame 10, a scaled wait of 0.5 gives until 2.5 and readyFrame 11, and IsReady
    // asks for both.
    s.readyFrame = t.frameCount + 1;
    if ((kind == WaitKind::ScaledTime || kind == WaitKind::RealTime) && seconds <= 0)
        kind = WaitKind::NextFrame; // a wait of zero or less still yields one frame
    s.wait = kind;
    if (kind == WaitKind::ScaledTime)
        s.until = t.time + seconds;
    else if (kind == WaitKind::RealTime)
        s.until = t.unscaledTime + seconds;
}

void RoutineScheduler::Finish(RoutineState& s) {
    // Set before the frame is destroyed: a local's destructor may call Stop on this same routine,
    // and StopState then returns at once. Clearing the handle before destroy() likewise keeps the
    // frame from being destroyed twice.
    s.done = true;
    if (s.coroutine) {
        Routine::Handle h = std::exchange(s.coroutine, nullptr);
        h.destroy(); // runs the destructors of the routine's locals
    }
    std::shared_ptr<RoutineState> child = s.waitingOnChild ? s.waitingOn : nullptr;
    s.condition = nullptr;
    s.waitingOn.reset();
    s.waitingOnChild = false;
    s.operation.reset();
    if (child)
        StopState(*child); // a child awaited by a stopped parent stops with it
}

// A coroutine may only be destroyed while suspended, so one that is executing, or is just starting
// a child, is only marked; Resume finishes it once it suspends.
void RoutineScheduler::StopState(RoutineState& s) {
    if (s.done)
        return;
    if (s.running)
        s.stopRequested = true;
    else
        Finish(s);
}

void RoutineScheduler::Resume(RoutineState& s) {
    if (s.done || !s.coroutine)
        return;
    s.wait = WaitKind::None;
    s.waitingOnChild = false;
    s.running = true;
    s.coroutine.resume();
    s.running = false;
    if (s.coroutine.done() || s.stopRequested)
        Finish(s);
}

bool RoutineScheduler::IsReady(const RoutineState& s) const {
    const TimeState& t = m_world.time();
    switch (s.wait) {
    case WaitKind::None:
        return false; // running, or about to be resumed by its starter
    case WaitKind::NextFrame:
        return t.frameCount >= s.readyFrame;
    case WaitKind::ScaledTime:
        return t.time >= s.until && t.frameCount >= s.readyFrame;
    case WaitKind::RealTime:
        return t.unscaledTime >= s.until && t.frameCount >= s.readyFrame;
    // The result stays false unless the call completes, and an empty condition is never ready. A
    // missing routine or operation below counts as finished instead.
    case WaitKind::Condition: {
        bool ready = false;
        HookAccess::Guard("routine condition", [&] { ready = s.condition && s.condition(); });
        return ready;
    }
    case WaitKind::Routine:
        return !s.waitingOn || s.waitingOn->done;
    case WaitKind::Async:
        return !s.operation || s.operation->isDone();
    case WaitKind::EndOfFrame:
    case WaitKind::FixedStep:
        return false;
    }
    return false;
}

void RoutineScheduler::RunFramePhase() {
    ResumeWhere([this](const RoutineState& s) { return IsReady(s); });

    double now = m_world.time().time;
    uint64_t frame = m_world.time().frameCount;
    size_t n = m_calls.size(); // calls made by calls run next time
    for (size_t i = 0; i < n; ++i) {
        DelayedCall& c = m_calls[i];
        if (c.cancelled || c.due > now || frame < c.readyFrame ||
            Object::Resolve(c.owner) == nullptr)
            continue;
        // Advances from the due time and not from now, so the interval does not drift: due 1.0
        // with repeat 0.5, run at 1.1, is next due at 1.5. After a long frame the call runs once
        // per phase until it has caught up.
        if (c.repeat > 0)
            c.due += c.repeat;
        else
            c.cancelled = true;
        std::function<void()> fn = c.fn; // the call may add calls and move the vector
        const ObjectId owner = c.owner;
        HookAccess::GuardDescribed([owner] { return "delayed call of " + OwnerText(owner); }, fn);
    }
    std::erase_if(m_calls, [](const DelayedCall& c) {
        return c.cancelled || Object::Resolve(c.owner) == nullptr;
    });
}

void RoutineScheduler::ResumeWaiting(WaitKind kind) {
    ResumeWhere([kind](const RoutineState& s) { return s.wait == kind; });
}

template <class Pred> void RoutineScheduler::ResumeWhere(Pred&& ready) {
    // Routines started during the walk lie past `n` and wait for a later phase. Entries are
    // only erased after the walk, so the states stay alive while it runs.
    const size_t n = m_routines.size();
    bool anyDone = false;
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = m_routines[i].get();
        if (!s->done && ready(*s))
            Resume(*s);
        anyDone |= s->done;
    }
    // The size is checked too, because a routine started during the walk may already have finished
    // inside Start, past the entries the loop looked at.
    if (anyDone || m_routines.size() != n)
        std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& s) { return s->done; });
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle.state())
        StopState(*s);
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
    // Finishing runs destructors that may start or stop routines: walk a copy.
    std::vector<std::shared_ptr<RoutineState>> owned;
    for (auto& s : m_routines)
        if (s->owner == owner && !s->done)
            owned.push_back(s);
    for (auto& s : owned)
        StopState(*s);
}

void RoutineScheduler::StopAll() {
    std::vector<std::shared_ptr<RoutineState>> all = m_routines;
    for (auto& s : all)
        if (!s->done && !s->running)
            Finish(*s);
    m_routines.clear();
    m_calls.clear();
}

int RoutineScheduler::activeCount() const {
    return int(std::count_if(m_routines.begin(), m_routines.end(),
                             [](const auto& s) { return !s->done; }));
}

DelayedCallId RoutineScheduler::Invoke(ObjectId owner, std::function<void()> fn, float delay,
                                       float repeat) {
    uint64_t id = m_nextCallId++;
    // Never inside this call: at the earliest in the next frame's routine phase, also when the
    // time scale is 0 and a delay of zero or less would otherwise be due now.
    const TimeState& t = m_world.time();
    // A negative delay counts as zero: -2 at time 5.0 in frame 100 gives due 5.0 and readyFrame
    // 101.
    m_calls.push_back(
        {id, owner, std::move(fn), t.time + std::max(0.0f, delay), t.frameCount + 1, repeat});
    return {id};
}

void RoutineScheduler::CancelInvoke(ObjectId owner) {
    // Only flags the calls, since RunFramePhase may be walking m_calls by index; it erases them
    // after its walk.
    for (auto& c : m_calls)
        if (c.owner == owner)
            c.cancelled = true;
}

void RoutineScheduler::CancelInvoke(DelayedCallId id) {
    for (auto& c : m_calls)
        if (c.id == id.value)
            c.cancelled = true;
}

bool RoutineScheduler::IsInvoking(ObjectId owner) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const DelayedCall& c) { return c.owner == owner && !c.cancelled; });
}

} // namespace Engine
