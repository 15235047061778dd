#pragma once
// The stable's pages of the main menu: the horse shop (the menu's playerSelection page), its
// decoration and naming pages, the rider page and its naming page, and the stage they show.

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "stable/CharacterSelection.h"
#include "stable/PlayerUpgrades.h"
#include "ui/menus/SimpleMainMenuPage.h"
#include "ui/menus/TowerDefenseMainMenu.h"

namespace Content {

struct StablePages {
    Engine::Ref<SimpleMainMenuPage> horseShop;    // "HorseShopPage"
    Engine::Ref<SimpleMainMenuPage> decorate;     // "DecoratePage"
    Engine::Ref<SimpleMainMenuPage> naming;       // "NamingPage"
    Engine::Ref<SimpleMainMenuPage> riders;       // "RiderPage"
    Engine::Ref<SimpleMainMenuPage> namingPlayer; // "NamingPlayerPage"
    Engine::Ref<PlayerUpgrades> shop;
    Engine::Ref<CharacterSelection> riderSelection;
};

/// Builds the pages under the menu's canvas and sets the menu's playerSelection, Decorate,
/// NamingPage and NamingPlayerPage. The Ride buttons store the choice and open the menu's mode
/// selection; the pages open the menu's shared not-enough-coins and fully-upgraded pages.
StablePages BuildStablePages(Engine::SceneObject& menuCanvas,
                             TowerDefense::UI::HUD::TowerDefenseMainMenu& menu);

} // namespace Content
