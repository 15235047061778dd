#pragma once
// A fresh engine for one test case: temporary data folder, fixed device id, seeded random
// generators, a fixed wall clock, a captured log, and frame stepping.

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <memory>

namespace Engine::Testing {

class TestWorld {
public:
    static constexpr float k_Frame = 1.0f / 60.0f;
    static constexpr int64_t k_Now = 1'800'000'000; // 2027-01-15 08:00:00 UTC

    explicit TestWorld(uint64_t seed = 12345);
    ~TestWorld();

    World& world() { return *m_world; }
    LogCapture& log() { return m_log; }
    const std::filesystem::path& dataFolder() const { return m_folder; }

    void StepFrames(int n, float dt = k_Frame);
    /// Steps whole frames of dt until at least s seconds of unscaled time passed.
    void StepSeconds(float s, float dt = k_Frame);
    /// Moves the injected wall clock.
    void SetUtcNow(int64_t utcSeconds, int64_t localOffset = 0);

    /// Ends this world and starts a new one on the same data folder (a game restart).
    void Restart();

private:
    void MakeWorld();

    std::filesystem::path m_folder;
    uint64_t m_seed;
    LogCapture m_log;
    std::unique_ptr<World> m_world;
};

} // namespace Engine::Testing
