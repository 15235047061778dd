/*
 * Passes a finished level's result to the game manager, then pays coins whether or not the scene
 * was listed; without a manager neither happens.
 */
#include "missions/Complet_Level.h"

#include "core/SaturatingMath.h"
#include "data/GameManager.h"
#include "engine/platform/Log.h"

void Complet_Level::LevelComplete(std::int32_t stars, std::int32_t score) {
    auto* manager = TowerDefense::Game::GameManager::instance();
    if (!manager) {
        Engine::Log::Warning("[GAME] No game manager: the level is not recorded");
        return;
    }
    if (const Core::Game::LevelItem* level = manager->GetLevelForCurrentScene())
        manager->CompleteLevel(level->id, stars, score);
    else
        Engine::Log::Warning("[GAME] The current scene is not in the level list: nothing recorded");
    // Multiplied in 64 bits and then clamped, since a huge star count would overflow 32 bits.
    manager->AddCurrency(Core::Utilities::SaturateToInt32(std::int64_t{stars} * k_CoinsPerStar));
}
