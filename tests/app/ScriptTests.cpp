/*
 * Tests timed scripts in two stages. ParseScript turns text into commands ordered by time or gives
 * an error that names the line, and ScriptRunner carries out the commands that are due whenever
 * Tick is given a time. The runner acts through a ScriptHost, whose methods return an empty string
 * on success and the reason otherwise. FakeHost writes down each request, so the tests can compare
 * what was asked and in which order. Finish is called last and judges a run that has ended.
 */
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace App;

namespace {
// Records what the runner asks for; fails the operations it is told to.
struct FakeHost : ScriptHost {
    std::vector<std::string> calls;
    std::string failClick;
    // Records the call and returns the empty string that means success, so an operation can note
    // itself and succeed in one expression.
    std::string Note(std::string s) {
        calls.push_back(std::move(s));
        return "";
    }
    std::string Click(const std::string& p) override {
        // A click that fails is not noted, so calls holds just the operations that went through.
        if (p == failClick)
            return "no widget at " + p;
        return Note("click " + p);
    }
    std::string ClickLabel(const std::string& t) override { return Note("click-label " + t); }
    std::string Key(const std::string& k, bool down) override {
        return Note(std::string(down ? "down " : "up ") + k);
    }
    // The value is cut to a whole number to keep the text short: 0.7 would read as 0, so scripts
    // checked against calls should use whole values. The flag tells a held axis from its release.
    std::string Axis(const std::string& n, float v, bool held) override {
        return Note("axis " + n + " " + std::to_string(int(v)) + (held ? " held" : " free"));
    }
    std::string Type(const std::string& p, const std::string& t) override {
        return Note("type " + p + " " + t);
    }
    std::string Grant(const std::string& c, int n) override {
        return Note("grant " + c + " " + std::to_string(n));
    }
    std::string CompleteLevel(const std::string& id, int stars, int score) override {
        return Note("level " + id + " " + std::to_string(stars) + " " + std::to_string(score));
    }
    std::string ExpectLabel(const std::string& t) override { return Note("label " + t); }
    std::string ExpectPage(const std::string& p) override { return Note("page " + p); }
    std::string ExpectActive(const std::string& p, bool a) override {
        return Note("active " + p + (a ? " true" : " false"));
    }
    std::string ExpectCurrency(const std::string& c, int n) override {
        return Note("has " + c + " " + std::to_string(n));
    }
    std::string Screenshot(const std::string& f) override { return Note("shot " + f); }
};
} // namespace

TEST(Script, ParsesWordsQuotesCommentsAndTimeOrder) {
    std::string error;
    auto s = ParseScript("# a comment\n"
                         "at 1.5 click-label \"Play \\\"now\\\"\"  # trailing\n"
                         "\n"
                         "at 0 grant coins 500\n"
                         "at 1.5 expect pref string HorseName1 \"Star Dust\"\n",
                         error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->commands.size(), 3u);
    EXPECT_EQ(s->commands[0].verb, "grant");
    EXPECT_EQ(s->commands[1].args[0], "Play \"now\"");
    // Comment lines and blank lines count, so the number matches what an editor shows.
    EXPECT_EQ(s->commands[1].line, 2);
    // The verb is not part of args: here they are pref, string, HorseName1 and the quoted text as
    // one word.
    EXPECT_EQ(s->commands[2].args[3], "Star Dust");
}

// The wanted text may be just the start of the message. rfind with position 0 looks at the
// beginning only, so it returns 0 for a matching prefix.
TEST(Script, RejectsBadLinesWithTheirNumber) {
    const std::pair<const char*, const char*> bad[] = {
        {"at 1 fly away", "script line 1: unknown command 'fly'"},
        {"click x", "script line 1: expected 'at <seconds> <command>'"},
        {"at soon quit", "script line 1: 'soon' is not a time in seconds"},
        {"at 1 click", "script line 1: click takes 1 argument(s)"},
        {"\nat 1 click-label \"open", "script line 2: a quoted text is not closed"},
        {"at 1 expect coins many", "script line 1: expect coins takes a whole number"},
        {"at 1 expect pref bool K 1", "script line 1: expect pref takes int|float|string"},
        {"at 1 grant stars 5", "script line 1: grant takes coins|spins|gems"},
        {"at 1 hold Space long", "script line 1: hold needs a key and a number of seconds"},
        {"at 1 expect active X maybe",
         "script line 1: expect active takes a path and true or false"},
        {"at 1 complete-level 1 two 100", "script line 1: complete-level takes a level id, stars"},
    };
    for (auto [text, want] : bad) {
        std::string error;
        EXPECT_FALSE(ParseScript(text, error)) << text;
        EXPECT_EQ(error.rfind(want, 0), 0u) << "got: " << error;
    }
}

// Numbers a type cannot hold are script errors with the line, never an exception; tiny
// durations that a double does hold run.
TEST(Script, NumbersOutOfRangeAreErrorsAndTinyOnesRun) {
    // Each value passes the limit of its target type: a double ends near 1.8e308, a float near
    // 3.4e38 and an int at 2147483647. All are well-formed numbers, so the error must speak of
    // range and not of syntax.
    const char* outOfRange[] = {
        "at 1e309 quit",
        "at 0 axis Horizontal 1e39 1",
        "at 0 axis Horizontal 1 1e309",
        "at 0 grant coins 3000000000",
        "at 0 complete-level 1 3 99999999999",
        "at 0 expect coins 3000000000",
        "at 0 expect pref int K 99999999999",
        "at 0 expect pref float K 1e39",
    };
    for (const char* text : outOfRange) {
        std::string error;
        EXPECT_FALSE(ParseScript(text, error)) << text;
        EXPECT_EQ(error.rfind("script line 1: ", 0), 0u) << error;
        EXPECT_NE(error.find("out of range"), std::string::npos) << error;
    }

    Engine::Testing::TestWorld tw;
    std::string error;
    // Both numbers are subnormal doubles, below about 2.2e-308 but not zero. Treating underflow
    // like overflow would refuse them.
    auto s = ParseScript("at 1e-320 hold Space 1e-310\nat 0.5 quit\n", error);
    ASSERT_TRUE(s) << error;
    FakeHost host;
    ScriptRunner runner(std::move(*s), host, tw.log());
    EXPECT_TRUE(runner.Tick(0.1));
    EXPECT_TRUE(runner.Tick(0.5));
    // The hold is over long before the first tick, yet the key must still go down and then up. The
    // quit makes no call to the host.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down Space", "up Space"}));
}

// The runner converts with the same checks, so a script assembled in code cannot throw either.
TEST(ScriptRunner, NumbersOutOfRangeFailTheLine) {
    Engine::Testing::TestWorld tw;
    FakeHost host;
    const std::vector<std::vector<std::string>> commands = {
        {"grant", "coins", "3000000000"},    {"hold", "Space", "1e309"},
        {"axis", "Horizontal", "1e39", "1"}, {"complete-level", "1", "3", "99999999999"},
        {"expect", "coins", "3000000000"},   {"expect", "pref", "float", "K", "1e39"},
    };
    for (const auto& words : commands) {
        Script script;
        // Built by hand to bypass ParseScript and its checks. The 7 is the line number and the 0
        // the time, and the failure must quote that 7, as there is no text to count lines in.
        script.commands.push_back({7, 0, words[0], {words.begin() + 1, words.end()}});
        ScriptRunner runner(std::move(script), host, tw.log());
        EXPECT_FALSE(runner.Tick(0)) << words[0];
        EXPECT_EQ(runner.failure().rfind("script line 7: ", 0), 0u) << runner.failure();
        EXPECT_NE(runner.failure().find("out of range"), std::string::npos) << runner.failure();
    }
    // Numbers are converted before the host is asked for anything, so a hold with a bad duration
    // does not leave its key pressed.
    EXPECT_TRUE(host.calls.empty());
}

TEST(ScriptRunner, RunsDueCommandsReleasesHeldInputAndStopsAtTheFirstFailure) {
    Engine::Testing::TestWorld tw;
    std::string error;
    auto s = ParseScript("at 0 hold Space 0.5\n"
                         "at 0 axis Horizontal 1 0.25\n"
                         "at 0.3 key Escape\n"
                         "at 1 click Missing\n"
                         "at 2 click Never\n",
                         error);
    ASSERT_TRUE(s) << error;
    FakeHost host;
    host.failClick = "Missing";
    ScriptRunner runner(std::move(*s), host, tw.log());
    // Tick by tick: at 0 Space and the axis go on, at 0.25 the axis is freed, at 0.3 Escape goes
    // down. Escape is let go before Space, whose half second ends at 0.5.
    for (double t : {0.0, 0.25, 0.3, 0.31, 0.5})
        EXPECT_TRUE(runner.Tick(t));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down Space", "axis Horizontal 1 held",
                                                    "axis Horizontal 0 free", "down Escape",
                                                    "up Escape", "up Space"}));
    EXPECT_FALSE(runner.Tick(1.0));
    EXPECT_EQ(runner.failure(), "script line 4: no widget at Missing");
    // A failure is final: later ticks keep returning false and the line due at 2 does not run, so
    // the host still has its six calls.
    EXPECT_FALSE(runner.Tick(2.0));
    EXPECT_EQ(host.calls.size(), 6u);
}

TEST(ScriptRunner, PreferenceAndLogExpectations) {
    Engine::Testing::TestWorld tw;
    tw.ExpectWarning("[GAME] Something worth a look");
    Engine::Prefs().SetInt("Speed3", 2);
    // 1.2f is about 1.20000005 as a double, so the row that expects 1.2 passes only if the
    // comparison allows for float precision.
    Engine::Prefs().SetFloat("SpeedValue", 1.2f);
    Engine::Prefs().SetString("HorseName1", "Star");
    Engine::Log::Warning("[GAME] Something worth a look");
    FakeHost host;
    // An empty failure means the expectation holds. A key stored with another type is reported as
    // such and not converted, as the SpeedValue row shows.
    struct Row {
        const char* line;
        std::string failure;
    } rows[] = {
        {"at 0 expect pref int Speed3 2", ""},
        {"at 0 expect pref float SpeedValue 1.2", ""},
        {"at 0 expect pref string HorseName1 Star", ""},
        {"at 0 expect log \"worth a look\"", ""},
        {"at 0 expect pref int Speed3 3", "script line 1: preference Speed3 is 2, expected 3"},
        {"at 0 expect pref int SpeedValue 1", "script line 1: preference SpeedValue is not an int"},
        {"at 0 expect pref int Nope 1", "script line 1: no preference key \"Nope\""},
        {"at 0 expect log \"never said\"", "script line 1: no log line contains \"never said\""},
    };
    for (const Row& r : rows) {
        std::string error;
        auto s = ParseScript(r.line, error);
        ASSERT_TRUE(s) << error;
        ScriptRunner runner(std::move(*s), host, tw.log());
        // The result of Tick is left aside because failure() tells passing and failing rows apart.
        runner.Tick(0);
        EXPECT_EQ(runner.failure(), r.failure) << r.line;
    }
}

// A run that ends with lines not yet run fails, unless the script expects the game to end; the
// game must then end before the next line's time, or within the grace time after the last.
TEST(ScriptRunner, RunsThatEndEarlyFailUnlessTheEndIsExpected) {
    Engine::Testing::TestWorld tw;
    // The ticks are the times the runner is given, and gameEnds is what Finish is told about the
    // game. With a next line at 1, the tick at 1 already means the game ended too late; without
    // one, the wait has run out by 10.
    struct Row {
        const char* script;
        std::vector<double> ticks;
        bool gameEnds;
        std::string failure;
    } rows[] = {
        {"at 0 key Escape\nat 0 expect quit", {0}, true, ""},
        {"at 0 key Escape\nat 0 expect quit",
         {0, 5, 10},
         false,
         "script line 2: the game did not end"},
        {"at 0 expect quit\nat 1 click B", {0, 1}, false, "script line 1: the game did not end"},
        {"at 0 expect quit\nat 1 click B", {0}, true, ""},
        {"at 0 click A\nat 1 click B", {0}, true, "script line 2 never ran"},
        {"at 0 quit\nat 1 click B", {0}, false, "script line 2 never ran"},
        {"at 0 click A\nat 1 click B", {0, 1}, false, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.script);
        std::string error;
        auto s = ParseScript(r.script, error);
        ASSERT_TRUE(s) << error;
        FakeHost host;
        ScriptRunner runner(std::move(*s), host, tw.log());
        // Stops as a real run would, at the first failure or at the script's own quit.
        for (double t : r.ticks)
            if (!runner.Tick(t) || runner.quitRequested())
                break;
        // Finish also returns a failure that an earlier Tick found, so one comparison covers both
        // ways to fail.
        EXPECT_EQ(runner.Finish(r.gameEnds), r.failure);
        // Limits the check below to scripts that wait for the end, since in the last row click B
        // is meant to run.
        const bool awaitsTheEnd =
            std::string_view(r.script).find("expect quit") != std::string_view::npos;
        for (const std::string& call : host.calls) {
            EXPECT_FALSE(awaitsTheEnd && call == "click B") << "no line runs after an expected end";
        }
    }
}
