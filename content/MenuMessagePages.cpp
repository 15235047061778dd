/*
 * Builds the menu's message layer: a two-button confirmation window, two fixed messages with an OK
 * button, and the toast panel. The window and messages are pages whose canvas starts disabled,
 * each a card over a dimmed screen. Their references are stored in the menu's fields, through
 * which the menu can reach them. The toast is not a page: it has a canvas of its own and hides
 * only its panel.
 */
#include "content/MainMenuPages.h"

#include "ui/menus/ModelWindowScripts.h"
#include "ui/menus/Toast.h"

namespace Content::Menu {

namespace {
using Core::UI::ModelWindowScripts;

// A dimmed screen with a card in the middle; returns the card.
Engine::SceneObject& Card(SimpleMainMenuPage& page, Engine::Vector2 size) {
    // The shade is created before the card, so the card draws on top of it.
    Engine::SceneObject& shade = Fill(page.sceneObject(), "Shade");
    shade.AddComponent<Engine::UI::Image>().color = Colors::Shade;
    return Panel(page.sceneObject(), "Card", {0.5f, 0.5f}, size, {0, 0}, Colors::Card);
}

Engine::UI::Label& CardText(Engine::SceneObject& card, const std::string& name,
                            const std::string& text, float fontSize, float y, float height,
                            bool bold) {
    // Anchor and pivot are at the card's top centre, so a negative y moves the text down. The
    // width of 640 fills the message card exactly and leaves 60 on each side of the 760 wide
    // confirmation card.
    Engine::SceneObject& box = Place(card, name, {0.5f, 1}, {640, height}, {0, y});
    return Text(box, "Text", text, fontSize, Colors::Ink, bold);
}

void MessagePage(Engine::SceneObject& menuCanvas, Menu& menu, const std::string& name,
                 const std::string& title, const std::string& body, Core::UI::PageRef& field) {
    SimpleMainMenuPage& page = MakePage(menuCanvas, name);
    // Measured from the card's top, the title covers 30 to 100, the body 110 to 220 and the button
    // 236 to 308, so a longer body needs a taller card.
    Engine::SceneObject& card = Card(page, {640, 340});
    CardText(card, "Title", title, 40, -30, 70, true);
    CardText(card, "Body", body, 26, -110, 110, false);
    // The cast selects the signature without arguments that Wire stores.
    Wire(MakeButton(card, "OkButton", "OK", {0.5f, 0}, {220, 72}, {0, 32}, Colors::Grass), menu,
         static_cast<MenuOperation>(&Menu::Back));
    // The field is a reference to one of the menu's own members, so this assignment is what links
    // the page to the menu.
    field = page;
}

void ConfirmationWindow(Engine::SceneObject& menuCanvas, Menu& menu) {
    ModelWindowScripts& window = MakePage<ModelWindowScripts>(menuCanvas, "ConfirmationWindow");
    Engine::SceneObject& card = Card(window, {760, 420});
    // Both texts and both button labels start empty; the window holds references to them so they
    // can be filled for each question.
    window.TitleText = CardText(card, "Title", "", 38, -30, 80, true);
    window.BodyText = CardText(card, "Body", "", 24, -120, 170, false);
    // The buttons are 240 wide with centres 140 either side of the middle, which leaves a gap of
    // 40 between them.
    Engine::UI::Button& accept =
        MakeButton(card, "AcceptButton", "", {0.5f, 0}, {240, 76}, {-140, 36}, Colors::Grass);
    Engine::UI::Button& decline =
        MakeButton(card, "DeclineButton", "", {0.5f, 0}, {240, 76}, {140, 36}, Colors::Stone);
    window.AcceptButton = accept;
    window.DeclineButton = decline;
    // MakeButton returns only the button, so its label is looked up among the children.
    window.AcceptButtonText = accept.sceneObject().GetComponentInChildren<Engine::UI::Label>(true);
    window.DeclineButtonText =
        decline.sceneObject().GetComponentInChildren<Engine::UI::Label>(true);
    menu.modelWindow = window;
}
} // namespace

void BuildMessagePages(Engine::SceneObject& menuCanvas, Menu& menu) {
    ConfirmationWindow(menuCanvas, menu);
    MessagePage(menuCanvas, menu, "NotEnoughCoinsPage", "Not Enough Coins",
                "Collect more coins or visit the shop to get this.", menu.NotEnoughCoins);
    MessagePage(menuCanvas, menu, "FullyUpgradedPage", "Fully Upgraded",
                "This horse has reached the highest level of this skill.", menu.FullyUpgradedPage);
}

void BuildToast(Engine::SceneObject& menuCanvas) {
    Engine::SceneObject& root = Fill(menuCanvas, "Toast");
    root.AddComponent<Engine::UI::Canvas>();
    auto& toast = root.AddComponent<Core::UI::Toast>();
    // Over the heading, between the counters at the top left and the buttons at the top right,
    // clear of the pages' controls; it never catches the pointer.
    Engine::SceneObject& panel =
        Panel(root, "Panel", {0.5f, 1}, {430, 56}, {0, -24}, {0.10f, 0.16f, 0.25f, 0.92f});
    // Panel always adds an Image, so this lookup cannot come back empty.
    panel.GetComponent<Engine::UI::Image>()->raycastTarget = false;
    toast.panel = panel;
    toast.text = Text(panel, "Text", "", 26, Colors::White, true);
    // Only the panel is switched off; the root stays active, and with it the Toast component that
    // holds the panel.
    panel.SetActive(false);
}

} // namespace Content::Menu
