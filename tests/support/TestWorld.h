#pragma once
// A fresh engine for one test case: temporary data folder, fixed device id, seeded random
// generators, a fixed wall clock, a captured log, and frame stepping.
//
// The log is a gate: a test fails when it logs an error or a warning it did not declare with
// ExpectError/ExpectWarning, and when a declared line is never logged. Hooks that throw are
// logged and play goes on, so without the gate such a fault would pass unseen. AllowWarning
// declares a line that may or may not come (a side effect some rows of a table have).

#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Testing {

class TestWorld {
public:
    static constexpr float k_Frame = 1.0f / 60.0f;
    static constexpr int64_t k_Now = 1'800'000'000; // 2027-01-15 08:00:00 UTC

    explicit TestWorld(uint64_t seed = 12345);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& world() { return *m_world; }
    LogCapture& log() { return m_log; }
    const std::filesystem::path& dataFolder() const { return m_folder.path(); }

    /// Declares that the test logs an error (or a warning) containing the text, at least once.
    void ExpectError(std::string text) { ExpectLog(LogLevel::Error, std::move(text)); }
    void ExpectWarning(std::string text) { ExpectLog(LogLevel::Warning, std::move(text)); }
    void ExpectLog(LogLevel level, std::string text, bool required = true);
    /// Declares a warning the test may log, without requiring it.
    void AllowWarning(std::string text) { ExpectLog(LogLevel::Warning, std::move(text), false); }
    /// Runs the gate on what was logged so far (the destructor runs it again at the end).
    void CheckLog();

    void StepFrames(int n, float dt = k_Frame);
    /// Steps whole frames of dt until at least s seconds of unscaled time passed.
    void StepSeconds(float s, float dt = k_Frame);
    /// Moves the injected wall clock.
    void SetUtcNow(int64_t utcSeconds, int64_t localOffset = 0);

    /// Ends this world and starts a new one on the same data folder (a game restart).
    void Restart();

private:
    void MakeWorld();

    struct Expected {
        LogLevel level;
        std::string text;
    };
    // The gate's record: the lines logged while this test world's world is current (or no
    // world is), so two test worlds alive at once each answer for their own lines.
    class GateSink : public LogSink {
    public:
        explicit GateSink(TestWorld& owner) : m_owner(owner), m_registration(Log::AddSink(*this)) {}
        void Write(LogLevel level, std::string_view text) override;
        std::vector<LogCapture::Line> lines;

    private:
        TestWorld& m_owner;
        Log::SinkRegistration m_registration;
    };
    TempFolder m_folder; // first: the world inside it goes before it
    uint64_t m_seed;
    LogCapture m_log;
    GateSink m_gateLog{*this}; // what the gate reads; tests may clear m_log, never this one
    size_t m_gateChecked = 0;
    std::vector<Expected> m_expected;
    std::vector<bool> m_expectedSeen;
    std::unique_ptr<World> m_world;
};

} // namespace Engine::Testing
