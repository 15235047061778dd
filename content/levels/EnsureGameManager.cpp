/*
 * Returns the current game manager untouched, or creates one on a new object and gives it the
 * level list asset, looked up by name.
 */
#include "content/levels/EnsureGameManager.h"

#include "content/levels/LevelListContent.h"

#include "engine/scene/DataAsset.h"
#include "engine/scene/World.h"

namespace TowerDefense::Game {

GameManager& EnsureGameManager() {
    if (GameManager* existing = GameManager::instance())
        return *existing;
    auto& manager = Engine::CreateObject("GameManager").AddComponent<GameManager>();
    manager.levelList =
        Engine::DataAssets::Get<Core::Game::LevelList>(Core::Game::k_LevelListAssetName);
    return manager;
}

} // namespace TowerDefense::Game
