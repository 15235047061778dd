#pragma once
// Simulated game services: sign-in, leaderboards (best score per board) and achievements.
// Boards and achievements exist once declared (as a store console would list them).
//
// Contracts:
// - Init() signs in a response delay later when the `gameServices` outcome is Complete; any
//   other outcome leaves the services uninitialised (and logs why).
// - ReportScore keeps the best score per board; an undeclared board is refused with the log
//   line "Failed to report score: unknown leaderboard name.".
// - LoadLocalUserScore answers on a later frame with the player's best on that board (0 when
//   none), and never when not signed in.
// - What was reported and unlocked is kept in the data folder's `game-services.txt` (replaced
//   atomically after every change) and read back when a board or achievement is declared, so
//   it survives a restart. An unreadable or damaged line is logged and skipped; a failed write
//   is logged and play goes on with what is in memory.
// - ShowLeaderboards/ShowAchievements raise viewShown on a later frame (the desktop shows a
//   page listing the results); nothing happens while not signed in.

#include "engine/scene/Events.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace Mobile {

class MobileServices;

enum class ServicesView { Leaderboards, Achievements };

class GameServices {
public:
    explicit GameServices(MobileServices& services) : m_services(services) {}

    static constexpr const char* k_FileName = "game-services.txt";

    void DeclareLeaderboard(const std::string& name);
    void DeclareAchievement(const std::string& name);

    void Init();
    bool IsInitialized() const { return m_signedIn; }
    bool IsUserSignedIn() const { return m_signedIn; }

    bool ReportScore(std::int64_t score, const std::string& leaderboard);
    void LoadLocalUserScore(const std::string& leaderboard,
                            std::function<void(std::int64_t)> callback);
    /// False for an undeclared achievement or while not signed in.
    bool UnlockAchievement(const std::string& name);

    /// What the player reached and unlocked.
    const std::map<std::string, std::int64_t>& leaderboards() const { return m_boards; }
    const std::map<std::string, bool>& achievements() const { return m_achievements; }
    int viewsShown() const { return m_views; }
    void ShowLeaderboards() { ShowView(ServicesView::Leaderboards); }
    void ShowAchievements() { ShowView(ServicesView::Achievements); }
    Engine::Event<ServicesView> viewShown;

private:
    void ShowView(ServicesView view);
    /// The stored results, read once.
    void LoadStored();
    void Store() const;

    MobileServices& m_services;
    bool m_signedIn = false;
    bool m_signingIn = false;
    int m_views = 0;
    std::map<std::string, std::int64_t> m_boards;
    std::map<std::string, bool> m_achievements;
    bool m_loaded = false;
    std::map<std::string, std::int64_t> m_storedBoards;
    std::set<std::string> m_storedAchievements;
};

/// The store's rating prompt: shown on request, counted for tests.
class RatingPrompt {
public:
    void Show();
    int shownCount() const { return m_shown; }

private:
    int m_shown = 0;
};

} // namespace Mobile
