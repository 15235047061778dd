#pragma once
// End-to-end scripts: one command per line, "at <seconds> <command> [args...]", '#' starts a
// comment. Arguments are words or double-quoted texts (\" \\ and \n inside quotes).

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
/// nothing and sets error to "line N: reason".
std::optional<Script> ParseScript(const std::string& text, std::string& error);

/// Splits a line into words and quoted texts; false on an unterminated quote.
bool TokenizeScriptLine(const std::string& line, std::vector<std::string>& out);

} // namespace App
