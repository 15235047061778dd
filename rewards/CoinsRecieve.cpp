/*
 * Turns quest messages about coins into wallet changes. Both subscriptions share one handler, so
 * OnMessage tells the two apart by the message text.
 */
#include "rewards/CoinsRecieve.h"

#include "data/GameManager.h"
#include "engine/platform/Log.h"
#include "rewards/WalletLabels.h"

#include <cstdint>
#include <string>

void CoinsRecieve::Start() {
    // The handler holds a bare this, so the RemoveListener call in OnDestroy must stay paired with
    // these subscriptions.
    auto handler = [this](const Quests::MessageArgs& args) { OnMessage(args); };
    Quests::MessageSystem::AddListener(*this, "Get", "Coin", handler);
    Quests::MessageSystem::AddListener(*this, "Drop", "Coin", handler);
}

void CoinsRecieve::OnDestroy() {
    Quests::MessageSystem::RemoveListener(*this);
}

void CoinsRecieve::OnMessage(const Quests::MessageArgs& messageArgs) {
    const Quests::MessageValue* first = messageArgs.firstValue();
    const int* value = first ? std::get_if<int>(first) : nullptr;
    // 64 bits: negating the smallest int would overflow.
    std::int64_t amount = value ? *value : 1;
    if (messageArgs.message == "Drop")
        amount = -amount;
    if (messageArgs.message == "Get") {
        // With no wallet the payment is skipped, but the labels and the log line still follow.
        if (auto* wallet = TowerDefense::Game::GameManager::instance())
            wallet->AddCurrency(std::int32_t(amount));
        RefreshWalletLabels();
    }
    Engine::Log::Info(std::to_string(amount) + " Coins Recieved");
}
