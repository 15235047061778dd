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
    bool dumpUi = false;
};

struct ParseResult {
    std::optional<Options> options; // set when the game should run
    int exitCode = 0;               // otherwise: 0 for --help/--version, 2 for a usage error
    std::string message;            // printed to stdout (exit 0) or stderr (exit 2)
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

} // namespace App
