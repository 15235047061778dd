#pragma once
// The runner's hooks into the mobile services after a run:
// - RatingRequester counts finished games ("GAMES_PLAYED") and asks for a rating when its
//   rule allows: by games played (mode 0), by time (mode 1; the minutes component 0..59 of the
//   elapsed time, as the rule is written), always (any other mode). Showing the prompt stores
//   the games count and the time.
// - ScoreReporter reports the run's score to its leaderboard at every game over and, when
//   signed in, takes a higher stored leaderboard score as the best score.
// - AchievementUnlocker unlocks every achievement whose score the run has reached.
// Each listens only while enabled.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "runner/GameState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Runner {

class RatingRequester : public Engine::Component {
public:
    // Scene data.
    std::int32_t requestMode = 0;
    std::int32_t gamesPlayedAfterInstall = 2;
    std::int32_t gamesPlayedBetweenRequests = 10;
    std::int32_t minutesAfterInstall = 14;
    std::int32_t minutesBetweenRequests = 14;

    bool CanRequestNow() const;
    void RequestRating();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Engine::Event<Runner::GameState, Runner::GameState>::Subscription m_StateChanged;
};

class ScoreReporter : public Engine::Component {
public:
    bool disable = false;
    std::string leaderboardName = "Runner";

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Event<Runner::GameState, Runner::GameState>::Subscription m_StateChanged;
};

class AchievementUnlocker : public Engine::Component {
public:
    struct Achievement {
        std::int32_t score = 0;
        std::string name;
    };
    bool disable = false;
    std::vector<Achievement> achievements;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Event<std::int32_t>::Subscription m_ScoreUpdated;
};

} // namespace Runner
