/*
 * Runs an engine world with fixed inputs and judges its log. The sink collects lines as they are
 * written; CheckLog() later compares them with the declared ones, and the destructor does so once
 * more after the world has gone.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace Engine::Testing {

TestWorld::TestWorld(uint64_t seed) : m_seed(seed) {
    Log::SetStderrEnabled(std::getenv("MANEHAVEN_TEST_LOG") != nullptr);
    MakeWorld();
}

TestWorld::~TestWorld() {
    m_world.reset(); // teardown hooks may log too
    CheckLog();
    Log::SetStderrEnabled(true);
}

void TestWorld::ExpectLog(LogLevel level, std::string text, bool required) {
    m_expected.push_back({level, std::move(text)});
    // An optional line starts out as seen, so it is not reported as missing.
    m_expectedSeen.push_back(!required);
}

void TestWorld::GateSink::Write(LogLevel level, std::string_view text) {
    World* current = World::currentOrNull();
    // reset() clears the pointer before it deletes the world, so lines from teardown arrive with
    // m_world null; the last condition keeps them.
    if (!current || current == m_owner.m_world.get() || !m_owner.m_world)
        lines.push_back({level, std::string(text)});
}

void TestWorld::CheckLog() {
    const auto& lines = m_gateLog.lines;
    // The position is kept between calls, so each line is judged once.
    for (; m_gateChecked < lines.size(); ++m_gateChecked) {
        const LogCapture::Line& line = lines[m_gateChecked];
        if (line.level == LogLevel::Info)
            continue;
        bool declared = false;
        for (size_t i = 0; i < m_expected.size(); ++i)
            if (m_expected[i].level == line.level &&
                line.text.find(m_expected[i].text) != std::string::npos) {
                m_expectedSeen[i] = true;
                declared = true;
            }
        if (!declared)
            ADD_FAILURE() << "unexpected " << LogLevelName(line.level) << " logged: " << line.text
                          << "\n(declare it with ExpectError/ExpectWarning if the test means it)";
    }
    for (size_t i = 0; i < m_expected.size(); ++i)
        if (!m_expectedSeen[i]) {
            ADD_FAILURE() << "expected " << LogLevelName(m_expected[i].level)
                          << " never logged: " << m_expected[i].text;
            m_expectedSeen[i] = true; // report it once
        }
}

void TestWorld::MakeWorld() {
    WorldConfig config;
    config.dataFolder = m_folder.path();
    config.deviceId = "test-device";
    config.seed = m_seed;
    // Gives the platform a different seed that still repeats from run to run.
    config.platformSeed = m_seed ^ 0xABCDEF;
    config.clock = WallClockSource::Fixed(k_Now);
    m_world = std::make_unique<World>(std::move(config));
}

void TestWorld::Restart() {
    // The old world has to be gone before a new one opens the same folder.
    m_world.reset();
    MakeWorld();
}

void TestWorld::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        m_world->Step(dt);
}

void TestWorld::StepSeconds(float s, float dt) {
    // The small allowance absorbs rounding, so that one second at 1/60 does not take a 61st frame.
    double end = m_world->time().unscaledTime + s - 1e-6;
    while (m_world->time().unscaledTime < end)
        m_world->Step(dt);
}

void TestWorld::SetUtcNow(int64_t utcSeconds, int64_t localOffset) {
    m_world->clock() = WallClockSource::Fixed(utcSeconds, localOffset);
}

} // namespace Engine::Testing
