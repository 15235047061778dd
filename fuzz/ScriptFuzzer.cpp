// Feeds arbitrary text to the script parser, then plays what parses through the real runner
// against a host that accepts every action. Nothing may escape: a bad script is an error
// message, never an exception or a crash.

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

namespace {

struct AcceptingHost final : App::ScriptHost {
    std::string Click(const std::string&) override { return ""; }
    std::string ClickLabel(const std::string&) override { return ""; }
    std::string Key(const std::string&, bool) override { return ""; }
    std::string Axis(const std::string&, float, bool) override { return ""; }
    std::string Type(const std::string&, const std::string&) override { return ""; }
    std::string Grant(const std::string&, int) override { return ""; }
    std::string CompleteLevel(const std::string&, int, int) override { return ""; }
    std::string ExpectLabel(const std::string&) override { return ""; }
    std::string ExpectPage(const std::string&) override { return ""; }
    std::string ExpectActive(const std::string&, bool) override { return ""; }
    std::string ExpectCurrency(const std::string&, int) override { return ""; }
    std::string Screenshot(const std::string&) override { return ""; }
};

// A world for "expect pref", with one key of each type, in a folder of its own that goes when
// the process ends.
struct FuzzWorld {
    std::filesystem::path folder;
    std::unique_ptr<Engine::World> world;
    FuzzWorld() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mh-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        Engine::WorldConfig config;
        config.dataFolder = folder;
        config.deviceId = "fuzz-device";
        world = std::make_unique<Engine::World>(std::move(config));
        world->prefs().SetInt("K", 1);
        world->prefs().SetFloat("F", 0.5f);
        world->prefs().SetString("S", "text");
    }
    ~FuzzWorld() {
        world.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzWorld fuzzWorld;
    Engine::Log::SetStderrEnabled(false);
    std::string error;
    std::optional<App::Script> script =
        App::ParseScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script)
        return error.rfind("script line ", 0) == 0 ? 0 : (std::abort(), 0);

    std::vector<double> times;
    for (const App::ScriptCommand& command : script->commands)
        times.push_back(command.at);
    times.push_back(std::numeric_limits<double>::max());
    times.push_back(std::numeric_limits<double>::infinity());

    Engine::LogCapture log;
    AcceptingHost host;
    App::ScriptRunner runner(std::move(*script), host, log);
    for (double now : times)
        if (!runner.Tick(now) || runner.quitRequested())
            break;
    if (runner.failed() && runner.failure().rfind("script line ", 0) != 0 &&
        runner.failure().rfind("releasing ", 0) != 0)
        std::abort();
    return 0;
}
