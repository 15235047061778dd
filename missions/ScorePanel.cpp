/*
 * Lights the earned stars, pays for them and shows the totals. SetStars drives it all: the number
 * of stars it can light sets the coins in GiveReward, which pays them at once and leaves only the
 * label to the Counter routine.
 */
#include "missions/ScorePanel.h"

#include "data/GameManager.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <string>

void ScorePanel::SetStars(std::int32_t stars, std::int32_t score) {
    // This also keeps a negative count away from the cast to size_t below, where it would turn
    // into a huge number.
    if (stars <= 0)
        return;
    // The count is limited to the pictures there are: 5 stars with 3 pictures light 3 and pay 3 *
    // 500 = 1500 coins.
    const auto n = static_cast<std::int32_t>(
        std::min<std::size_t>(static_cast<std::size_t>(stars), starImages.size()));
    for (std::int32_t k = 0; k < n; ++k)
        if (Engine::SceneObject* image = starImages[static_cast<std::size_t>(k)].get())
            image->SetActive(true);
    GiveReward(n);
    if (ScoreText)
        ScoreText->text = std::to_string(score);
}

void ScorePanel::GiveReward(std::int32_t stars) {
    const std::int32_t coins = stars * k_CoinsPerStar;
    if (auto* manager = TowerDefense::Game::GameManager::instance())
        manager->AddCurrency(coins);
    else
        Engine::Log::Warning("[GAME] No game manager: the end screen's coins are not paid");
    // The count-up runs as a routine of this component; on an inactive object the final amount is
    // written directly instead.
    if (sceneObject().activeInHierarchy())
        StartRoutine(Counter(coins));
    else if (RewardedCoins)
        RewardedCoins->text = std::to_string(coins);
}

Engine::Routine ScorePanel::Counter(std::int32_t number) {
    // The amount is a multiple of 500 and so of 5, which makes the last step land exactly on it:
    // 500 coins take 100 steps. For 0 coins the loop does not run and the label keeps its text.
    for (std::int32_t i = 0; i + k_CounterStep <= number;) {
        i += k_CounterStep;
        if (RewardedCoins)
            RewardedCoins->text = std::to_string(i);
        co_await Engine::NextFrame{}; // a step a frame, also while the battle is frozen
    }
}
