#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <string>

namespace Engine::Testing {

TestWorld::TestWorld(uint64_t seed) : m_seed(seed) {
    Log::SetStderrEnabled(std::getenv("MANEHAVEN_TEST_LOG") != nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "manehaven-test-XXXXXX");
    if (char* made = ::mkdtemp(pattern.data()))
        m_folder = made;
    MakeWorld();
}

TestWorld::~TestWorld() {
    m_world.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
    Log::SetStderrEnabled(true);
}

void TestWorld::MakeWorld() {
    WorldConfig config;
    config.dataFolder = m_folder;
    config.deviceId = "test-device";
    config.seed = m_seed;
    config.platformSeed = m_seed ^ 0xABCDEF;
    config.clock = WallClockSource::Fixed(k_Now);
    m_world = std::make_unique<World>(std::move(config));
}

void TestWorld::Restart() {
    m_world.reset();
    MakeWorld();
}

void TestWorld::StepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i)
        m_world->Step(dt);
}

void TestWorld::StepSeconds(float s, float dt) {
    double end = m_world->time().unscaledTime + s - 1e-6;
    while (m_world->time().unscaledTime < end)
        m_world->Step(dt);
}

void TestWorld::SetUtcNow(int64_t utcSeconds, int64_t localOffset) {
    m_world->clock() = WallClockSource::Fixed(utcSeconds, localOffset);
}

} // namespace Engine::Testing
