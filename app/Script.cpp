#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace App {

namespace {
struct VerbShape {
    int minArgs, maxArgs;
};

// Argument counts after the verb; "expect" is checked by its own kind below.
const std::map<std::string, VerbShape>& Verbs() {
    static const std::map<std::string, VerbShape> v = {
        {"click", {1, 1}}, {"click-label", {1, 1}},    {"key", {1, 1}},
        {"hold", {2, 2}},  {"axis", {3, 3}},           {"type", {2, 2}},
        {"grant", {2, 2}}, {"expect", {2, 4}},         {"screenshot", {1, 1}},
        {"quit", {0, 0}},  {"complete-level", {3, 3}},
    };
    return v;
}

bool IsNumber(const std::string& s) {
    double d;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(d);
}

bool IsInteger(const std::string& s) {
    long long v;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string CheckExpect(const std::vector<std::string>& a) {
    const std::string& kind = a[0];
    if (kind == "label" || kind == "page" || kind == "log")
        return a.size() == 2 ? "" : "expect " + kind + " takes one argument";
    if (kind == "active")
        return a.size() == 3 && (a[2] == "true" || a[2] == "false")
                   ? ""
                   : "expect active takes a path and true or false";
    if (kind == "coins" || kind == "spins" || kind == "gems")
        return a.size() == 2 && IsInteger(a[1]) ? "" : "expect " + kind + " takes a whole number";
    if (kind == "pref") {
        if (a.size() != 4 || (a[1] != "int" && a[1] != "float" && a[1] != "string"))
            return "expect pref takes int|float|string, a key and a value";
        if (a[1] == "int" && !IsInteger(a[3]))
            return "expect pref int needs a whole number";
        if (a[1] == "float" && !IsNumber(a[3]))
            return "expect pref float needs a number";
        return "";
    }
    return "unknown expectation '" + kind + "'";
}

std::string CheckArgs(const std::string& verb, const std::vector<std::string>& a) {
    if (verb == "expect")
        return CheckExpect(a);
    if (verb == "hold" && !IsNumber(a[1]))
        return "hold needs a key and a number of seconds";
    if (verb == "axis" && (!IsNumber(a[1]) || !IsNumber(a[2])))
        return "axis needs a name, a value and a number of seconds";
    if (verb == "complete-level" && (!IsInteger(a[1]) || !IsInteger(a[2])))
        return "complete-level takes a level id, stars and a score as whole numbers";
    if (verb == "grant" &&
        ((a[0] != "coins" && a[0] != "spins" && a[0] != "gems") || !IsInteger(a[1])))
        return "grant takes coins|spins|gems and a whole number";
    return "";
}
} // namespace

bool TokenizeScriptLine(const std::string& line, std::vector<std::string>& out) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        std::string token;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                if (ch == '\\' && i < line.size()) {
                    char e = line[i++];
                    token += e == 'n' ? '\n' : e;
                } else {
                    token += ch;
                }
            }
            if (!closed)
                return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token += line[i++];
        }
        out.push_back(std::move(token));
    }
    return true;
}

std::optional<Script> ParseScript(const std::string& text, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::vector<std::string> tokens;
    while (std::getline(in, line)) {
        ++number;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (!TokenizeScriptLine(line, tokens))
            return fail("a quoted text is not closed");
        if (tokens.empty())
            continue;
        if (tokens[0] != "at" || tokens.size() < 3)
            return fail("expected 'at <seconds> <command>'");
        if (!IsNumber(tokens[1]) || std::stod(tokens[1]) < 0)
            return fail("'" + tokens[1] + "' is not a time in seconds");
        ScriptCommand cmd;
        cmd.line = number;
        cmd.at = std::stod(tokens[1]);
        cmd.verb = tokens[2];
        cmd.args.assign(tokens.begin() + 3, tokens.end());
        auto verb = Verbs().find(cmd.verb);
        if (verb == Verbs().end())
            return fail("unknown command '" + cmd.verb + "'");
        int n = int(cmd.args.size());
        if (n < verb->second.minArgs || n > verb->second.maxArgs)
            return fail(cmd.verb + " takes " + std::to_string(verb->second.minArgs) +
                        (verb->second.maxArgs != verb->second.minArgs
                             ? " to " + std::to_string(verb->second.maxArgs)
                             : std::string()) +
                        " argument(s)");
        if (std::string why = CheckArgs(cmd.verb, cmd.args); !why.empty())
            return fail(why);
        script.commands.push_back(std::move(cmd));
    }
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return script;
}

} // namespace App
