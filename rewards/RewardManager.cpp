/*
 * Grants the daily spin and announces it in two stages. Start checks the stored time and
 * GrantDailySpin pays at once, while the page is opened by a routine at the end of the frame.
 */
#include "rewards/RewardManager.h"

#include "data/GameManager.h"
#include "data/PreferenceKeys.h"
#include "engine/time/WallClock.h"
#include "rewards/RewardUIWindow.h"
#include "rewards/WalletLabels.h"

using TowerDefense::UI::HUD::TowerDefenseMainMenu;

std::int64_t RewardManager::GetCurrentTimeInSeconds() {
    return Engine::WallClock::UtcNow();
}

void RewardManager::Start() {
    const std::int64_t last = PreferenceKeys::LastRewardTime.Get();
    const std::int64_t now = GetCurrentTimeInSeconds();
    // With a last grant at 1000, a start at 87399 is 86399 seconds on and gets nothing; one at
    // 87400 gets the spin.
    if (now - last < SECONDS_IN_ONE_DAY)
        return;
    GrantDailySpin();
    PreferenceKeys::LastRewardTime.Set(now);
}

void RewardManager::GrantDailySpin() {
    if (auto* wallet = TowerDefense::Game::GameManager::instance())
        wallet->AddSpinCurrency(1);
    RefreshWalletLabels();
    StartRoutine(AnnounceAtEndOfFrame());
}

Engine::Routine RewardManager::AnnounceAtEndOfFrame() {
    co_await Engine::EndOfFrame{};
    Announce();
}

void RewardManager::Announce() {
    TowerDefenseMainMenu* menu = mainMenu.get();
    RewardUIWindow* page = menu ? RewardUIWindow::Of(*menu) : nullptr;
    if (menu)
        menu->OpenRewardPage();
    // The spin is already in the wallet by now, so a missing page costs only the notice.
    if (!page)
        return;
    Engine::Ref<TowerDefenseMainMenu> menuRef(menu);
    page->SetClaimAction([menuRef] {
        if (TowerDefenseMainMenu* m = menuRef.get())
            m->Back();
    });
    page->SetRewardText("You have Got 1 Spin!");
    page->UpdateCurrencyTexts();
}
