#include "packages/mobile/GameServices.h"

#include "engine/platform/Log.h"
#include "packages/mobile/MobileServices.h"

namespace Mobile {

void GameServices::Init() {
    if (m_signedIn || m_signingIn)
        return;
    if (m_services.settings.gameServices != Outcome::Complete) {
        Engine::Log::Info("[MOBILE] Game services are not available");
        return;
    }
    m_signingIn = true;
    m_services.deliveries().Post(m_services.settings.responseSeconds, [this] {
        m_signingIn = false;
        m_signedIn = true;
    });
}

bool GameServices::ReportScore(std::int64_t score, const std::string& leaderboard) {
    auto it = m_boards.find(leaderboard);
    if (it == m_boards.end()) {
        Engine::Log::Warning("Failed to report score: unknown leaderboard name.");
        return false;
    }
    if (!m_signedIn)
        return false;
    if (score > it->second)
        it->second = score;
    return true;
}

void GameServices::LoadLocalUserScore(const std::string& leaderboard,
                                      std::function<void(std::int64_t)> callback) {
    if (!m_signedIn || !callback)
        return;
    auto it = m_boards.find(leaderboard);
    const std::int64_t best = it == m_boards.end() ? 0 : it->second;
    m_services.deliveries().Post(m_services.settings.responseSeconds,
                                 [callback = std::move(callback), best] { callback(best); });
}

bool GameServices::UnlockAchievement(const std::string& name) {
    auto it = m_achievements.find(name);
    if (it == m_achievements.end() || !m_signedIn)
        return false;
    it->second = true;
    return true;
}

void RatingPrompt::Show() {
    ++m_shown;
    Engine::Log::Info("[MOBILE] Rating prompt shown");
}

} // namespace Mobile
