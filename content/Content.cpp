/*
 * Gathers the registration of every content group behind one call that takes effect once, and
 * names the scene to start with.
 */
#include "content/Content.h"

#include "content/MainMenuScene.h"
#include "content/adventure/AdventureScenes.h"
#include "content/battle/BattleLevel.h"
#include "content/battle/BattleSandbox.h"
#include "content/missions/RideScenes.h"
#include "content/modes/ModeScenes.h"
#include "content/openworld/OpenWorldScene.h"
#include "content/runner/RunnerScene.h"

namespace Content {

void RegisterAll() {
    static bool registered = false;
    if (registered)
        return;
    // Set before the work, so a repeated call returns at once instead of registering the same
    // names again.
    registered = true;
    RegisterMainMenuScene();
    Modes::RegisterModeScenes();
    TowerDefense::Content::RegisterBattleScenes();
    Missions::RegisterRideScenes();
    OpenWorld::RegisterOpenWorldScene();
    Runner::RegisterRunnerScene();
    AdventureKit::RegisterAdventureScenes();
    TowerDefense::Content::RegisterSandboxScene();
}

std::string FirstScene() {
    // Must equal the name under which RegisterMainMenuScene registers its scene.
    return "MainMenu";
}

} // namespace Content
