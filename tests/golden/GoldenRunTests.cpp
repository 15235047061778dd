// The golden run: a scripted headless run whose end state must hash to the recorded value, in
// every build type (./test runs this test in its Debug tree and in a Release tree; the build
// turns off floating-point contraction so both compute the same bits).
//
// To update the hash on purpose (a change meant to alter what the run does): run the test,
// check that the change explains the difference, and paste the hash it printed into
// k_GoldenHash. Never update it to make an unexplained difference go away.

#include "app/CommandLine.h"
#include "app/GameScriptHost.h"
#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "engine/scene/StateHash.h"
#include "engine/time/WallClock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {
constexpr const char* k_GoldenHash = "3f2bbbcb3d98267e";
constexpr int64_t k_Now = 1'800'000'000; // a fixed wall clock: the daily rewards see one day

std::string Hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}
} // namespace

TEST(GoldenRun, AScriptedRideEndsInTheRecordedState) {
    Engine::Testing::TempFolder folder("manehaven-golden");
    App::Options options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = folder.path().string();
    options.script = MH_GOLDEN_SCRIPT;
    std::optional<App::Script> script;
    ASSERT_FALSE(App::LoadScript(options, script));
    App::GameSession session(options, Engine::PlatformKind::Headless);
    Engine::World& world = session.world();
    world.clock() = Engine::WallClockSource::Fixed(k_Now);
    ASSERT_TRUE(session.LoadFirstScene());
    App::GameScriptHost host;
    App::ScriptRunner runner(std::move(*script), host, session.log());
    for (int frame = 0; !runner.quitRequested(); ++frame) {
        ASSERT_TRUE(runner.Tick(world.time().unscaledTime)) << runner.failure();
        ASSERT_LT(frame, 600) << "the script never quit";
        if (!runner.quitRequested())
            world.Step(options.dt);
    }
    EXPECT_EQ(Hex(Engine::StateHash(world)), k_GoldenHash)
        << "the golden run ended elsewhere; see the top of " << __FILE__ << " before updating";
}
