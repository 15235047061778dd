#pragma once
// Routines: C++20 coroutines run by the world on behalf of a component.
//
//   Engine::Routine Blink(Engine::Ref<Light> light) {
//       co_await Engine::WaitForSeconds{0.5f};
//       if (light)
//           light->SetEnabled(false);
//   }
//   StartRoutine(Blink(light));
//
// Starting runs the body to its first wait. A routine stops when its component is destroyed,
// its object deactivated, or it is stopped by its handle; stopping destroys the coroutine
// frame, so destructors of its locals run (use RAII for cleanup that must happen). Stopping a
// routine also stops the child it awaits (`co_await Child()`), and that child's child; a
// routine awaited through its handle (`co_await handle`) is not a child and runs on.
// Parameters outlive every wait, so take objects as Ref<T> (or by value), never by reference
// or raw pointer: the object may be gone when the routine resumes. Keep `co_await` a plain
// statement, and never write a capturing lambda as a coroutine (its captures die before the
// body resumes).

#include "engine/scene/Object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class AsyncOperation;
class RoutineScheduler;
struct RoutineState;

enum class WaitKind : uint8_t {
    None,       // runnable now
    NextFrame,  // the routine phase of a later frame
    ScaledTime, // scaled time reaches `until`
    RealTime,   // unscaled time reaches `until`
    EndOfFrame, // the end-of-frame phase
    FixedStep,  // after the next fixed step
    Condition,  // the predicate returns true (checked in the routine phase)
    Routine,    // another routine has finished
    Async,      // an asynchronous operation is done
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        RoutineScheduler* scheduler = nullptr; // set when started; awaitables report to it

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (m_handle)
            m_handle.destroy();
    }

    /// `co_await Child();` inside a routine runs the child under the same owner and waits
    /// for it to finish.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

    Handle Release() { return std::exchange(m_handle, nullptr); }

private:
    explicit Routine(Handle h) : m_handle(h) {}
    Handle m_handle;
};

/// Shared record of one running routine; the scheduler and handles point at it.
struct RoutineState {
    Routine::Handle coroutine;
    ObjectId owner;
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t readyFrame = 0; // NextFrame waits resume from this frame on
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> waitingOn;
    bool waitingOnChild = false; // waitingOn was started by this routine: it stops with it
    std::shared_ptr<AsyncOperation> operation;
    bool running = false;       // inside resume(): the frame cannot be destroyed now
    bool stopRequested = false; // stop once it suspends
    bool done = false;
};

/// Names a started routine, for stopping it or waiting on it. Empty when nothing was started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : m_state(std::move(s)) {}
    bool isRunning() const {
        auto s = m_state.lock();
        return s && !s->done;
    }
    std::shared_ptr<RoutineState> state() const { return m_state.lock(); }

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    std::weak_ptr<RoutineState> m_state;
};

/// Handle of a delayed call made with Component::Invoke.
struct DelayedCallId {
    uint64_t value = 0;
    bool operator==(const DelayedCallId&) const = default;
};

namespace detail {
// Sets the routine's wait with the scheduler that runs it; called by every awaitable when it
// suspends.
void SetWait(Routine::promise_type& promise, WaitKind kind, double seconds,
             std::function<bool()> condition = {}, std::shared_ptr<RoutineState> waitingOn = {},
             std::shared_ptr<AsyncOperation> operation = {});
std::shared_ptr<RoutineState> StartChild(Routine::promise_type& parent, Routine child);
} // namespace detail

template <WaitKind K> struct BasicWait {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::SetWait(h.promise(), K, seconds); }
    void await_resume() const noexcept {}
};

/// Waits this many scaled seconds; zero or less waits one frame.
struct WaitForSeconds : BasicWait<WaitKind::ScaledTime> {
    explicit WaitForSeconds(double s) : BasicWait{s} {}
};
/// Waits this many unscaled seconds (runs on while the time scale is 0).
struct WaitForSecondsRealtime : BasicWait<WaitKind::RealTime> {
    explicit WaitForSecondsRealtime(double s) : BasicWait{s} {}
};
struct NextFrame : BasicWait<WaitKind::NextFrame> {};
struct EndOfFrame : BasicWait<WaitKind::EndOfFrame> {};
struct NextFixedStep : BasicWait<WaitKind::FixedStep> {};

/// Waits until the predicate holds; checked once per frame in the routine phase.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h.promise(), WaitKind::Condition, 0, predicate);
    }
    void await_resume() const noexcept {}
};

struct RoutineHandle::Awaiter {
    std::shared_ptr<RoutineState> target;
    bool await_ready() const noexcept { return !target || target->done; }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h.promise(), WaitKind::Routine, 0, {}, target);
    }
    void await_resume() const noexcept {}
};
inline RoutineHandle::Awaiter RoutineHandle::operator co_await() const {
    return Awaiter{m_state.lock()};
}

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<RoutineState> started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        started = detail::StartChild(h.promise(), std::move(child));
        if (!started || started->done)
            return false; // finished at once: carry on without suspending
        detail::SetWait(h.promise(), WaitKind::Routine, 0, {}, started);
        return true;
    }
    void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), nullptr};
}

} // namespace Engine
