#pragma once
// An operation that completes over several frames (scene loads); routines can co_await it.

#include "engine/scene/Routine.h"

#include <memory>

namespace Engine {

class AsyncOperation {
public:
    /// From 0 to 1; exactly 1 once done.
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }

    void SetProgress(float p) { m_progress = p < 0 ? 0 : (p > 1 ? 1 : p); }
    void Complete() {
        m_progress = 1.0f;
        m_done = true;
    }

private:
    float m_progress = 0;
    bool m_done = false;
};

struct AsyncAwaiter {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const noexcept { return !operation || operation->isDone(); }
    void await_suspend(Routine::Handle h) const {
        detail::SetWait(h.promise(), WaitKind::Async, 0, {}, {}, operation);
    }
    void await_resume() const noexcept {}
};
inline AsyncAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) {
    return AsyncAwaiter{std::move(op)};
}

} // namespace Engine
