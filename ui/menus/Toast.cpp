/*
 * Shows one short notice at a time and takes it down when its countdown runs out. Text comes
 * through Post or from the wallet watch, and both end in Show, which restarts the countdown and
 * raises the panel. The watch compares the wallet with the balances it read last and turns the
 * difference into text.
 */
#include "ui/menus/Toast.h"

#include "data/GameManager.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "runner/sound/SoundManager.h"

namespace Core::UI {

// The sign is written by hand and the size is unsigned in effect; zero counts as positive and
// plural, "+0 Coins".
std::string SignedAmount(std::int64_t amount, const char* one, const char* many) {
    const std::int64_t size = amount < 0 ? -amount : amount;
    return (amount < 0 ? "-" : "+") + std::to_string(size) + " " + (size == 1 ? one : many);
}

void Toast::Post(const std::string& message) {
    if (Toast* toast = instance())
        toast->Show(message);
    else
        Engine::Log::Info("[UI] " + message);
}

void Toast::Show(const std::string& message) {
    m_message = message;
    m_left = k_Seconds;
    if (text)
        text->text = message;
    if (panel)
        panel->SetActive(true);
}

void Toast::Start() {
    // A notice shown before the first frame has m_left above 0 and keeps its panel.
    if (panel && m_left <= 0)
        panel->SetActive(false);
    m_known = ReadWallet(m_last);
}

bool Toast::ReadWallet(Balances& out) {
    const auto* wallet = TowerDefense::Game::GameManager::instance();
    if (!wallet)
        return false;
    out = {wallet->GetCurrency(), wallet->GetSpin(), wallet->GetGems()};
    return true;
}

void Toast::AnnounceChange(const Balances& now) {
    std::string notice;
    auto add = [&notice](std::int64_t change, const char* one, const char* many) {
        if (change == 0)
            return;
        if (!notice.empty())
            notice += "   ";
        notice += SignedAmount(change, one, many);
    };
    // Widened before subtracting, so 32-bit balances far apart cannot overflow. Coins going from
    // 500 to 290 and spins from 2 to 3 give "-210 Coins   +1 Spin".
    add(std::int64_t(now.coins) - m_last.coins, "Coin", "Coins");
    add(std::int64_t(now.spins) - m_last.spins, "Spin", "Spins");
    add(std::int64_t(now.gems) - m_last.gems, "Gem", "Gems");
    Show(notice);
    if (Runner::SoundManager* sounds = Runner::SoundManager::Instance())
        sounds->PlaySound(sounds->coin, false, true, 1);
}

void Toast::Update() {
    if (watchWallet) {
        Balances now;
        if (ReadWallet(now)) {
            // The first successful reading only sets the baseline; without m_known a wallet that
            // appears late would be announced as a gain from zero.
            if (m_known && !(now == m_last))
                AnnounceChange(now);
            // Replaced after the announcement, which still needs the old balances in m_last.
            m_last = now;
            m_known = true;
        }
    }
    if (m_left <= 0)
        return;
    m_left -= Engine::Time::unscaledDeltaTime();
    if (m_left <= 0 && panel)
        panel->SetActive(false);
}

} // namespace Core::UI
