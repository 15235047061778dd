#pragma once
// A world with the persistent game manager (its mixer, a four-level list, and a count of its
// saves) and a main menu root whose loading page the mode pages reach, plus small scenes to
// load into.

#include "data/GameManager.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/TowerDefenseMainMenu.h"
#include "ui/menus/modes/LoadingMenu.h"

#include <memory>
#include <string>
#include <vector>

namespace ModesTesting {

using Core::Game::LevelItem;
using Core::Game::LevelList;

/// Counts the writes of the save file.
class CountingGameManager : public TowerDefense::Game::GameManager {
public:
    int saves = 0;

protected:
    void SaveData() override {
        ++saves;
        GameManager::SaveData();
    }
};

inline std::vector<LevelItem> FourLevels() {
    return {{"1", "Meadow", "first", "Mission1"},
            {"2", "River", "second", "Mission2"},
            {"3", "Forest", "third", "Mission3"},
            {"4", "Hill", "fourth", "Mission4"}};
}

/// A scene that holds one object of its own name, to see that the switch happened.
inline void RegisterMarkerScene(const std::string& name) {
    Engine::SceneRegistry::Register(name, [name] { Engine::CreateObject(name + "Marker"); });
}

struct ModesRig {
    Engine::Testing::TestWorld tw;
    Engine::AudioMixer mixer;
    std::unique_ptr<LevelList> levels;
    CountingGameManager* manager = nullptr;

    explicit ModesRig(std::vector<LevelItem> list = FourLevels(), bool withManager = true) {
        mixer.ExposeVolume("MasterVolume", mixer.master());
        mixer.ExposeVolume("SFXVolume", mixer.AddGroup("SFX"));
        mixer.ExposeVolume("MusicVolume", mixer.AddGroup("Music"));
        levels = std::make_unique<LevelList>(std::move(list));
        levels->OnAfterLoad();
        if (!withManager)
            return;
        Engine::World::BuildScope scope(tw.world());
        manager = &Engine::CreateObject("GameManager").AddComponent<CountingGameManager>();
        manager->levelList = levels.get();
        manager->gameMixer = &mixer;
        manager->masterVolumeParameter = "MasterVolume";
        manager->sfxVolumeParameter = "SFXVolume";
        manager->musicVolumeParameter = "MusicVolume";
    }

    /// A canvas-switched page under `parent`, disabled until shown.
    template <class Page> static Page& AddPage(Engine::SceneObject& parent, const char* name) {
        Engine::SceneObject& o = parent.CreateChild(name);
        Engine::UI::Canvas& canvas = o.AddComponent<Engine::UI::Canvas>();
        canvas.SetEnabled(false);
        Page& page = o.AddComponent<Page>();
        page.canvas = canvas;
        return page;
    }
};

/// The main menu root "Menu" with its loading page "Loading" (with a slider unless asked not
/// to), as the menu scene builds them.
struct MenuRoot {
    Engine::SceneObject* root = nullptr;
    TowerDefense::UI::HUD::TowerDefenseMainMenu* menu = nullptr;
    TowerDefense::UI::LoadingMenu* loading = nullptr;
    Engine::UI::Slider* slider = nullptr;

    explicit MenuRoot(bool withSlider = true) {
        root = &Engine::CreateObject("Menu");
        menu = &root->AddComponent<TowerDefense::UI::HUD::TowerDefenseMainMenu>();
        loading = &ModesRig::AddPage<TowerDefense::UI::LoadingMenu>(*root, "Loading");
        if (withSlider) {
            slider =
                &loading->sceneObject().CreateChild("Slider").AddComponent<Engine::UI::Slider>();
            loading->loadingSlider = *slider;
        }
        menu->loadingMenu = *loading;
    }
};

} // namespace ModesTesting
