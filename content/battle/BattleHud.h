#pragma once
// The heads-up display of a battle level: the build list with prices down the left, wave,
// money and base-health read-outs along the top, the start-wave and pause buttons, the panel
// of the selected tower (upgrade, sell), the panel of the tower being built, the touch
// scheme's confirm and cancel buttons, the end screen with its stars, and the pause menu.

#include "battle/ui/BuildSidebar.h"
#include "battle/ui/TouchInput.h"

#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace TowerDefense::Content {

/// Builds it into the current world; the display (GameUI) and the level manager must exist.
/// The touch scheme gets its confirm and invalid buttons. Returns the build list, which the
/// keyboard scheme uses too.
UI::BuildSidebar& BuildBattleHud(const std::string& scene,
                                 const std::vector<Engine::TemplateRef>& towers,
                                 Input::TowerDefenseTouchInput& touch);

} // namespace TowerDefense::Content
