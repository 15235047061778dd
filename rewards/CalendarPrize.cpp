/*
 * Books a prize in the wallet and in a stored total; the total grows even when there is no wallet
 * instance.
 */
#include "rewards/CalendarPrize.h"

#include "core/SaturatingMath.h"
#include "data/GameManager.h"
#include "data/PreferenceKeys.h"
#include "engine/platform/Log.h"
#include "rewards/WalletLabels.h"

#include <string>

void BookCalendarPrize(const RewardCalendar::Reward& prize) {
    Engine::Log::Info(prize.unit);
    Engine::Log::Info(std::to_string(prize.amount));
    if (auto* wallet = TowerDefense::Game::GameManager::instance())
        wallet->AddCurrency(prize.amount);
    // Added in 64 bits, since a 32-bit sum could overflow before SaturateToInt32 gets to limit it.
    const std::int64_t total =
        std::int64_t(PreferenceKeys::MyRewardKey.Get()) + std::int64_t(prize.amount);
    PreferenceKeys::MyRewardKey.Set(Core::Utilities::SaturateToInt32(total));
    RefreshWalletLabels();
}
