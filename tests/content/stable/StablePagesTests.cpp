/*
 * Plays the stable's pages, where horses and riders are unlocked, named, upgraded and decorated,
 * by clicking widgets and reading labels. The fixture registers a small main menu as a scene.
 * Loading it fills menu and pages, so these are usable only after Start or a direct load. Coins
 * and stored preferences carry results from one page to the next, and one test checks that they
 * survive a restart.
 */
#include "content/stable/StablePages.h"
#include "content/stable/StableStage.h"
#include "content/style/MenuStyle.h"
#include "data/GameManager.h"
#include "data/PreferenceKeys.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <set>
#include <tuple>

using Menu = TowerDefense::UI::HUD::TowerDefenseMainMenu;
using TowerDefense::Game::GameManager;
namespace Keys = PreferenceKeys;

namespace {

// Ends in a slash so a widget name can be appended. Callers wrap it in std::string first, since
// two C strings cannot be added.
constexpr const char* k_Shop = "MainMenu/Canvas/HorseShopPage/";

// The main menu as the game builds it, reduced to the pages the stable opens.
class StableContent : public ::testing::Test {
protected:
    // Declared first and therefore destroyed last, after the references into its world.
    Engine::Testing::TestWorld tw;
    Engine::Ref<Menu> menu;
    Engine::Ref<SimpleMainMenuPage> modeSelection, notEnough;
    Content::StablePages pages;

    // Only registers the builder, which runs at each load and then refills the members. It
    // captures this, so the scene must be loaded while the fixture is alive.
    StableContent() {
        Engine::SceneRegistry::Register("StableContentTests", [this] {
            Engine::CreateObject("GameManager").AddComponent<GameManager>();
            Engine::SceneObject& root = Engine::CreateObject("MainMenu");
            Menu& m = root.AddComponent<Menu>();
            menu = m;
            Engine::SceneObject& canvas = root.CreateChild("Canvas");
            canvas.AddComponent<Engine::UI::RectTransform>().StretchToParent();
            // The test that uses the keys alone needs this to move between controls.
            canvas.AddComponent<Engine::UI::Canvas>().keyboardNavigation = true;
            m.titleMenu = Content::Menu::MakePage(canvas, "TitlePage");
            modeSelection = Content::Menu::MakePage(canvas, "ModeSelectionPage");
            m.modeSelectionUi = modeSelection.get();
            notEnough = Content::Menu::MakePage(canvas, "NotEnoughCoinsPage");
            m.NotEnoughCoins = notEnough.get();
            m.FullyUpgradedPage = Content::Menu::MakePage(canvas, "FullyUpgradedPage");
            // Built last, when the menu already has the pages that the stable leads to.
            pages = Content::BuildStablePages(canvas, m);
        });
    }
    // Loads the scene and opens the horse shop. Called again after a restart, it builds everything
    // anew.
    void Start() {
        ASSERT_TRUE(tw.world().LoadSceneNow("StableContentTests"));
        tw.StepFrames(1);
        menu->ShowPlayerSelection();
    }
    Engine::UI::UISystem& ui() { return tw.world().GetSystem<Engine::UI::UISystem>(); }
    // A failed click ends this helper, not the calling test, which goes on to its next check.
    void Click(const std::string& path) { ASSERT_TRUE(ui().Click(path)) << path; }
    std::string Text(const std::string& path) {
        Engine::UI::Label* label = ui().FindWidget<Engine::UI::Label>(path);
        return label ? label->text : "<no label at " + path + ">";
    }
    int Coins() { return GameManager::instance()->GetCurrency(); }
};

} // namespace

// Checks the built content against what the shop code expects: child order, decorations off,
// distinct coats and first prices.
TEST_F(StableContent, TwelveHorsesInTheirOwnCoatsWithTheDecorationsWhereTheShopLooks) {
    Start();
    const char* children[] = {"Body",  "Head",           "Mane",   "Tail",
                              "Reins", "CarriageSaddle", "Saddle", "Armor"};
    PlayerUpgrades& shop = *pages.shop;
    ASSERT_EQ(shop.Character.size(), 12u);
    std::set<std::tuple<float, float, float>> coats;
    int active = 0;
    for (const PlayerCharacters& horse : shop.Character) {
        const Engine::Transform& model = horse.Horse->transform();
        ASSERT_EQ(model.childCount(), 8);
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(model.GetChild(c).sceneObject().name, children[c]);
        // Indices into children: Mane, Reins, CarriageSaddle, Saddle and Armor. Body, Head and
        // Tail are left out because they are not decorations.
        for (int c : {2, 4, 5, 6, 7})
            EXPECT_FALSE(model.GetChild(c).sceneObject().activeSelf()) << "decorations start off";
        // The coat colour is read from the first child of Body.
        auto* torso =
            model.GetChild(0).GetChild(0).sceneObject().GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(torso, nullptr);
        const Engine::Color coat = torso->sharedMaterial()->color();
        // Equal colours fall together in the set, so a size of 12 later means no two horses share
        // one.
        coats.insert({coat.r, coat.g, coat.b});
        // Adds one for each active horse; a sum of 1 means a single horse is on show.
        active += horse.PlayerCharacter->activeSelf();
        EXPECT_NE(horse.SpeedVar, nullptr);
        EXPECT_NE(horse.HealthVar, nullptr);
    }
    EXPECT_EQ(coats.size(), 12u) << "every coat its own colour";
    EXPECT_EQ(active, 1);
    EXPECT_EQ(pages.riderSelection->PlayerObjects.size(), 6u);
    EXPECT_FALSE(tw.log().Contains("[STABLE]")) << "full content logs no warnings";
    EXPECT_EQ(Text(std::string(k_Shop) + "Upgrades/SpeedPriceTag/SpeedPrice"), "210");
    EXPECT_EQ(Text(std::string(k_Shop) + "UnlockPrice"), "0");
}

// Buys an unlock, a name, two upgrades and a saddle for one horse, then restarts and finds it all
// again.
TEST_F(StableContent, TheShopIsPlayedThroughItsButtonsAndKeepsItsStateOverARestart) {
    Start();
    // The coins run 20000 - 10000 for the horse = 10000, - 100 for the name = 9900, - 210 - 420
    // for speed = 9270, - 500 for the saddle = 8770.
    GameManager::instance()->AddCurrency(20000);
    Click(std::string(k_Shop) + "NextButton");
    EXPECT_EQ(Text(std::string(k_Shop) + "UnlockPrice"), "10000");
    Click(std::string(k_Shop) + "UnlockButton");
    // Unlocking leads straight to the naming page.
    EXPECT_EQ(menu->currentPage().component(), pages.naming.get());
    EXPECT_EQ(Text("MainMenu/Canvas/NamingPage/CoinCounter/Amount"), "10000");

    pages.shop->NameField->SetText("Blaze");
    Click("MainMenu/Canvas/NamingPage/OkButton");
    EXPECT_EQ(menu->currentPage().component(), pages.horseShop.get());
    EXPECT_EQ(Text(std::string(k_Shop) + "HorseName"), "Blaze");
    EXPECT_EQ(Text(std::string(k_Shop) + "CoinCounter/Amount"), "9900");

    Click(std::string(k_Shop) + "Upgrades/SpeedButton");
    Click(std::string(k_Shop) + "Upgrades/SpeedButton");
    EXPECT_EQ(Coins(), 9900 - 210 - 420);
    // The price doubles with each level bought: 210, 420, then 840.
    EXPECT_EQ(Text(std::string(k_Shop) + "Upgrades/SpeedPriceTag/SpeedPrice"), "840");
    EXPECT_EQ(pages.shop->SpeedSlider->value(), 2);
    // Compared exactly, so the expected value is added up in the same float steps; a rounded
    // literal could differ in the last bit.
    EXPECT_EQ(Content::StableHorseVariables(1).speed->value(), 1.0f + 0.1f + 0.1f);

    Click(std::string(k_Shop) + "DecorateButton");
    EXPECT_EQ(Text("MainMenu/Canvas/DecoratePage/SaddleButton/Text"), "Saddle: Off");
    Click("MainMenu/Canvas/DecoratePage/SaddleButton");
    tw.StepFrames(1);
    // One click both buys the saddle and puts it on.
    EXPECT_EQ(Text("MainMenu/Canvas/DecoratePage/SaddleButton/Text"), "Saddle: On");
    EXPECT_EQ(Text("MainMenu/Canvas/DecoratePage/CoinCounter/Amount"), "8770");

    Click("MainMenu/Canvas/DecoratePage/BackButton");
    Click(std::string(k_Shop) + "RideButton");
    EXPECT_EQ(Keys::Horses.Get(), 1);
    EXPECT_EQ(menu->currentPage().component(), modeSelection.get());

    tw.StepFrames(1);
    // The registered scene can be loaded again afterwards, but menu and pages must be refilled,
    // hence the Start that follows.
    tw.Restart();
    Start();
    EXPECT_EQ(Coins(), 8770);
    // The shop opens on the first horse again although horse 1 was chosen to ride, so Next is
    // needed to reach Blaze.
    Click(std::string(k_Shop) + "NextButton");
    EXPECT_EQ(Text(std::string(k_Shop) + "HorseName"), "Blaze");
    EXPECT_EQ(Text(std::string(k_Shop) + "Upgrades/SpeedPriceTag/SpeedPrice"), "840");
    EXPECT_TRUE(pages.shop->Character[1].Saddle->activeSelf());
    // Ride is offered at once, so the unlock was kept.
    EXPECT_TRUE(ui().IsShown(*ui().Find(std::string(k_Shop) + "RideButton")));
    EXPECT_EQ(Content::StableHorseVariables(1).speed->value(), 1.0f + 0.1f + 0.1f);
}

// Tries the same purchase twice, first without coins and then with exactly the price.
TEST_F(StableContent, TheRiderPageIsReachedFromTheShopAndRefusesWithoutCoins) {
    Start();
    Click(std::string(k_Shop) + "RidersButton");
    EXPECT_EQ(menu->currentPage().component(), pages.riders.get());
    EXPECT_EQ(Text("MainMenu/Canvas/RiderPage/RiderTitle"), "Ava the Brave");
    Click("MainMenu/Canvas/RiderPage/NextButton");
    EXPECT_EQ(Text("MainMenu/Canvas/RiderPage/UnlockPrice"), "10000");
    Click("MainMenu/Canvas/RiderPage/UnlockButton");
    EXPECT_EQ(menu->currentPage().component(), notEnough.get());
    // Going back returns to the rider page with the same rider still selected, so the second click
    // on Unlock buys that one.
    menu->Back();
    GameManager::instance()->AddCurrency(10000);
    Click("MainMenu/Canvas/RiderPage/UnlockButton");
    EXPECT_EQ(menu->currentPage().component(), pages.namingPlayer.get());
    // A rider may stay unnamed: skipping leads back to the rider page.
    Click("MainMenu/Canvas/NamingPlayerPage/SkipButton");
    Click("MainMenu/Canvas/RiderPage/RideButton");
    EXPECT_EQ(Keys::Characters.Get(), 1);
    EXPECT_EQ(menu->currentPage().component(), modeSelection.get());
}

// Follows the name field across two horses and checks when the 100 coins are taken.
TEST_F(StableContent, NamingStartsEmptyChargesOnlyForARealNameAndIsPassedByGoingBack) {
    // Loads by hand instead of through Start, because the title must be shown before the shop for
    // Back to have a page to land on.
    ASSERT_TRUE(tw.world().LoadSceneNow("StableContentTests"));
    tw.StepFrames(1);
    menu->ShowTitleScreen();
    menu->ShowPlayerSelection();
    GameManager::instance()->AddCurrency(1000);
    const std::string naming = "MainMenu/Canvas/NamingPage/";
    Click(std::string(k_Shop) + "NameButton");
    // The click gives the field the focus that TypeText needs.
    Click(naming + "NameField");
    ui().TypeText("Blaze");
    EXPECT_EQ(Text(naming + "NameLength"), "5/20");
    Click(naming + "OkButton");
    EXPECT_EQ(Coins(), 900);

    // Going back from the shop passes the used naming page by and lands on the title.
    menu->Back();
    EXPECT_EQ(menu->currentPage(), menu->titleMenu);
    EXPECT_EQ(Coins(), 900);

    // The next horse's naming page does not offer the last name; blanks name nobody.
    menu->ShowPlayerSelection();
    Click(std::string(k_Shop) + "NextButton");
    Click(std::string(k_Shop) + "NameButton");
    EXPECT_EQ(pages.shop->NameField->text(), "");
    EXPECT_EQ(Text(naming + "NameLength"), "0/20");
    // Three blanks are not an empty text, yet they must count as no name: nothing is charged and
    // the placeholder name is stored.
    pages.shop->NameField->SetText("   ");
    Click(naming + "OkButton");
    EXPECT_EQ(Coins(), 900);
    EXPECT_EQ(Keys::HorseName[1].Get(), PlayerUpgrades::k_UnnamedHorse);
}

// Goes from the shop to a paid name without a click, by moving the focus.
TEST_F(StableContent, ANameIsTypedAndBoughtWithTheKeysAlone) {
    Start();
    GameManager::instance()->AddCurrency(500);
    Engine::InputSystem& input = tw.world().GetSystem<Engine::InputSystem>();
    // Each tap is pressed, released and given its own frame, so that repeated keys arrive as
    // separate presses.
    auto keys = [&](std::initializer_list<Engine::Key> taps) {
        for (Engine::Key k : taps) {
            input.PressKey(k);
            input.ReleaseKey(k);
            tw.StepFrames(1);
        }
    };
    // Sets the starting point; from here on the keys do the moving.
    ASSERT_TRUE(
        ui().SetFocus(*ui().FindWidget<Engine::UI::Button>(std::string(k_Shop) + "NameButton")));
    keys({Engine::Key::Enter});
    ASSERT_EQ(menu->currentPage().component(), pages.naming.get());
    keys({Engine::Key::Down}); // the field, the page's first control
    keys({Engine::Key::Enter});
    ASSERT_NE(ui().focusedInputField(), nullptr) << "Enter starts typing into the field";
    ui().TypeText("Comet");
    ui().Submit(); // Enter, as the window delivers it while typing
    // The first Enter is the key press that goes with the submit above. Down then moves on to the
    // OK button and the last Enter confirms, which takes 100 of the 500 coins.
    keys({Engine::Key::Enter, Engine::Key::Down, Engine::Key::Enter});
    EXPECT_EQ(Keys::HorseName[0].Get(), "Comet");
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(menu->currentPage().component(), pages.horseShop.get());
}
