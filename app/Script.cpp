/*
 * Turns script text into a checked list of commands in time order. ParseScript cuts a line into
 * tokens, reads its time, finds the verb's argument counts in a table and then has CheckArgs and
 * CheckExpect test the values. The order matters: the value checks index arguments whose number
 * was tested just before. The first bad line ends the parse with its number in the error.
 * ScriptRunner converts the same texts again with ScriptNumber, so both agree on what a number is.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <type_traits>

namespace App {

namespace {
// Both bounds are inclusive; equal bounds mean a fixed count.
struct VerbShape {
    int minArgs, maxArgs;
};

// Argument counts after the verb; "expect" is checked by its own kind below.
const std::map<std::string, VerbShape>& Verbs() {
    // Built on the first call and shared afterwards, so ParseScript may compare an iterator from
    // one call with end() from another.
    static const std::map<std::string, VerbShape> v = {
        {"click", {1, 1}}, {"click-label", {1, 1}},    {"key", {1, 1}},
        {"hold", {2, 2}},  {"axis", {3, 3}},           {"type", {2, 2}},
        {"grant", {2, 2}}, {"expect", {1, 4}},         {"screenshot", {1, 1}},
        {"quit", {0, 0}},  {"complete-level", {3, 3}},
    };
    return v;
}

// The usage text of a numeric argument, with the conversion's reason when it is a number
// that does not fit.
template <class T> std::string CheckNumber(const std::string& text, const std::string& usage) {
    // Serves only as the conversion's target; the caller wants the verdict, and the runner
    // converts the text again when the command runs.
    T value;
    const std::string why = ScriptNumber(text, value);
    if (why.empty())
        return "";
    // For "hold": 1e999 gives "hold needs a key and a number of seconds: '1e999' is out of range",
    // while abc gives the usage text alone.
    return why.ends_with("out of range") ? usage + ": " + why : usage;
}

// The kind itself is a[0], so each size tested here is one more than the number of arguments the
// message speaks of. The verb table guarantees that a[0] exists.
std::string CheckExpect(const std::vector<std::string>& a) {
    const std::string& kind = a[0];
    if (kind == "quit")
        return a.size() == 1 ? "" : "expect quit takes no argument";
    if (kind == "label" || kind == "page" || kind == "log")
        return a.size() == 2 ? "" : "expect " + kind + " takes one argument";
    // The runner takes whatever differs from "true" as false, so another spelling such as "True"
    // has to be stopped here.
    if (kind == "active")
        return a.size() == 3 && (a[2] == "true" || a[2] == "false")
                   ? ""
                   : "expect active takes a path and true or false";
    if (kind == "coins" || kind == "spins" || kind == "gems")
        return a.size() == 2
                   ? CheckNumber<int32_t>(a[1], "expect " + kind + " takes a whole number")
                   : "expect " + kind + " takes a whole number";
    if (kind == "pref") {
        if (a.size() != 4 || (a[1] != "int" && a[1] != "float" && a[1] != "string"))
            return "expect pref takes int|float|string, a key and a value";
        if (a[1] == "int")
            return CheckNumber<int32_t>(a[3], "expect pref int needs a whole number");
        if (a[1] == "float")
            return CheckNumber<float>(a[3], "expect pref float needs a number");
        return "";
    }
    return "unknown expectation '" + kind + "'";
}

// Needs the argument count to be checked already, since it indexes without looking at the size.
// Verbs without numbers or fixed words pass straight through; where two numbers are needed, the
// first bad one decides the message.
std::string CheckArgs(const std::string& verb, const std::vector<std::string>& a) {
    if (verb == "expect")
        return CheckExpect(a);
    if (verb == "hold")
        return CheckNumber<double>(a[1], "hold needs a key and a number of seconds");
    if (verb == "axis") {
        const char* usage = "axis needs a name, a value and a number of seconds";
        std::string why = CheckNumber<float>(a[1], usage);
        return why.empty() ? CheckNumber<double>(a[2], usage) : why;
    }
    if (verb == "complete-level") {
        const char* usage = "complete-level takes a level id, stars and a score as whole numbers";
        std::string why = CheckNumber<int32_t>(a[1], usage);
        return why.empty() ? CheckNumber<int32_t>(a[2], usage) : why;
    }
    if (verb == "grant") {
        const char* usage = "grant takes coins|spins|gems and a whole number";
        if (a[0] != "coins" && a[0] != "spins" && a[0] != "gems")
            return usage;
        return CheckNumber<int32_t>(a[1], usage);
    }
    return "";
}
} // namespace

// The whole text must be the number: "1.5" as int32_t stops at the dot and is refused, as is
// "12abc". 3000000000 is out of range for int32_t, whose largest value is 2147483647. On failure
// `out` keeps its old value.
template <class T> std::string ScriptNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc::result_out_of_range)
        return "'" + text + "' is out of range";
    if (ec != std::errc() || ptr != end || text.empty())
        return "'" + text + "' is not " + (std::is_integral_v<T> ? "a whole number" : "a number");
    // from_chars accepts "inf" and "nan" as floating-point numbers without an error, so they are
    // turned away here.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value))
            return "'" + text + "' is out of range";
    out = value;
    return "";
}

// The template's body is in this file, so other files can link only against the types instantiated
// here; a new number type needs its own line.
template std::string ScriptNumber(const std::string&, int32_t&);
template std::string ScriptNumber(const std::string&, float&);
template std::string ScriptNumber(const std::string&, double&);

// Quotes and '#' are special only where a token starts: level#2 is one word, and a quote inside a
// word is kept as a character. '\r' counts as a blank, so lines ending in CRLF read the same.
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
                // Only \n is translated; after a backslash, another character stands for itself,
                // which is how \" puts a quote in the text without closing it.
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
        // An empty quoted text is pushed too, so "" counts as an argument.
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
        // Blank and comment lines count as well, so the number in an error matches the line in the
        // file.
        ++number;
        auto fail = [&](const std::string& why) {
            error = "script line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        if (!TokenizeScriptLine(line, tokens))
            return fail("a quoted text is not closed");
        if (tokens.empty())
            continue;
        if (tokens[0] != "at" || tokens.size() < 3)
            return fail("expected 'at <seconds> <command>'");
        ScriptCommand cmd;
        // A negative time converts without a reason, hence the separate test; the range note is
        // added only when the conversion itself gave that reason.
        if (std::string why = ScriptNumber(tokens[1], cmd.at); !why.empty() || cmd.at < 0)
            return fail("'" + tokens[1] + "' is not a time in seconds" +
                        (why.ends_with("out of range") ? " (out of range)" : ""));
        cmd.line = number;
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
        // Must follow the count check, because CheckArgs reads a[0] to a[2] unguarded.
        if (std::string why = CheckArgs(cmd.verb, cmd.args); !why.empty())
            return fail(why);
        script.commands.push_back(std::move(cmd));
    }
    // The runner walks the list with a single index and stops at the first command not yet due, so
    // times must ascend. Stability keeps file order for ties: lines at 2, 1, 2 run as second,
    // first, third.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.at < b.at; });
    return script;
}

} // namespace App
