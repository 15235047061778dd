#pragma once
// What the stable's pages share: the wallet they spend from, the main menu they open pages
// through, and small writes to their scene references that tolerate unset references.
//
// Contract: without a living game manager the balance reads 0 (so every purchase is refused)
// and nothing is spent; without a main menu a page operation is logged and skipped. Unset
// labels and objects are left alone.

#include "data/PreferenceKey.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <cstdint>
#include <string>
#include <vector>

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

/// The entry at `i`, or null when `i` lies outside the list.
template <class Item> Item* EntryAt(std::vector<Item>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}
/// Browses from entry `i` by `step`, wrapping: hides the stage object of the entry left and
/// shows the new one's. False, and nothing moved, when `i` lies outside the list.
template <class Item>
bool Browse(std::vector<Item>& list, int& i, int step,
            Engine::Ref<Engine::SceneObject> Item::*stageObject) {
    Item* current = EntryAt(list, i);
    if (!current)
        return false;
    SetShown(current->*stageObject, false);
    i = Wrap(i, step, static_cast<int>(list.size()));
    SetShown(list[static_cast<size_t>(i)].*stageObject, true);
    return true;
}

/// Buys an unlock: false, and nothing stored or spent, when the wallet holds less than
/// `price`; otherwise sets `owned` to 1 and spends `price`.
bool Unlock(const Core::Data::PreferenceKey<std::int32_t>& owned, std::int32_t price, Menu* menu);
/// What an owned entry shows (its Play button) and what a locked one shows (its Unlock button
/// and price).
void ShowOwnership(bool owned, const Engine::Ref<Engine::SceneObject>& play,
                   const Engine::Ref<Engine::SceneObject>& unlock,
                   const Engine::Ref<Engine::UI::Label>& price);
/// Stores the name typed in `field` under `name`, or `placeholder` free of charge when nothing
/// but blanks was typed, marks the naming page spent, runs `then` on the menu, and spends
/// `price` for a typed name. The caller checks the balance first.
void StoreName(const Core::Data::PreferenceKey<std::string>& name,
               const Engine::Ref<Engine::UI::InputField>& field, const char* placeholder,
               std::int32_t price, Menu* menu, MenuOperation then, const char* who);

} // namespace Stable
