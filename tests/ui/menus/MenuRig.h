/*
 * Builds a whole menu scene in code and gives tests short calls to drive it and read it back. The
 * constructor makes the objects and fills the menu's fields, Start and BackKey advance frames, and
 * Stack, Shown and ButtonSounds turn the outcome into strings and counts. Changes to the fields
 * belong between construction and Start, because the first frame already shows pages.
 */
#pragma once
// A main menu with every page (each with its own disabled canvas under one root canvas), the
// confirmation window with its labels and buttons, and optionally a sound manager whose button
// sound the tests count.

#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "runner/sound/SoundManager.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/ModelWindowScripts.h"
#include "ui/menus/SimpleMainMenuPage.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <string>
#include <vector>

namespace MenuTesting {

using Core::UI::ModelWindowScripts;
using Core::UI::PageRef;
using TowerDefense::UI::HUD::TowerDefenseMainMenu;
using Menu = TowerDefenseMainMenu;

// Ties a menu field to the object name that Stack and Shown report for it.
struct PageField {
    const char* name;
    PageRef Menu::*field;
};

// The constructor loops over this table, so a new row is enough to give a page its object, its
// canvas and its filled field. The confirmation window is built apart because it has its own type
// and controls.
inline const PageField k_Pages[] = {
    {"Loading", &Menu::loadingMenu},
    {"ModeSelection", &Menu::modeSelectionUi},
    {"Options", &Menu::optionsMenu},
    {"Title", &Menu::titleMenu},
    {"LevelSelect", &Menu::levelSelectMenu},
    {"PlayerSelection", &Menu::playerSelection},
    {"Shop", &Menu::ShopSelectMenu},
    {"NamePanel", &Menu::NamePanelMenu},
    {"Decorate", &Menu::Decorate},
    {"NotEnoughCoins", &Menu::NotEnoughCoins},
    {"FullyUpgraded", &Menu::FullyUpgradedPage},
    {"Naming", &Menu::NamingPage},
    {"NamingPlayer", &Menu::NamingPlayerPage},
    {"Reward", &Menu::rewardPage},
    {"SpinWheel", &Menu::spinWheelPage},
    {"Chest", &Menu::ChestPage},
};

// The world is a member, so it exists before the constructor body creates objects in it. The raw
// pointers own nothing: they refer to components of that world and must not be used after the rig
// is gone.
struct MenuRig {
    Engine::Testing::TestWorld tw;
    Menu* menu = nullptr;
    ModelWindowScripts* window = nullptr;
    // Stays null when the rig is built without sounds.
    Runner::SoundManager* sounds = nullptr;

    explicit MenuRig(bool withSounds = true) {
        if (withSounds) {
            Engine::SceneObject& s = Engine::CreateObject("Sounds");
            sounds = &s.AddComponent<Runner::SoundManager>();
            sounds->sfxSource = s.CreateChild("Effects").AddComponent<Engine::AudioSource>();
            // ButtonSounds searches the audio history for this clip name, so the two strings must
            // stay the same.
            sounds->button->clip = Engine::AudioClip::Tone("button", 880, 0.1f);
        }
        Engine::SceneObject& root = Engine::CreateObject("Menu");
        menu = &root.AddComponent<Menu>();
        Engine::SceneObject& canvas = root.CreateChild("Canvas");
        canvas.AddComponent<Engine::UI::RectTransform>().StretchToParent();
        canvas.AddComponent<Engine::UI::Canvas>();
        for (const PageField& p : k_Pages)
            menu->*p.field = AddPage<SimpleMainMenuPage>(canvas, p.name);
        window = &AddPage<ModelWindowScripts>(canvas, "Window");
        auto label = [](Engine::SceneObject& parent, const char* name) {
            return Engine::Ref<Engine::UI::Label>(
                parent.CreateChild(name).AddComponent<Engine::UI::Label>());
        };
        Engine::SceneObject& w = window->sceneObject();
        window->TitleText = label(w, "Title");
        window->BodyText = label(w, "Body");
        window->AcceptButton = w.CreateChild("Accept").AddComponent<Engine::UI::Button>();
        window->DeclineButton = w.CreateChild("Decline").AddComponent<Engine::UI::Button>();
        // The captions are children of the buttons' own objects, not of the window.
        window->AcceptButtonText = label(window->AcceptButton->sceneObject(), "Label");
        window->DeclineButtonText = label(window->DeclineButton->sceneObject(), "Label");
        menu->modelWindow = *window;
    }

    template <class Page> static Page& AddPage(Engine::SceneObject& canvas, const char* name) {
        Engine::SceneObject& o = canvas.CreateChild(name);
        o.AddComponent<Engine::UI::RectTransform>().StretchToParent();
        Engine::UI::Canvas& c = o.AddComponent<Engine::UI::Canvas>();
        // Shown goes by this flag, so a page left enabled here would be reported before the menu
        // had shown it.
        c.SetEnabled(false);
        Page& page = o.AddComponent<Page>();
        page.canvas = c;
        return page;
    }

    /// The first frame: the menu shows the title and the coin offer.
    void Start() { tw.StepFrames(1); }

    // One frame sees the key down and the next sees it up, so a second call counts as a new press
    // and not as a key still held.
    void BackKey() {
        auto& input = Engine::World::current().GetSystem<Engine::InputSystem>();
        input.PressKey(Engine::Key::Escape);
        tw.StepFrames(1);
        input.ReleaseKey(Engine::Key::Escape);
        tw.StepFrames(1);
    }

    Engine::UI::UISystem& ui() {
        return Engine::World::current().GetSystem<Engine::UI::UISystem>();
    }

    // An empty reference gives "-", so an unassigned page stays visible in a stack string instead
    // of being dereferenced.
    static std::string NameOf(const PageRef& page) {
        return page.component() ? page.component()->sceneObject().name : "-";
    }
    /// The stack bottom first, as page names.
    std::string Stack() const {
        // The separator is added before every name but the first, so Title and Window give "Title
        // Window" and an empty stack gives an empty string.
        std::string s;
        for (const PageRef& p : menu->pageStack())
            s += (s.empty() ? "" : " ") + NameOf(p);
        return s;
    }
    /// The pages whose canvas is enabled, by name.
    std::string Shown() const {
        std::string s;
        std::vector<SimpleMainMenuPage*> pages;
        // The search by base type also finds the confirmation window. Reading the canvases instead
        // of the menu's current page exposes a page that was left visible by mistake.
        menu->sceneObject().GetComponentsInChildren(pages, true);
        for (SimpleMainMenuPage* p : pages)
            if (p->canvas->enabled())
                s += (s.empty() ? "" : " ") + p->sceneObject().name;
        return s;
    }
    // The count covers the history so far, so a test of a single operation has to subtract an
    // earlier reading.
    int ButtonSounds() const {
        return Engine::World::current().GetSystem<Engine::AudioSystem>().CountHistory(
            Engine::AudioHistoryEntry::Kind::OneShot, "button");
    }
};

} // namespace MenuTesting
