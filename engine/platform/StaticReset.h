#pragma once
// Game classes with static state (singleton slots, shared caches) register a reset here; every
// world runs them when it ends, so one test case never sees another's statics.

#include <functional>

namespace Engine {

struct StaticReset {
    explicit StaticReset(std::function<void()> reset);
    /// Runs every registered reset (the world does this as it ends).
    static void RunAll();
};

} // namespace Engine
