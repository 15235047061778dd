/*
 * Lays out the home page: counters and heading at the top, a large ride button, then two rows of
 * smaller buttons. The rows come from tables of name, text, operation and colour, placed from left
 * to right by a running x. Finally the page is stored as the menu's title page.
 */
#include "content/MainMenuPages.h"

namespace Content::Menu {

namespace {
struct Destination {
    const char* name;
    const char* text;
    // May be null in the first row only; the button is then built without a listener.
    MenuOperation operation;
    Engine::Color color;
};
} // namespace

void BuildTitlePage(Engine::SceneObject& menuCanvas, Menu& menu) {
    SimpleMainMenuPage& page = MakePage(menuCanvas, "TitlePage");
    Engine::SceneObject& o = page.sceneObject();
    CoinCounter(page);
    SpinCounter(page);
    // The size of 72 still fits the heading's box, which is 90 high.
    Heading(o, "Manehaven").fontSize = 72;

    Wire(MakeButton(o, "ModeButton", "Ride", {0.5f, 0.5f}, {380, 96}, {0, 60}, Colors::Grass), menu,
         &Menu::ShowModeSelectionMenu);

    // One row of the places of the stable and the rewards under the big ride button.
    const Destination row[] = {
        {"StableButton", "Stable", &Menu::ShowPlayerSelection, Colors::Sky},
        {"ShopButton", "Shop", &Menu::ShowShopMenu, Colors::Sun},
        {"SpinWheelButton", "Prize Wheel", &Menu::OpenSpinWheelPage, Colors::Berry},
        {"ChestsButton", "Chests", &Menu::OpenChestPage, Colors::Sun},
        {"RewardsButton", "Rewards", nullptr, Colors::Berry}, // the reward pages open it
    };
    const float width = 200, gap = 24;
    const float step = width + gap;
    // Five buttons at a step of 224 put the centres at -448 to 448. The outer edges reach 548 from
    // the middle, inside the 640 of half the reference width; a sixth button would break the
    // centring.
    float x = -step * 2;
    for (const Destination& d : row) {
        Engine::UI::Button& button =
            MakeButton(o, d.name, d.text, {0.5f, 0.5f}, {width, 76}, {x, -80}, d.color);
        if (d.operation)
            Wire(button, menu, d.operation);
        x += step;
    }

    const Destination bottom[] = {
        {"OptionsButton", "Options", &Menu::ShowOptionsMenu, Colors::Stone},
        {"RateButton", "Rate", &Menu::RateApp, Colors::Stone},
        {"QuitButton", "Quit", &Menu::QuitGame, Colors::Stone},
    };
    // Three buttons, so the row starts one step left of the middle: -224, 0 and 224.
    x = -step;
    for (const Destination& d : bottom) {
        // Wired without a null check, so every entry of this row needs an operation.
        Wire(MakeButton(o, d.name, d.text, {0.5f, 0.5f}, {width, 64}, {x, -200}, d.color), menu,
             d.operation);
        x += step;
    }
    menu.titleMenu = page;
}

} // namespace Content::Menu
