/*
 * Carries out script commands on the current world: clicks, keys, axes, typed text and wallet
 * changes, plus checks of what the UI shows. Commands and checks return an empty string on success
 * and otherwise the reason for the failure, which the helpers pass up through `why`. A widget
 * command goes from a path to an object, then to its component, then through the shown and
 * interactable checks before the UI system acts on it. Currency names are resolved in one place
 * for both granting and checking.
 */
#include "app/GameScriptHost.h"

#include "data/GameManager.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"

#include <optional>
#include <vector>

namespace App {

namespace {
using Engine::SceneObject;
using Engine::UI::UISystem;
using TowerDefense::Game::GameManager;

// Asks for the current world at each call instead of caching a reference, so the host follows
// whichever world is current.
UISystem& Ui() {
    return Engine::World::current().GetSystem<UISystem>();
}

Engine::InputSystem& InputFeed() {
    return Engine::World::current().GetSystem<Engine::InputSystem>();
}

// The object at a path or of a unique name; on failure `why` says what was wrong.
SceneObject* Lookup(const std::string& pathOrName, std::string& why) {
    if (SceneObject* o = Ui().Find(pathOrName))
        return o;
    int named = 0;
    // Runs only after the search has failed, to explain why. A slash marks a path, for which
    // counting equal names would mean nothing. Two objects called Coin give "2 objects are named
    // Coin; give a path".
    if (pathOrName.find('/') == std::string::npos)
        Engine::World::current().ForEachObject([&](SceneObject& o) {
            if (o.name == pathOrName)
                ++named;
        });
    why = named > 1 ? std::to_string(named) + " objects are named " + pathOrName + "; give a path"
                    : "no object " + pathOrName;
    return nullptr;
}

// Why a widget would not take a click now, or "".
std::string RefusalOf(const Engine::UI::Selectable& widget, const std::string& path) {
    UISystem& ui = Ui();
    if (!ui.IsShown(widget.sceneObject()))
        return path + " is not shown";
    if (!ui.IsInteractable(widget))
        return path + " is not interactable";
    return "";
}

GameManager* Wallet(std::string& why) {
    GameManager* wallet = GameManager::instance();
    if (!wallet)
        why = "no game manager in this scene";
    return wallet;
}

// The widget of type W at `path` when it is shown and interactable; else null, with the reason.
template <class W> W* UsableWidget(const std::string& path, const char* kind, std::string& why) {
    SceneObject* o = Lookup(path, why);
    if (!o)
        return nullptr;
    W* widget = o->GetComponent<W>();
    if (!widget) {
        // `kind` brings its own article, as in "an input field", so that the message reads as a
        // sentence.
        why = path + " is not " + kind;
        return nullptr;
    }
    // Overwrites `why` even on success, so an empty reason and a usable widget go together.
    why = RefusalOf(*widget, path);
    return why.empty() ? widget : nullptr;
}

// The game manager with the read and add operations of a script's currency name; nothing, with
// the reason in `why`, for an unknown name or a scene without a game manager.
struct OpenedWallet {
    // A reference into the running scene: use the opened wallet at once and do not keep it.
    GameManager& manager;
    int32_t (GameManager::*get)() const;
    void (GameManager::*add)(int32_t);
};
std::optional<OpenedWallet> OpenWallet(const std::string& currency, std::string& why) {
    GameManager* manager = Wallet(why);
    // Checked before the name, so without a game manager even an unknown currency reports the
    // missing manager.
    if (!manager)
        return std::nullopt;
    if (currency == "coins")
        return OpenedWallet{*manager, &GameManager::GetCurrency, &GameManager::AddCurrency};
    if (currency == "spins")
        return OpenedWallet{*manager, &GameManager::GetSpin, &GameManager::AddSpinCurrency};
    if (currency == "gems")
        return OpenedWallet{*manager, &GameManager::GetGems, &GameManager::AddGems};
    why = "unknown currency " + currency;
    return std::nullopt;
}

} // namespace

std::string GameScriptHost::Click(const std::string& path) {
    std::string why;
    auto* widget = UsableWidget<Engine::UI::Selectable>(path, "a widget", why);
    if (!widget)
        return why;
    Ui().Click(*widget);
    return "";
}

std::string GameScriptHost::ClickLabel(const std::string& text) {
    Engine::UI::Button* button = Ui().FindButtonByLabel(text);
    if (!button)
        return "no shown, interactable button labelled \"" + text + "\"";
    Ui().Click(*button);
    return "";
}

std::string GameScriptHost::Key(const std::string& key, bool down) {
    std::optional<Engine::Key> k = Engine::KeyFromName(key);
    if (!k)
        return "unknown key " + key;
    if (down)
        InputFeed().PressKey(*k);
    else
        InputFeed().ReleaseKey(*k);
    return "";
}

std::string GameScriptHost::Axis(const std::string& name, float value, bool held) {
    // Releasing ignores `value`, and unlike setting it reports no error for a name the input
    // system does not know.
    if (!held) {
        InputFeed().ClearAxis(name);
        return "";
    }
    return InputFeed().SetAxis(name, value) ? "" : "unknown axis " + name;
}

std::string GameScriptHost::Type(const std::string& path, const std::string& text) {
    std::string why;
    auto* field = UsableWidget<Engine::UI::InputField>(path, "an input field", why);
    if (!field)
        return why;
    UISystem& ui = Ui();
    // Submit names no field, so the field is focused by a click first. One that already has the
    // focus is not clicked again.
    if (!field->isFocused())
        ui.Click(*field);
    field->SetText(text);
    ui.Submit();
    return "";
}

std::string GameScriptHost::Grant(const std::string& currency, int amount) {
    std::string why;
    std::optional<OpenedWallet> wallet = OpenWallet(currency, why);
    if (!wallet)
        return why;
    (wallet->manager.*wallet->add)(amount);
    return "";
}

std::string GameScriptHost::CompleteLevel(const std::string& levelId, int stars, int score) {
    std::string why;
    GameManager* manager = Wallet(why);
    if (!manager)
        return why;
    // The level id, stars and score are passed on unchecked; a missing game manager is the only
    // failure reported here.
    manager->CompleteLevel(levelId, stars, score);
    return "";
}

std::string GameScriptHost::ExpectLabel(const std::string& text) {
    UISystem& ui = Ui();
    // Brought up to date before the walk, so that the labels are judged on the current layout.
    ui.UpdateLayout();
    bool shown = false;
    std::vector<Engine::UI::Label*> labels;
    Engine::World::current().ForEachObject([&](SceneObject& o) {
        // The walk has no early exit, so once a match is found the remaining objects return here
        // at once.
        if (shown || o.isPendingDestroy())
            return;
        labels.clear();
        o.GetComponents(labels);
        // The whole text has to match: "Play" does not find a label reading "Play now".
        for (const Engine::UI::Label* label : labels)
            if (label->enabled() && label->displayedText() == text && ui.IsShown(o))
                shown = true;
    });
    return shown ? "" : "no shown label reads \"" + text + "\"";
}

std::string GameScriptHost::ExpectPage(const std::string& path) {
    std::string why;
    SceneObject* o = Lookup(path, why);
    if (!o)
        return why;
    return Ui().IsShown(*o) ? "" : path + " is not shown";
}

std::string GameScriptHost::ExpectActive(const std::string& path, bool active) {
    std::string why;
    SceneObject* o = Lookup(path, why);
    if (!o)
        return why;
    // Compares the state in the hierarchy, not the object's own switch, and does not ask whether
    // the UI shows it.
    if (o->activeInHierarchy() == active)
        return "";
    return path + (active ? " is inactive" : " is active");
}

std::string GameScriptHost::ExpectCurrency(const std::string& currency, int amount) {
    std::string why;
    std::optional<OpenedWallet> wallet = OpenWallet(currency, why);
    if (!wallet)
        return why;
    const int got = (wallet->manager.*wallet->get)();
    if (got == amount)
        return "";
    return currency + " are " + std::to_string(got) + ", expected " + std::to_string(amount);
}

// This host has no picture to save, so it ignores the file name and answers with a reason, which
// counts as a failure.
std::string GameScriptHost::Screenshot(const std::string&) {
    return "screenshots need the desktop backend";
}

std::string GameScriptHost::DumpUi() {
    return Ui().DumpTree();
}

} // namespace App
