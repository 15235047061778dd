/*
 * Assembles the menu scene in code: each page is a child of one root with its own canvas, its
 * widgets are further children, and the references between them are filled in before any frame
 * runs. A test sets the options, calls Build, acts through Click and frame steps, and then reads
 * the public fields of the components or asks Current which page is on top. Nothing here calls
 * Build by itself, so a derived SetUp or the test body has to, and it must do so again after a
 * restart.
 */
#pragma once
// A small main menu for the reward tests: the game manager, the menu with its title page and
// confirmation window, and the reward pages (wheel with Demo, reward page, chest page with
// ChestUI, shop). Pages switch by their own canvas, as in the game. Build() runs the first
// frame, so the stack starts as [title, window] with the coin offer.

#include "data/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "packages/prizewheel/PrizeWheel.h"
#include "rewards/ChestUI.h"
#include "rewards/Demo.h"
#include "rewards/RewardManager.h"
#include "rewards/RewardUIWindow.h"
#include "rewards/ShowShopMenu.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/ModelWindowScripts.h"
#include "ui/menus/SimpleMainMenuPage.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace RewardsTest {

using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;
using TowerDefense::Game::GameManager;

// The component pointers stay null until Build has run, so helpers such as Current and Click may
// be used only after it.
class MenuFixture : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine::Testing::TestWorld test;

    // Set before Build().
    bool withRewardManager = false;
    std::vector<Chest*> chestList; // the chest page's chests, there from its first frame

    // These point at objects created in the test world and do not own them. Each Build overwrites
    // them all, which is what makes them usable again after a restart.
    GameManager* wallet = nullptr;
    Menu* menu = nullptr;
    SimpleMainMenuPage* title = nullptr;
    Core::UI::ModelWindowScripts* window = nullptr;
    ShowShopMenu* shop = nullptr;
    RewardUIWindow* rewardPage = nullptr;
    SimpleMainMenuPage* wheelPage = nullptr;
    SimpleMainMenuPage* chestPage = nullptr;
    Demo* demo = nullptr;
    PrizeWheel::Wheel* wheel = nullptr;
    ChestUI* chests = nullptr;
    Engine::SceneObject* pending = nullptr;

    // Builds the whole scene in one go. The options above are read along the way, so changing them
    // afterwards has no effect on the scene already made.
    void Build() {
        wallet = &Engine::CreateObject("GameManager").AddComponent<GameManager>();
        Engine::SceneObject& root = Engine::CreateObject("Menu");
        root.AddComponent<Engine::UI::RectTransform>().StretchToParent();
        root.AddComponent<Engine::UI::Canvas>();
        menu = &root.AddComponent<Menu>();
        if (withRewardManager)
            root.AddComponent<RewardManager>().mainMenu = menu;

        title = &Page<SimpleMainMenuPage>(root, "Title");
        menu->titleMenu = title;

        window = &Page<Core::UI::ModelWindowScripts>(root, "Window");
        Engine::SceneObject& w = window->sceneObject();
        window->TitleText = &AddLabel(w, "Title");
        window->BodyText = &AddLabel(w, "Body");
        window->AcceptButton = &AddButton(w, "Accept");
        // AddButton gives each button a child label, and that label is what the lookup finds as
        // the caption.
        window->AcceptButtonText =
            window->AcceptButton->GetComponentInChildren<Engine::UI::Label>();
        window->DeclineButton = &AddButton(w, "Decline");
        window->DeclineButtonText =
            window->DeclineButton->GetComponentInChildren<Engine::UI::Label>();
        menu->modelWindow = window;

        shop = &Page<ShowShopMenu>(root, "Shop");
        shop->currencyText = &AddLabel(shop->sceneObject(), "Coins");
        pending = &shop->sceneObject().CreateChild("Pending");
        pending->AddComponent<Engine::UI::RectTransform>();
        // Starts hidden, so a test that finds it active knows that a purchase has shown it.
        pending->SetActive(false);
        shop->loadingInappPurchaseScreen = pending;
        menu->ShopSelectMenu = shop;

        rewardPage = &Page<RewardUIWindow>(root, "Reward");
        Engine::SceneObject& r = rewardPage->sceneObject();
        rewardPage->currencyText = &AddLabel(r, "Coins");
        rewardPage->gemsCurrencyText = &AddLabel(r, "Gems");
        rewardPage->titleText = &AddLabel(r, "Title");
        rewardPage->rewardText = &AddLabel(r, "Text");
        Engine::SceneObject& picture = r.CreateChild("Picture");
        picture.AddComponent<Engine::UI::RectTransform>();
        rewardPage->rewardImage = &picture.AddComponent<Engine::UI::Image>();
        rewardPage->calimRewardButton = &AddButton(r, "Claim");
        menu->rewardPage = rewardPage;

        wheelPage = &Page<SimpleMainMenuPage>(root, "Wheel");
        Engine::SceneObject& p = wheelPage->sceneObject();
        wheelPage->currencyText = &AddLabel(p, "Coins");
        wheelPage->spinsText = &AddLabel(p, "Spins");
        Engine::SceneObject& wheelObject = p.CreateChild("PrizeWheel");
        wheel = &wheelObject.AddComponent<PrizeWheel::Wheel>();
        // The chances add up to 100 (50 + 12.5 + 37.5). The last piece pays nothing, which gives
        // the tests a win without a payout. A piece's place in this list is the number a scripted
        // chooser returns.
        wheel->pieces = {{0, "Small", 50, 50.0f, "coins_s"},
                         {1, "Big", 250, 12.5f, "coins_l"},
                         {2, "Nothing", 0, 37.5f, ""}};
        // One second, so a test that steps 1.2 seconds is past the end of the spin.
        wheel->spinDuration = 1.0f;
        demo = &p.AddComponent<Demo>();
        demo->uiSpinButton = &AddButton(p, "Spin");
        demo->uiSpinButtonText = demo->uiSpinButton->GetComponentInChildren<Engine::UI::Label>();
        demo->remainingSpinsText = &AddLabel(p, "Remaining");
        demo->prizeWheel = wheel;
        demo->mainMenu = menu;
        menu->spinWheelPage = wheelPage;

        chestPage = &Page<SimpleMainMenuPage>(root, "Chests");
        Engine::SceneObject& c = chestPage->sceneObject();
        chests = &c.AddComponent<ChestUI>();
        chests->mainMenu = menu;
        chests->rewardCoinsText = &AddLabel(c, "Counter");
        chests->claimRewardButton = &AddButton(c, "ClaimChest");
        // The listener captures the fixture and reads chests at the moment of the click, so it
        // reaches the ChestUI of the latest Build.
        chests->claimRewardButton->onClick.AddWiredListener([this] { chests->ClaimNextReward(); });
        chests->openChestImage = &AddImage(c, "Open");
        chests->closeChestImage = &AddImage(c, "Shut");
        chests->rewardCoinsImage = &AddImage(c, "RewardPicture");
        Engine::SceneObject& shown = c.CreateChild("RewardDisplay");
        shown.AddComponent<Engine::UI::RectTransform>();
        chests->RewardSceneObject = shown;
        // Filled from the option here, before the frame below, so a chest recorded in the
        // preferences can be looked up as the page starts.
        chests->chest = chestList;
        menu->ChestPage = chestPage;

        // The coin offer, the daily spin and a chest restored from the preferences all take effect
        // within this one frame. Any new reference therefore has to be set above it, not after it.
        test.StepFrames(1);
    }

    Engine::UI::UISystem& ui() { return test.world().GetSystem<Engine::UI::UISystem>(); }
    // Returns false for an empty reference without asking the UI. Otherwise the UI system answers,
    // and a button that is not interactable also gives false; tests use that to show that a press
    // was ignored.
    bool Click(const Engine::Ref<Engine::UI::Button>& button) {
        return button && ui().Click(*button.get());
    }
    // Dereferences both the button and its label unchecked, so it suits only buttons that carry a
    // caption.
    std::string Caption(const Engine::Ref<Engine::UI::Button>& button) {
        return button->GetComponentInChildren<Engine::UI::Label>(true)->text;
    }
    // Returned as a plain component so that it can be compared by address with any of the page
    // pointers above, whatever their type.
    Engine::Component* Current() const { return menu->currentPage().component(); }
    bool IsShown(const Engine::Component& c) { return ui().IsShown(c.sceneObject()); }
    static Engine::UI::Label& AddLabel(Engine::SceneObject& parent, const std::string& name) {
        Engine::SceneObject& o = parent.CreateChild(name);
        o.AddComponent<Engine::UI::RectTransform>();
        return o.AddComponent<Engine::UI::Label>();
    }

private:
    // Creates a page of type T, which must have a canvas field. The canvas is disabled first, so
    // no page is visible until the menu turns it on, and the field is assigned before the first
    // frame runs.
    template <class T> T& Page(Engine::SceneObject& root, const std::string& name) {
        Engine::SceneObject& o = root.CreateChild(name);
        o.AddComponent<Engine::UI::RectTransform>().StretchToParent();
        auto& canvas = o.AddComponent<Engine::UI::Canvas>();
        canvas.SetEnabled(false);
        T& page = o.AddComponent<T>();
        page.canvas = canvas;
        return page;
    }
    // Each picture gets an object of its own, so one can be shown or hidden without the others.
    static Engine::UI::Image& AddImage(Engine::SceneObject& parent, const std::string& name) {
        Engine::SceneObject& o = parent.CreateChild(name);
        o.AddComponent<Engine::UI::RectTransform>();
        return o.AddComponent<Engine::UI::Image>();
    }
    // The label sits on a child object instead of on the button itself, which is why captions are
    // fetched with GetComponentInChildren.
    static Engine::UI::Button& AddButton(Engine::SceneObject& parent, const std::string& name) {
        Engine::SceneObject& o = parent.CreateChild(name);
        o.AddComponent<Engine::UI::RectTransform>();
        auto& button = o.AddComponent<Engine::UI::Button>();
        AddLabel(o, "Label");
        return button;
    }
};

} // namespace RewardsTest
