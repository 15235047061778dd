// The fixture's log gate: undeclared errors and warnings fail a test, declared ones must appear.

#include "engine/platform/Log.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>

using Engine::Testing::TestWorld;

// Each world lives inside the checked statement, so failures raised by its destructor are caught
// as well. The macro wants exactly one non-fatal failure containing the given text.
TEST(TestWorldGate, UndeclaredErrorsAndWarningsFailAndInfoLinesPass) {
    EXPECT_NONFATAL_FAILURE(
        {
            TestWorld tw;
            Engine::Log::Error("[X] broke");
        },
        "unexpected error logged: [X] broke");
    EXPECT_NONFATAL_FAILURE(
        {
            TestWorld tw;
            Engine::Log::Warning("[X] odd");
        },
        "unexpected warning logged: [X] odd");
    TestWorld quiet;
    Engine::Log::Info("[X] just news");
}

TEST(TestWorldGate, DeclaredLinesMustAppearAtTheirLevelAndSurviveAClearedLog) {
    {
        // One declaration covers both lines, and each is longer than the declared text, so a
        // partial match is enough.
        TestWorld tw;
        tw.ExpectError("[X] broke");
        Engine::Log::Error("[X] broke twice over");
        Engine::Log::Error("[X] broke again");
        tw.log().Clear(); // the gate keeps its own record
    }
    EXPECT_NONFATAL_FAILURE(
        {
            TestWorld tw;
            tw.ExpectError("[X] broke");
        },
        "expected error never logged: [X] broke");
    // The declared error does appear, so the single failure left is the warning: the same text at
    // another level is not covered.
    EXPECT_NONFATAL_FAILURE(
        {
            TestWorld tw;
            tw.ExpectError("[X] broke");
            Engine::Log::Error("[X] broke");
            Engine::Log::Warning("[X] broke");
        },
        "unexpected warning logged: [X] broke");
}

// The statement runs in a child process, so the changed TMPDIR doesn't reach the other tests. The
// threadsafe style starts the test binary afresh for it.
TEST(TestWorldGateDeathTest, NoTemporaryFolderAbortsRatherThanUseTheUsersOwn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            ::setenv("TMPDIR", "/nonexistent/manehaven", 1);
            TestWorld tw;
        },
        "cannot make a temporary folder");
}
