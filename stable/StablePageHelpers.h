#pragma once
// What the stable's pages share: the wallet they spend from, the main menu they open pages
// through, and small writes to their scene references that tolerate unset references.
//
// Contract: without a living game manager the balance reads 0 (so every purchase is refused)
// and nothing is spent; without a main menu a page operation is logged and skipped. Unset
// labels and objects are left alone.

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Label.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <cstdint>
#include <string>

namespace Stable {

using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;
using MenuOperation = void (Menu::*)();

/// The coins in the wallet.
std::int32_t Coins();
/// Takes coins from the wallet (which saves at once) and refreshes the coin labels of the page
/// the menu shows, so no label keeps the balance from before the debit.
void Spend(std::int32_t amount, Menu* menu);
/// Runs a page operation of the menu; `who` names the caller in the log when there is none.
void OpenPage(Menu* menu, MenuOperation operation, const char* who);

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown);
/// Shows or hides the object that carries the label.
void SetShown(const Engine::Ref<Engine::UI::Label>& label, bool shown);
void SetText(const Engine::Ref<Engine::UI::Label>& label, std::string text);
/// For texts a player typed: shown as written, never read as markup.
void SetPlainText(const Engine::Ref<Engine::UI::Label>& label, std::string text);

/// Index `i` moved by `step` (+1 or -1) through a list of `count`, wrapping at both ends.
int Wrap(int i, int step, int count);

} // namespace Stable
