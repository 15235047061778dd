// manehaven: the game. Opens the desktop window, or runs headless with --headless.

#include "app/CommandLine.h"
#include "app/DesktopRunner.h"
#include "app/HeadlessRunner.h"
#include "app/Replay.h"

#include <cstdio>
#include <string>
#include <vector>

// Without options the parser's message is printed and its exit code returned: to stdout for code
// 0, otherwise to stderr. A replay is tested first, so it wins even when headless is also set.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    const App::Options& options = *parsed.options;
    if (!options.replay.empty())
        return App::RunReplay(options);
    if (options.headless)
        return App::RunHeadless(options);
    return App::RunDesktop(options);
}
