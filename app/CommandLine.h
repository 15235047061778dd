#pragma once
// The manehaven command line: parsed into options, or a message and an exit code.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    float dt = 1.0f / 60.0f;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string scene;
    std::string script;
    std::string screenshot;
    std::string replay;
    bool dumpUi = false;
};

struct ParseResult {
    std::optional<Options> options; // set when the game should run
    int exitCode = 0;               // otherwise: 0 for --help/--version, 2 for a usage error
    std::string message;            // printed to stdout (exit 0) or stderr (exit 2)
};

/// Parses and checks the options. Every budget a run may use, given or default, is a frame
/// count an int64_t holds at the chosen --dt; options for which it would not be are refused.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

/// Seconds a headless run plays without --frames or --seconds: ten, or an hour with a script
/// (which ends the run once its last command has run).
double DefaultRunSeconds(const Options& options);
/// The frames in `seconds` of `dt`, rounded. Within range for every budget of parsed options.
int64_t FramesIn(double seconds, float dt);
std::string UsageText();

} // namespace App
