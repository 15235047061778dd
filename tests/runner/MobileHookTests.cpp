/*
 * Checks the parts of the runner that talk to the device and the mobile services: rating prompts,
 * score reports, achievements, the back key and link buttons. Each test adds the hook under test
 * to a Rig, triggers it through play or input, and reads the effect from the services' own
 * records. Replies from the services need stepped time to arrive, so several checks wait a second
 * first.
 */
#include "tests/runner/RunnerRig.h"

#include "data/PackedDateTime.h"
#include "data/PreferenceKeys.h"
#include "engine/platform/Device.h"
#include "packages/mobile/MobileServices.h"
#include "runner/AndroidBackButtonHandler.h"
#include "runner/AppInfo.h"
#include "runner/MobileHooks.h"
#include "runner/ScoreManager.h"
#include "runner/UIManager.h"

#include <gtest/gtest.h>

#include <limits>

using namespace RunnerTesting;

namespace {
// A short road is enough here, as these tests are not about the road.
RigOptions Quiet() {
    RigOptions o;
    o.roadLength = 6;
    return o;
}
Mobile::MobileServices& Services() {
    return Mobile::MobileServices::instance();
}
} // namespace

TEST(RunnerRating, AsksWhenItsRuleAllows) {
    struct Case {
        const char* name;
        int mode;
        int gamesBefore;  // GAMES_PLAYED before this game over
        int lastRequest;  // LAST_REQUEST_GAMES_PLAYED, or the default
        int installedAgo; // minutes
        int lastAgo;      // minutes since the last request; < 0: never asked
        bool asks;
    };
    // The game over under test is counted before the rule is applied. In mode 0, 12 games before
    // and a last request at 5 give 13 - 5 = 8, too soon, while 14 give 15 - 5 = 10, which is
    // enough. In mode 1 both the time since installation and the time since the last request must
    // be long enough.
    const Case cases[] = {
        {"games: too few", 0, 0, -9999, 0, -1, false},
        {"games: the second game", 0, 1, -9999, 0, -1, true},
        {"games: too soon after the last", 0, 12, 5, 0, -1, false},
        {"games: ten since the last", 0, 14, 5, 0, -1, true},
        {"time: too early", 1, 0, -9999, 10, -1, false},
        {"time: long enough", 1, 0, -9999, 20, 30, true},
        // Only the minutes component counts: 74 minutes read as 14, 65 as 5.
        {"time: an hour and five", 1, 0, -9999, 65, 30, false},
        {"time: asked too recently", 1, 0, -9999, 20, 3, false},
        {"any other mode", 7, 0, -9999, 0, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(Quiet());
        using Core::Data::DateTime;
        const int64_t now = Testing::TestWorld::k_Now;
        // Builds a UTC time the given number of minutes before the test clock: Unix seconds become
        // ticks, and the epoch's own tick count is added.
        auto ago = [&](int minutes) {
            return DateTime{Core::Data::k_UnixEpochTicks +
                                (now - minutes * 60) * Core::Data::k_TicksPerSecond,
                            Core::Data::DateTimeKind::Utc};
        };
        // Written before the requester exists, so that it meets this history from its first frame.
        PreferenceKeys::GamesPlayed.Set(c.gamesBefore);
        PreferenceKeys::LastRequestGamesPlayed.Set(c.lastRequest);
        PreferenceKeys::InstallTimestamp.Set(ago(c.installedAgo));
        // A negative value leaves the key unset, as it is before any request was made.
        if (c.lastAgo >= 0)
            PreferenceKeys::LastRequestTime.Set(ago(c.lastAgo));
        auto& rating = CreateObject("Rating").AddComponent<Runner::RatingRequester>();
        rating.requestMode = c.mode;
        rig.Step();
        rig.game().GameOver();
        EXPECT_EQ(Services().ratingPrompt().shownCount(), c.asks ? 1 : 0);
        // The game is counted whether or not the prompt appears.
        EXPECT_EQ(PreferenceKeys::GamesPlayed.Get(), c.gamesBefore + 1);
        if (c.asks) {
            EXPECT_EQ(PreferenceKeys::LastRequestGamesPlayed.Get(), c.gamesBefore + 1);
        }
    }
}

TEST(RunnerServices, ScoresAreReportedAndAchievementsUnlocked) {
    Rig rig(Quiet());
    Mobile::GameServices& games = Services().gameServices();
    games.DeclareLeaderboard("Runner");
    games.DeclareAchievement("Ten");
    games.DeclareAchievement("Fifty");
    SceneObject& hooks = CreateObject("Hooks");
    hooks.AddComponent<Runner::ScoreReporter>().leaderboardName = "Runner";
    hooks.AddComponent<Runner::AchievementUnlocker>().achievements = {{10, "Ten"}, {50, "Fifty"}};
    games.Init();
    // Sign-in gets a second to complete, and everything after it depends on a signed-in user.
    rig.tw.StepSeconds(1, k_Frame);
    ASSERT_TRUE(games.IsUserSignedIn());

    Runner::ScoreManager& score = *Runner::ScoreManager::Instance();
    // 12 passes the threshold of 10 but not that of 50. The unlock is read without a step, so it
    // happens as the score changes.
    score.AddScore(12);
    EXPECT_TRUE(games.achievements().at("Ten"));
    EXPECT_FALSE(games.achievements().at("Fifty"));
    rig.game().GameOver();
    EXPECT_EQ(games.leaderboards().at("Runner"), 12);

    // A best score kept on the board comes back as the best score.
    games.ReportScore(80, "Runner");
    // The board's best is picked up around the next game over, and its reply needs the second of
    // waiting.
    rig.Play();
    rig.game().GameOver();
    rig.tw.StepSeconds(1, k_Frame);
    EXPECT_EQ(score.HighScore(), 80);
    // A board's best beyond a run score's range is taken as the highest, never wrapped.
    games.ReportScore(5'000'000'000, "Runner");
    // 5,000,000,000 does not fit into 32 bits: cutting it off would leave 705,032,704, while
    // clamping gives 2,147,483,647.
    rig.Play();
    rig.game().GameOver();
    rig.tw.StepSeconds(1, k_Frame);
    EXPECT_EQ(score.HighScore(), std::numeric_limits<std::int32_t>::max());

    // An unknown board is reported, not a success.
    hooks.GetComponent<Runner::ScoreReporter>()->leaderboardName = "Nowhere";
    // Has to be announced before the game over below, which is what raises the warning.
    rig.tw.ExpectWarning("Failed to report score: unknown leaderboard name.");
    rig.Play();
    rig.game().GameOver();
}

TEST(RunnerServices, TheBackKeyAsksBeforeLeaving) {
    for (int choice : {0, 1}) {
        SCOPED_TRACE(choice);
        Rig rig(Quiet());
        // The choice is an index into the alert's buttons, which are checked below to be no and
        // then yes, so 1 means leaving.
        Services().settings.alertChoice = choice;
        auto& handler = CreateObject("Back").AddComponent<Runner::AndroidBackButtonHandler>();
        rig.Step();
        rig.input().PressKey(Key::Escape);
        rig.Step();
        // Released first, because a key that is still held would not count as a new press.
        rig.input().ReleaseKey(Key::Escape);
        rig.input().PressKey(Key::Escape); // a second press while it asks
        rig.Step();
        ASSERT_EQ(Services().alerts().shownAlerts().size(), 1u);
        const Mobile::Alert& alert = Services().alerts().shownAlerts()[0];
        EXPECT_EQ(alert.title, handler.title);
        EXPECT_EQ(alert.buttons, (std::vector<std::string>{handler.noButton, handler.yesButton}));
        // The answer arrives after a delay, and only then can a quit have been requested.
        rig.tw.StepSeconds(1, k_Frame);
        EXPECT_EQ(World::current().quitRequested(), choice == 1);
    }
}

TEST(RunnerServices, LinkButtonsOpenTheAppsLinks) {
    Rig rig(Quiet());
    auto& info = CreateObject("App").AddComponent<Runner::AppInfo>();
    info.twitterUrl = "https://example.test/t";
    auto& hud = CreateObject("Hud").AddComponent<Runner::UIManager>();
    rig.Step();
    // Compared against this starting size, so links opened earlier do not affect the result.
    const size_t before = Application::openedUrls().size();
    hud.OpenTwitterPage();
    hud.OpenFacebookPage(); // no link set: nothing opens
    ASSERT_EQ(Application::openedUrls().size(), before + 1);
    EXPECT_EQ(Application::openedUrls().back(), "https://example.test/t");
}
