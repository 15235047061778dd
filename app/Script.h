#pragma once
// End-to-end scripts: one command per line, "at <seconds> <command> [args...]", '#' starts a
// comment. Arguments are words or double-quoted texts (\" \\ and \n inside quotes).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct ScriptCommand {
    int line = 0;
    double at = 0;    // seconds of unscaled game time
    std::string verb; // "click", "expect", ...
    std::vector<std::string> args;
};

struct Script {
    std::vector<ScriptCommand> commands; // in time order; equal times keep file order
};

/// Parses and checks the script (known verbs, argument counts, numbers). On failure returns
/// nothing and sets error to "script line N: reason".
std::optional<Script> ParseScript(const std::string& text, std::string& error);

/// The one conversion of a script's numbers, for the parser's checks and the runner's values:
/// "" with `out` set when `text` is a finite number that T (int32_t, float or double) holds,
/// else why not ("'1e39' is out of range").
template <class T> std::string ScriptNumber(const std::string& text, T& out);

/// Splits a line into words and quoted texts; false on an unterminated quote.
bool TokenizeScriptLine(const std::string& line, std::vector<std::string>& out);

} // namespace App
