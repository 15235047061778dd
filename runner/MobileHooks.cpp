/*
 * Connects the runner's events to the mobile services: a finished run may bring up the rating
 * prompt and reports its score, and score changes unlock achievements. Each component subscribes
 * in OnEnable and drops its subscription in OnDisable, so it reacts only while enabled. The rating
 * counters and times live in the preferences and so carry over between sessions.
 */
#include "runner/MobileHooks.h"

#include "data/PackedDateTime.h"
#include "data/PreferenceKeys.h"
#include "packages/mobile/MobileServices.h"
#include "runner/GameManager.h"
#include "runner/ScoreManager.h"

#include <algorithm>
#include <limits>

namespace Runner {

using Core::Data::DateTime;
using Core::Data::DateTimeKind;

namespace {

// The minutes component (0..59) of the span from `since` to now.
std::int64_t MinutesComponentSince(DateTime since) {
    DateTime now = since.kind == DateTimeKind::Utc ? Core::Data::UtcNow() : Core::Data::LocalNow();
    std::int64_t seconds = (now.ticks - since.ticks) / Core::Data::k_TicksPerSecond;
    return seconds / 60 % 60;
}

const DateTime k_Epoch{Core::Data::k_UnixEpochTicks, DateTimeKind::Utc};

} // namespace

void RatingRequester::Start() {
    // Written only when absent, so later starts keep the first recorded time.
    if (!PreferenceKeys::InstallTimestamp.Get())
        PreferenceKeys::InstallTimestamp.Set(Core::Data::LocalNow());
}

void RatingRequester::OnEnable() {
    // The handler captures this, so the subscription must not outlive the component; OnDisable
    // resets it.
    m_StateChanged = GameManager::GameStateChanged.Subscribe([this](GameState now, GameState) {
        if (now != GameState::GameOver)
            return;
        // Counted before the check, so the run that has just ended already weighs in the decision.
        PreferenceKeys::GamesPlayed.Set(PreferenceKeys::GamesPlayed.Get() + 1);
        if (CanRequestNow())
            RequestRating();
    });
}

void RatingRequester::OnDisable() {
    m_StateChanged.Reset();
}

bool RatingRequester::CanRequestNow() const {
    const std::int32_t games = PreferenceKeys::GamesPlayed.Get();
    switch (requestMode) {
    case 0:
        // Both conditions must hold. If 10 games must pass between requests and the last one came
        // at game 8, the next can come at game 18.
        return games >= gamesPlayedAfterInstall &&
               games - PreferenceKeys::LastRequestGamesPlayed.Get() >= gamesPlayedBetweenRequests;
    case 1: {
        // Absent times count from 1970; the prompt stores both.
        DateTime installed = PreferenceKeys::InstallTimestamp.Get().value_or(k_Epoch);
        DateTime last = PreferenceKeys::LastRequestTime.Get().value_or(k_Epoch);
        return MinutesComponentSince(installed) >= minutesAfterInstall &&
               MinutesComponentSince(last) >= minutesBetweenRequests;
    }
    // A mode other than 0 or 1 sets no condition: every game over asks.
    default:
        return true;
    }
}

void RatingRequester::RequestRating() {
    Mobile::MobileServices::instance().ratingPrompt().Show();
    // Both marks are stored whatever the mode, so a scene that switches modes still finds the last
    // request.
    PreferenceKeys::LastRequestGamesPlayed.Set(PreferenceKeys::GamesPlayed.Get());
    PreferenceKeys::LastRequestTime.Set(Core::Data::LocalNow());
}

void ScoreReporter::OnEnable() {
    m_StateChanged = GameManager::GameStateChanged.Subscribe([this](GameState now, GameState) {
        // Looked up at each event, because the score manager may have been replaced since
        // OnEnable.
        ScoreManager* scores = ScoreManager::Instance();
        if (now != GameState::GameOver || disable || !scores)
            return;
        Mobile::GameServices& services = Mobile::MobileServices::instance().gameServices();
        // The score is reported without asking about sign-in; only reading the player's best back
        // depends on it.
        services.ReportScore(scores->Score(), leaderboardName);
        if (services.IsUserSignedIn())
            services.LoadLocalUserScore(leaderboardName, [](std::int64_t best) {
                // The board keeps 64-bit scores (and its file may have been edited): a best
                // beyond the score's range is the highest score there is, never a wrapped one.
                best = std::clamp<std::int64_t>(best, 0, std::numeric_limits<std::int32_t>::max());
                // Fetched again instead of capturing scores: the answer may come after that
                // manager is gone.
                if (ScoreManager* current = ScoreManager::Instance())
                    current->UpdateHighScore(std::int32_t(best));
            });
    });
}

void ScoreReporter::OnDisable() {
    m_StateChanged.Reset();
}

void AchievementUnlocker::OnEnable() {
    m_ScoreUpdated = ScoreManager::ScoreUpdated.Subscribe([this](std::int32_t score) {
        if (disable)
            return;
        Mobile::GameServices& services = Mobile::MobileServices::instance().gameServices();
        // The whole list is compared on every score update, so a jump from 95 to 105 still unlocks
        // an entry at 100. Nothing here remembers what was unlocked, so the call repeats on later
        // updates.
        for (const Achievement& a : achievements)
            if (score >= a.score)
                services.UnlockAchievement(a.name);
    });
}

void AchievementUnlocker::OnDisable() {
    m_ScoreUpdated.Reset();
}

} // namespace Runner
