#pragma once
// The page groups of the main menu scene. Each builder adds its pages under the menu's canvas
// and sets the menu's fields for them.

#include "content/style/MenuStyle.h"

namespace Content::Menu {

/// "TitlePage": the home page with the coin and spin counters and a button per destination.
void BuildTitlePage(Engine::SceneObject& menuCanvas, Menu& menu);
/// "ConfirmationWindow", "NotEnoughCoinsPage" and "FullyUpgradedPage".
void BuildMessagePages(Engine::SceneObject& menuCanvas, Menu& menu);
/// "Toast": the notices over every page (what a click cost or paid, why it was refused).
void BuildToast(Engine::SceneObject& menuCanvas);
/// The pages that hold only a heading, counters where they show money, and a Back button.
void BuildPlaceholderPages(Engine::SceneObject& menuCanvas, Menu& menu);

} // namespace Content::Menu
