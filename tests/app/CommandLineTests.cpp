/*
 * Runs ParseCommandLine on argument lists and checks its two outcomes: filled options for a run,
 * or no options plus a message and an exit code. Asking for help counts as a success with code 0,
 * while a usage error gives 2 and a message that carries the program's prefix.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using App::ParseCommandLine;

TEST(CommandLine, ValidRunsAndInformationalFlags) {
    auto r = ParseCommandLine({"--headless", "--dt", "0.02", "--frames", "30", "--seed", "7",
                               "--data-dir", "/tmp/x", "--scene", "OpenWorld", "--dump-ui"});
    ASSERT_TRUE(r.options);
    EXPECT_TRUE(r.options->headless);
    EXPECT_FLOAT_EQ(r.options->dt, 0.02f);
    EXPECT_EQ(*r.options->frames, 30);
    EXPECT_EQ(*r.options->seed, 7u);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->scene, "OpenWorld");
    EXPECT_TRUE(r.options->dumpUi);

    auto help = ParseCommandLine({"--headless", "--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.message.find("--seconds S"), std::string::npos);
    EXPECT_EQ(ParseCommandLine({"--version"}).message, "manehaven 0.1.0");
}

TEST(CommandLine, UsageErrorsExitWithTwo) {
    // Each row needs at least one word, because args[0] labels its failures. In the last row the
    // step fits a float, but 1 second at 1e-30 would take 1e30 frames, and an int64 stops near
    // 9.2e18.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "ten"},
        {"--dt", "0"},
        {"--dt", "nan"},
        {"--seconds", "x"},
        {"--seed", "-1"},
        {"--data-dir"},
        {"--scene", ""},
        {"--frames", "3", "--seconds", "1"},
        {"--frames", "3abc"},
        // Bounds hold in the types the run uses: a float frame time, an int64 frame count.
        {"--dt", "1e-46"},
        {"--dt", "1e-40"},
        {"--seconds", "1e308"},
        {"--seconds", "1.6e17"},
        {"--seconds", "1", "--dt", "1e-30"},
    };
    for (const auto& args : bad) {
        auto r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.message.find("manehaven: "), std::string::npos);
    }
}
