/*
 * Shows or hides the mode page and sends each of its scene choices through LoadLevelWithName to
 * the main menu's loading page.
 */
#include "ui/menus/modes/ShowModeSectionMenu.h"

#include "engine/scene/SceneObject.h"
#include "ui/menus/modes/MainMenuLoading.h"

namespace Core::UI {

// Show and Hide must test the same canvas, since each undoes only the switch the other made.
void ShowModeSectionMenu::Show() {
    if (canvas)
        canvas->SetEnabled(true);
    else
        sceneObject().SetActive(true);
}

void ShowModeSectionMenu::Hide() {
    if (canvas)
        canvas->SetEnabled(false);
    else
        sceneObject().SetActive(false);
}

void ShowModeSectionMenu::LoadOpenWorldScene() {
    LoadLevelWithName(OpenWorldSceneName);
}

void ShowModeSectionMenu::LoadHorseRacingScene() {
    LoadLevelWithName(HorseRacingSceneName);
}

void ShowModeSectionMenu::LoadLevelWithName(const std::string& levelName) {
    TowerDefense::UI::LoadThroughMainMenu(*this, levelName);
}

} // namespace Core::UI
