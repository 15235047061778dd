/*
 * Turns the argument list into Options, or into a message with an exit code. ParseCommandLine()
 * walks the arguments once and checks each value as it is read; rules that join several options
 * wait until the loop is over, because options may come in any order. Its last check bounds the
 * length of the run, so that FramesIn() can later turn seconds into a frame count without reaching
 * its cap.
 */
#include "app/CommandLine.h"

#include "engine/platform/Device.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace App {

namespace {
// The whole text as a T, in T's own range (a float frame time is checked as a float, so a
// value that would round to 0 is refused); floating-point values must be finite.
template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit, so "12abc" leaves ptr short of
    // the end and is refused. An unsigned T takes no minus sign, which is how --seed -1 fails.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (ec != std::errc() || ptr != end || text.empty())
        return false;
    // from_chars also reads "inf" and "nan" as floating-point values, so success alone does not
    // prove a usable number.
    if constexpr (std::is_floating_point_v<T>)
        return std::isfinite(out);
    return true;
}

// Below 2^63, so the rounded count converts to int64_t.
constexpr double k_MostFrames = 9.2e18;

ParseResult Usage(const std::string& why) {
    return {std::nullopt, 2, "manehaven: " + why + "\nTry 'manehaven --help'."};
}
} // namespace

std::string UsageText() {
    return "Usage: manehaven [options]\n"
           "\n"
           "Starts Manehaven in a desktop window, or headless with --headless.\n"
           "\n"
           "Options:\n"
           "  --headless         run without a window, deterministic, with a fixed frame time\n"
           "  --dt SECONDS       frame time of a headless run (default 1/60)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --seed N           seed of the random generators\n"
           "  --data-dir DIR     folder for preferences, saves and the log\n"
           "                     (default $MANEHAVEN_DATA_DIR, else ~/.local/share/manehaven)\n"
           "  --scene NAME       start at this scene instead of the main menu\n"
           "  --script FILE      play a script of timed input and checks (see tests/e2e)\n"
           "  --dump-ui          print the visible widget tree when the run ends\n"
           "  --screenshot FILE  write a PNG of the last frame (desktop backend)\n"
           "  --replay FILE      play a recorded ride (with --headless) and print its state hash\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read the
        // value as an option. It is taken whatever it starts with: --frames -5 reaches the range
        // check as -5 and is refused there. At the end of the list it returns false and leaves i
        // alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // Answers at once, so later arguments are not examined, while an error in an earlier one
        // has already won.
        if (a == "--help" || a == "-h")
            return {std::nullopt, 0, UsageText()};
        if (a == "--version")
            return {std::nullopt, 0, "manehaven " + Engine::Application::version()};
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dump-ui") {
            o.dumpUi = true;
        } else if (a == "--dt") {
            float d;
            // The order matters: d is uninitialised until ParseNumber() succeeds, and the short
            // circuit keeps the comparisons from reading it before then.
            if (!value(v) || !ParseNumber(v, d) || d <= 0 || d > 1)
                return Usage("--dt needs a frame time in seconds, above 0 and at most 1");
            o.dt = d;
        } else if (a == "--frames") {
            int64_t n;
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return Usage("--frames needs a whole number of frames, 0 or more");
            o.frames = n;
        } else if (a == "--seconds") {
            double s;
            if (!value(v) || !ParseNumber(v, s) || s < 0)
                return Usage("--seconds needs a number of seconds, 0 or more");
            o.seconds = s;
        } else if (a == "--seed") {
            uint64_t s;
            if (!value(v) || !ParseNumber(v, s))
                return Usage("--seed needs a whole number, 0 or more");
            o.seed = s;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty())
                return Usage("--data-dir needs a folder");
        } else if (a == "--scene") {
            if (!value(o.scene) || o.scene.empty())
                return Usage("--scene needs a scene name");
        } else if (a == "--script") {
            if (!value(o.script) || o.script.empty())
                return Usage("--script needs a file");
        } else if (a == "--replay") {
            if (!value(o.replay) || o.replay.empty())
                return Usage("--replay needs a file");
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty())
                return Usage("--screenshot needs a file");
        } else {
            return Usage("unknown option '" + a + "'");
        }
    }
    if (!o.replay.empty()) {
        if (!o.headless)
            return Usage("--replay plays headless: add --headless");
        // The optionals are tested for being given, not for their value, so even --frames 0 or
        // --seed 0 is refused beside --replay.
        if (o.frames || o.seconds || o.seed || !o.scene.empty() || !o.script.empty() ||
            !o.screenshot.empty())
            return Usage("--replay plays the ride as it was recorded: it takes no --frames, "
                         "--seconds, --seed, --scene, --script or --screenshot");
    }
    if (o.frames && o.seconds)
        return Usage("give --frames or --seconds, not both");
    // Written as "not below" so that an infinite quotient is refused too. For example, 1e18
    // seconds at a frame time of 0.01 would be 1e20 frames, over the limit. Without --seconds the
    // default length is checked in its place, even when --frames is given.
    if (!(o.seconds.value_or(DefaultRunSeconds(o)) / double(o.dt) < k_MostFrames))
        return Usage("--seconds and --dt give more frames than a run can count");
    return {o, 0, {}};
}

double DefaultRunSeconds(const Options& options) {
    return options.script.empty() ? 10.0 : 3600.0;
}

int64_t FramesIn(double seconds, float dt) {
    // The added half makes the truncating cast round to nearest. The float 1/60 lies slightly
    // above the true value, so 10 seconds come to just under 600 frames, which the cast alone
    // would cut to 599. The cap keeps the cast within int64_t.
    return int64_t(std::min(seconds / double(dt) + 0.5, k_MostFrames));
}

} // namespace App
