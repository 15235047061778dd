#pragma once
// The mode selection page: the open world, the race and named levels. Its buttons hand the
// chosen scene to the main menu's loading page.
//
// Contract: Show and Hide switch the canvas, or the page's own object when it has none. The
// loading operations find the TowerDefenseMainMenu on the root object of the page's hierarchy;
// without one (or without its loading page) they log an error and load nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "ui/menus/IMainMenuPage.h"

#include <string>

namespace Core::UI {

class ShowModeSectionMenu : public Engine::Component, public IMainMenuPage {
public:
    // Scene data.
    Engine::Ref<Engine::UI::Canvas> canvas;
    std::string OpenWorldSceneName = "OpenWorld";
    std::string HorseRacingSceneName = "HorseRace";

    void Show() override;
    void Hide() override;

    void LoadOpenWorldScene();
    void LoadHorseRacingScene();
    void LoadLevelWithName(const std::string& levelName);
};

} // namespace Core::UI
