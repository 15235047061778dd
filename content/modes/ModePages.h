#pragma once
// The main menu's pages for choosing where to ride: mode selection, level select, loading and
// options. Each builder adds its page under the menu's canvas (as the other page builders do)
// and sets the menu's field for it.

#include "content/style/MenuStyle.h"
#include "ui/menus/modes/LevelSelectScreen.h"
#include "ui/menus/modes/LoadingMenu.h"
#include "ui/menus/modes/OptionsMenu.h"
#include "ui/menus/modes/ShowModeSectionMenu.h"

namespace Content::Modes {

/// "ModeSelectionPage": Open World, Horse Race and Missions (the level select), and Back.
Core::UI::ShowModeSectionMenu& BuildModeSelectionPage(Engine::SceneObject& menuCanvas,
                                                      Menu::Menu& menu);
/// "LevelSelectPage": a grid of level buttons built from the level list, and Back.
TowerDefense::UI::LevelSelectScreen& BuildLevelSelectPage(Engine::SceneObject& menuCanvas,
                                                          Menu::Menu& menu);
/// "LoadingPage": a heading and the progress slider; it has no way back.
TowerDefense::UI::LoadingMenu& BuildLoadingPage(Engine::SceneObject& menuCanvas, Menu::Menu& menu);
/// "OptionsPage": three volume sliders, look sensitivity, graphics quality, post-processing,
/// and Back (which saves the volumes).
TowerDefense::UI::OptionsMenu& BuildOptionsPage(Engine::SceneObject& menuCanvas, Menu::Menu& menu);

/// All four.
void BuildModePages(Engine::SceneObject& menuCanvas, Menu::Menu& menu);

} // namespace Content::Modes
