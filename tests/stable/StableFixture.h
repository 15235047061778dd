/*
 * Builds a scene from a few options and hands its parts to the tests. The constructor registers
 * Build() under a fixed scene name; Start() loads that scene, which runs Build(), and Build()
 * calls the shop and rider builders if the options ask for them. Each build fills the same set of
 * references, which the helpers then read, so options must be set before Start() and helpers used
 * after it. Restart() goes through the same path in a new world, and the references then point to
 * the new objects.
 */
#pragma once
// A small main menu for the stable's tests: the game manager, the menu with the pages the
// stable opens (each switched by its own object), and builders for a horse shop and a rider
// page whose stage objects and labels the tests read. Restart() starts the game again on the
// same data folder and builds the same scene.

#include "data/GameManager.h"
#include "engine/platform/AtomicFile.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "packages/riding/FloatVariable.h"
#include "stable/CharacterSelection.h"
#include "stable/PlayerUpgrades.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/SimpleMainMenuPage.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace StableTests {

using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;
using TowerDefense::Game::GameManager;

/// A horse's four shared variables, registered once per process under "StableTests.Horse<n>".
struct HorseVariables {
    // The four members share one type, so VariablesOf() has to return them in exactly this order;
    // a swap would still compile.
    Riding::FloatVariable* speed;
    Riding::FloatVariable* speedAnim;
    Riding::FloatVariable* stamina;
    Riding::FloatVariable* health;
};
inline HorseVariables VariablesOf(int n) {
    const std::string base = "StableTests.Horse" + std::to_string(n) + ".";
    const char* names[] = {"Speed", "SpeedAnim", "Stamina", "Health"};
    // Registering comes before the lookups below, which use the same names, such as
    // StableTests.Horse3.Stamina.
    for (const char* name : names)
        Riding::FloatVariable::Register(base + name, 0);
    return {
        Riding::FloatVariable::Get(base + "Speed"), Riding::FloatVariable::Get(base + "SpeedAnim"),
        Riding::FloatVariable::Get(base + "Stamina"), Riding::FloatVariable::Get(base + "Health")};
}

struct ShopOptions {
    // A negative count leaves the shop out altogether, while 0 builds a shop with an empty list.
    int horses = 12;
    /// Children of each horse model; eight hold every decoration at its usual place.
    int modelChildren = 8;
};

class StableScene {
public:
    static constexpr const char* k_Scene = "StableTestsMenu";

    // Stands before the references so that it is destroyed after them.
    Engine::Testing::TestWorld tw;
    ShopOptions shop;
    bool withRiders = false;

    // Filled by each build.
    Engine::Ref<Menu> menu;
    Engine::Ref<SimpleMainMenuPage> title, shopPage, notEnough, full, naming, namingPlayer,
        decorate;
    Engine::Ref<PlayerUpgrades> upgrades;
    Engine::Ref<CharacterSelection> riders;
    Engine::Ref<Engine::UI::Label> coinLabel;

    // The builder keeps this fixture's address, so the scene may be loaded only while the fixture
    // lives. The options are read at load time, not here.
    StableScene() {
        Engine::SceneRegistry::Register(k_Scene, [this] { Build(); });
    }

    /// Builds the scene and runs its first frame, as the game starts.
    void Start() {
        ASSERT_TRUE(tw.world().LoadSceneNow(k_Scene));
        tw.StepFrames(1);
    }
    // The options keep their values, so the second scene has the same shape. Pointers and
    // references a test took from the first scene are no longer valid afterwards.
    void Restart() {
        tw.StepFrames(1); // the frame's end writes the preference store
        tw.Restart();
        Start();
    }

    // Looked up at each call and not kept, because a restart replaces the manager.
    GameManager& wallet() { return *GameManager::instance(); }
    /// Sets the balance to exactly `coins`.
    void SetCoins(std::int32_t coins) { wallet().AddCurrency(coins - wallet().GetCurrency()); }
    // Returned as the base type, which a test compares with the get() of one of the page
    // references.
    Engine::Component* currentPage() { return menu->currentPage().component(); }
    // Gives the whole content, so two calls can show whether an action changed the file.
    std::optional<std::string> saveFile() {
        return Engine::ReadWholeFile(tw.dataFolder() / "save");
    }

    // Needs a scene built with shop.horses at 0 or more; a scene with riders only leaves this
    // reference unset.
    PlayerUpgrades& Shop() { return *upgrades; }
    // There is no range check: n has to be at least 0 and below the number of horses built.
    Engine::SceneObject& StageHorse(int n) {
        return *Shop().Character[static_cast<size_t>(n)].PlayerCharacter;
    }
    int ActiveStageHorses() {
        int active = 0;
        for (auto& horse : Shop().Character)
            active += horse.PlayerCharacter->activeSelf() ? 1 : 0;
        return active;
    }
    /// The label on the shop's object of this name.
    Engine::UI::Label& ShopLabel(const std::string& name) {
        return *Find(name)->GetComponent<Engine::UI::Label>();
    }
    // Goes through all objects without stopping, so of several with one name the last visited is
    // returned, and null if there is none. Inactive objects are found too. The label helpers use
    // the result unchecked, so they need a name that exists.
    Engine::SceneObject* Find(const std::string& name) {
        Engine::SceneObject* found = nullptr;
        tw.world().ForEachObject([&](Engine::SceneObject& o) {
            if (o.name == name)
                found = &o;
        });
        return found;
    }

private:
    Engine::SceneObject& Object(const std::string& name) { return Engine::CreateObject(name); }
    SimpleMainMenuPage& Page(const std::string& name) {
        return Object(name).AddComponent<SimpleMainMenuPage>();
    }
    // Each widget gets an object of its own, and the name given here is the one tests pass to
    // Find().
    template <class T> T& Widget(const std::string& name) { return Object(name).AddComponent<T>(); }

    void Build();
    void BuildShop();
    void BuildRiders();
};

inline void StableScene::Build() {
    Object("GameManager").AddComponent<GameManager>();
    Menu& m = Object("Menu").AddComponent<Menu>();
    // Set before the shop and rider builders run, because both copy this reference into their
    // MainMenu field.
    menu = m;
    title = Page("TitlePage");
    shopPage = Page("ShopPage");
    notEnough = Page("NotEnoughCoinsPage");
    full = Page("FullyUpgradedPage");
    naming = Page("NamingPage");
    namingPlayer = Page("NamingPlayerPage");
    decorate = Page("DecoratePage");
    coinLabel = Widget<Engine::UI::Label>("ShopCoins");
    shopPage->currencyText = coinLabel;
    // The menu's fields take plain pointers, so the pages have to be created before this block.
    m.titleMenu = title.get();
    m.playerSelection = shopPage.get();
    m.NotEnoughCoins = notEnough.get();
    m.FullyUpgradedPage = full.get();
    m.NamingPage = naming.get();
    m.NamingPlayerPage = namingPlayer.get();
    m.Decorate = decorate.get();
    if (shop.horses >= 0)
        BuildShop();
    if (withRiders)
        BuildRiders();
}

inline void StableScene::BuildShop() {
    PlayerUpgrades& u = Object("Shop").AddComponent<PlayerUpgrades>();
    upgrades = u;
    // The order matters as well as the names, since a decoration is found by its place among the
    // children. With modelChildren at 5 a model ends at Reins; beyond eight, the rest are named
    // Extra.
    const char* childNames[] = {"Body",  "Head",           "Mane",   "Tail",
                                "Reins", "CarriageSaddle", "Saddle", "Armor"};
    for (int n = 0; n < shop.horses; ++n) {
        Engine::SceneObject& stage = Object("Horse" + std::to_string(n));
        // Stage horses start inactive, so the ones ActiveStageHorses() counts were switched on by
        // the shop.
        stage.SetActive(false);
        Engine::SceneObject& model = stage.CreateChild("Model");
        // The test against 8 keeps the index inside childNames when more children are asked for.
        for (int c = 0; c < shop.modelChildren; ++c)
            model.CreateChild(c < 8 ? childNames[c] : "Extra").SetActive(false);
        const HorseVariables v = VariablesOf(n);
        PlayerCharacters horse;
        horse.PlayerCharacter = stage;
        horse.PlayerNames = "Default" + std::to_string(n);
        horse.Horse = model;
        horse.SpeedVar = v.speed;
        horse.SpeedVarAnim = v.speedAnim;
        horse.StaminaVar = v.stamina;
        horse.HealthVar = v.health;
        // The list gets a copy, and each round starts from a fresh entry, so no field carries over
        // from the horse before.
        u.Character.push_back(horse);
    }
    u.UnlockPlayerBtn = Object("UnlockButton");
    u.PlayBtn = Object("PlayButton");
    u.NameField = Widget<Engine::UI::InputField>("NameField");
    u.UnlockPlayerText = Widget<Engine::UI::Label>("UnlockPrice");
    u.ShopStrengthPriceText = Widget<Engine::UI::Label>("StrengthPrice");
    u.ShopSpeedPriceText = Widget<Engine::UI::Label>("SpeedPrice");
    u.ShopStaminaPriceText = Widget<Engine::UI::Label>("StaminaPrice");
    u.ShopHealthPriceText = Widget<Engine::UI::Label>("HealthPrice");
    // Differs from NameField above only in the case of its first letter: that one takes the typed
    // name, this one is a label.
    u.nameField = Widget<Engine::UI::Label>("HorseName");
    u.StrengthSlider = Widget<Engine::UI::Slider>("StrengthLevel");
    u.SpeedSlider = Widget<Engine::UI::Slider>("SpeedLevel");
    u.StaminaSlider = Widget<Engine::UI::Slider>("StaminaLevel");
    u.HealthSlider = Widget<Engine::UI::Slider>("HealthLevel");
    // The loop copies the references, not the sliders, so the range is set on the widgets
    // themselves.
    for (auto slider : {u.StrengthSlider, u.SpeedSlider, u.StaminaSlider, u.HealthSlider})
        slider->SetRange(0, 11);
    u.MainMenu = menu;
}

inline void StableScene::BuildRiders() {
    CharacterSelection& s = Object("Riders").AddComponent<CharacterSelection>();
    riders = s;
    // Six riders, Title0 to Title5, matching the six prices that the rider tests expect on first
    // open.
    for (int r = 0; r < 6; ++r) {
        Engine::SceneObject& stage = Object("Rider" + std::to_string(r));
        stage.SetActive(false);
        s.PlayerObjects.push_back({stage, "Title" + std::to_string(r)});
    }
    s.CharName = Widget<Engine::UI::Label>("CharName");
    s.UnlockCharacyerBtn = Object("RiderUnlockButton");
    s.UnlockCharacterText = Widget<Engine::UI::Label>("RiderUnlockPrice");
    s.PlayBtn = Object("RiderPlayButton");
    s.NameField = Widget<Engine::UI::InputField>("RiderNameField");
    // A label again, as in the shop, next to the input field whose name has a capital N.
    s.nameField = Widget<Engine::UI::Label>("RiderName");
    s.MainMenu = menu;
}

} // namespace StableTests
