#pragma once
// Left only for tests/content/stable/StablePagesTests.cpp, which makes its stand-in pages with
// StableUi::Page. The stable's pages are built with the menu's kit (content/style/MenuStyle.h);
// remove this header once that test calls Content::Menu::MakePage.

#include "content/style/MenuStyle.h"

namespace Content::StableUi {

inline SimpleMainMenuPage& Page(Engine::SceneObject& menuCanvas, const std::string& name) {
    return Menu::MakePage(menuCanvas, name);
}

} // namespace Content::StableUi
