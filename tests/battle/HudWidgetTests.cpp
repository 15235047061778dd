/*
 * Drives the battle display's widgets against a sandbox level and checks what a player would see:
 * texts, colours, shown panels and the money left. HudRig supplies the level, the display and a
 * camera; SidebarRig adds the build list and the start button, plus helpers that feed keys and
 * clicks through the input system. Widgets are mostly wired inside a BuildScope, then a frame is
 * stepped before their state is read. Many checks follow a call with no frame between, so those
 * widgets must react to events at once.
 */
#include "HudRig.h"

#include "battle/ui/BuildSidebar.h"
#include "battle/ui/CameraRig.h"
#include "battle/ui/HudReadouts.h"
#include "battle/ui/KeyboardMouseInput.h"
#include "battle/ui/TowerUI.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace HudTesting;
namespace TD = TowerDefense;
using Level::LevelState;

namespace {

// Each button needs its three parts wired to children of the same root. The two colours differ so
// that a test can read from the price text whether the tower is affordable.
Engine::TemplateRef ButtonTemplate() {
    return MakeTemplate("TowerButton", [](SceneObject& root) {
        auto& spawn = root.AddComponent<TD::UI::TowerSpawnButton>();
        spawn.buyButton = root.CreateChild("Buy").AddComponent<Engine::UI::Button>();
        spawn.buttonText = root.CreateChild("Name").AddComponent<Engine::UI::Label>();
        spawn.priceText = root.CreateChild("Price").AddComponent<Engine::UI::Label>();
        spawn.energyDefaultColor = Color::white();
        spawn.energyInvalidColor = {1, 0, 0, 1};
    });
}

// The rig with a build list of the laser and the rocket, and the start-wave button.
struct SidebarRig : HudRig {
    TD::UI::BuildSidebar* sidebar = nullptr;
    SceneObject* startButton = nullptr;

    // The base constructor has already built the sandbox and display and stepped a frame. The
    // BuildScope then holds back the creation of the sidebar until its template, towers and start
    // button are set. No frame is stepped here, so a test must step one before it reads the
    // buttons.
    explicit SidebarRig(const Content::SandboxOptions& options) : HudRig(options) {
        World::BuildScope scope(tw.world());
        SceneObject& o = CreateObject("BuildList");
        sidebar = &o.AddComponent<TD::UI::BuildSidebar>();
        sidebar->towerSpawnButton = ButtonTemplate();
        sidebar->towers = {sandbox.towers().laser, sandbox.towers().rocket};
        startButton = &CreateObject("StartWave");
        sidebar->startWaveButton = startButton;
    }
    TD::UI::TowerSpawnButton& button(size_t i) { return *sidebar->buttons().at(i); }
    // Press and release each get a frame of their own, so code that reads input once per frame
    // sees both. The frame after the release also makes a second Tap of the same key count as a
    // new press.
    void Tap(Key key) {
        auto& input = tw.world().GetSystem<InputSystem>();
        input.PressKey(key);
        tw.StepFrames(1);
        input.ReleaseKey(key);
        tw.StepFrames(1);
    }
    // The pointer gets a frame at its new place before the button goes down, so the press acts
    // there and not at the previous position. Button 0 is the left one, 1 the right.
    void Click(int mouseButton, TD::UI::PointerInfo at) {
        auto& input = tw.world().GetSystem<InputSystem>();
        input.SetPointerPosition(at.screenPosition);
        tw.StepFrames(1);
        input.PressMouseButton(mouseButton);
        tw.StepFrames(1);
        input.ReleaseMouseButton(mouseButton);
        tw.StepFrames(1);
    }
};

// The options come from HudRig::Options, which sets gainAddition to 0, so the balance checks can
// be worked out from the purchases, sales and additions in a test. With intro left at 0 there is
// no introduction to wait for.
Content::SandboxOptions Money(int32_t money, float intro = 0) {
    Content::SandboxOptions o = HudRig::Options(money);
    o.introTime = intro;
    o.waves = {{{1, 1}, 2}, {{1}}}; // a timed wave of two, then one more
    return o;
}

} // namespace

TEST(BuildSidebar, ListsTheTowersWithPricesTheMoneyCanPay) {
    SidebarRig rig(Money(30));
    rig.tw.StepFrames(1);
    ASSERT_EQ(rig.sidebar->buttons().size(), 2u);
    EXPECT_EQ(rig.button(0).buttonText->text, "Laser");
    EXPECT_EQ(rig.button(0).priceText->text, "20");
    EXPECT_EQ(rig.button(1).buttonText->text, "Rocket");
    EXPECT_EQ(rig.button(1).priceText->text, "40");
    EXPECT_EQ(rig.button(0).priceText->color, Color::white());
    EXPECT_EQ(rig.button(1).priceText->color, (Color{1, 0, 0, 1}));
    // 30 + 10 equals the rocket's price of 40, and an exact match must count as affordable. The
    // colour is read without stepping a frame, so it has to follow the currency change directly.
    rig.sandbox.level().currency().AddCurrency(10);
    EXPECT_EQ(rig.button(1).priceText->color, Color::white());

    // A tap builds; a tap on another tower while building swaps the ghost.
    rig.button(1).buyButton->onClick.Invoke();
    ASSERT_EQ(rig.ui->state(), State::Building);
    EXPECT_EQ(rig.ui->towerToBuild()->towerName, "Rocket");
    rig.button(0).buyButton->onClick.Invoke();
    EXPECT_EQ(rig.ui->towerToBuild()->towerName, "Laser");
    // Paused, the list does nothing.
    rig.ui->Pause();
    rig.button(1).buyButton->onClick.Invoke();
    EXPECT_EQ(rig.ui->state(), State::Paused);
}

TEST(BuildSidebar, WithoutALevelManagerItListsNothing) {
    Testing::TestWorld tw;
    tw.ExpectError("[UI] No level manager for tower list");
    // A bare TestWorld has no level in it. The template and a tower are still supplied, so the
    // empty list can only come from the absent level manager and not from having nothing to show.
    auto& sidebar = CreateObject("BuildList").AddComponent<TD::UI::BuildSidebar>();
    sidebar.towerSpawnButton = ButtonTemplate();
    sidebar.towers = {Content::SandboxTowers::Make().laser};
    tw.StepFrames(1);
    EXPECT_TRUE(sidebar.buttons().empty());
}

TEST(BuildSidebar, WavesStartedDuringTheIntroRunOnceAndHideTheButton) {
    SidebarRig rig(Money(100, 2));
    rig.tw.StepFrames(1);
    ASSERT_EQ(rig.sandbox.level().levelState(), LevelState::Intro);
    rig.sidebar->StartWaveButtonPressed();
    EXPECT_EQ(rig.sandbox.level().levelState(), LevelState::SpawningEnemies);
    EXPECT_FALSE(rig.startButton->activeSelf());
    rig.tw.StepSeconds(2.5f); // the intro ends while the first wave spawns
    EXPECT_EQ(rig.sandbox.level().levelState(), LevelState::SpawningEnemies);
    EXPECT_FALSE(rig.startButton->activeSelf());
    // The number is kept before the second press and compared after it: once the waves are
    // running, pressing again must not skip to the next one.
    const int wave = rig.sandbox.waves().waveNumber();
    rig.sidebar->StartWaveButtonPressed();
    EXPECT_EQ(rig.sandbox.waves().waveNumber(), wave);
}

TEST(HudReadouts, WaveAndMoneyFollowTheLevel) {
    SidebarRig rig(Money(100));
    SceneObject* waveRoot = nullptr;
    Engine::UI::Label* waveText = nullptr;
    Engine::UI::Label* coins = nullptr;
    {
        World::BuildScope scope(rig.tw.world());
        waveRoot = &CreateObject("Wave");
        auto& wave = waveRoot->AddComponent<TD::UI::HUD::WaveUI>();
        wave.canvas = waveRoot->AddComponent<Engine::UI::Canvas>();
        waveText = &waveRoot->CreateChild("Text").AddComponent<Engine::UI::Label>();
        wave.display = *waveText;
        SceneObject& money = CreateObject("Coins");
        coins = &money.AddComponent<Engine::UI::Label>();
        money.AddComponent<TD::UI::HUD::CurrencyUI>().display = *coins;
    }
    rig.tw.StepFrames(1);
    EXPECT_FALSE(waveRoot->GetComponent<Engine::UI::Canvas>()->enabled());
    EXPECT_EQ(coins->text, "100");
    rig.sidebar->StartWaveButtonPressed();
    EXPECT_TRUE(waveRoot->GetComponent<Engine::UI::Canvas>()->enabled());
    EXPECT_EQ(waveText->text, "1/2");
    // The first wave is timed at 2 s in Money, so 2.1 s is just enough for the second of the two
    // waves to begin and the text to pass from 1/2 to 2/2.
    rig.tw.StepSeconds(2.1f);
    EXPECT_EQ(waveText->text, "2/2");
    rig.sandbox.level().currency().TryPurchase(30);
    EXPECT_EQ(coins->text, "70");
}

TEST(TowerUI, FollowsTheSelectionAndTheMoney) {
    SidebarRig rig(Money(40));
    TD::UI::TowerUI* panel = nullptr;
    TD::UI::TowerInfoDisplay* info = nullptr;
    {
        World::BuildScope scope(rig.tw.world());
        SceneObject& o = CreateObject("TowerPanel");
        panel = &o.AddComponent<TD::UI::TowerUI>();
        panel->canvas = o.AddComponent<Engine::UI::Canvas>();
        panel->sellButton = o.CreateChild("Sell").AddComponent<Engine::UI::Button>();
        panel->upgradeButton = o.CreateChild("Upgrade").AddComponent<Engine::UI::Button>();
        info = &o.AddComponent<TD::UI::TowerInfoDisplay>();
        info->level = o.CreateChild("Level").AddComponent<Engine::UI::Label>();
        info->health = o.CreateChild("Health").AddComponent<Engine::UI::Label>();
        info->dimensions = o.CreateChild("Size").AddComponent<Engine::UI::Label>();
        info->upgradeCost = o.CreateChild("Cost").AddComponent<Engine::UI::Label>();
        info->sellPrice = o.CreateChild("SellPrice").AddComponent<Engine::UI::Label>();
        panel->towerInfoDisplay = *info;
    }
    // PlaceTower puts the tower down without charging for it, so the balance is still 40. The
    // purchase of 20 below then leaves 20, short of the 30 for the upgrade: the button must be
    // visible but not usable until 10 more arrive.
    Towers::Tower& tower = rig.sandbox.PlaceTower(rig.laser(), {1, 1});
    rig.tw.StepFrames(2);
    EXPECT_FALSE(panel->shown());
    rig.sandbox.level().currency().TryPurchase(20); // 20 left, the upgrade costs 30
    rig.ui->SelectTower(tower);
    ASSERT_TRUE(panel->shown());
    EXPECT_TRUE(panel->sellButton->sceneObject().activeSelf());
    EXPECT_TRUE(panel->upgradeButton->sceneObject().activeSelf());
    EXPECT_FALSE(panel->upgradeButton->interactable);
    EXPECT_EQ(info->level->text, "1");
    EXPECT_EQ(info->health->text, "20/20");
    EXPECT_EQ(info->dimensions->text, "1, 1");
    EXPECT_EQ(info->upgradeCost->text, "30");
    EXPECT_EQ(info->sellPrice->text, "20"); // a full refund while building
    rig.sandbox.level().currency().AddCurrency(10);
    EXPECT_TRUE(panel->upgradeButton->interactable);

    // The money runs 40 - 20 + 10 = 30, and the refund of 20 makes 50. Selling also ends the
    // selection, which closes the panel.
    panel->SellButtonClick();
    EXPECT_FALSE(panel->shown());
    EXPECT_EQ(rig.money(), 50);
    rig.ui->SelectTower(rig.sandbox.PlaceTower(rig.laser(), {2, 2}));
    rig.ui->GameOver();
    EXPECT_FALSE(panel->shown());
}

// The panel keeps above its tower as the camera moves (it is placed again only when the tower's
// point on the screen changes).
TEST(TowerUI, PanelFollowsItsTowerAcrossTheScreen) {
    HudRig rig(100);
    TD::UI::TowerUI* panel = nullptr;
    Engine::UI::RectTransform* card = nullptr;
    {
        World::BuildScope scope(rig.tw.world());
        SceneObject& o = CreateObject("TowerPanel");
        o.AddComponent<Engine::UI::RectTransform>().StretchToParent();
        panel = &o.AddComponent<TD::UI::TowerUI>();
        panel->canvas = o.AddComponent<Engine::UI::Canvas>();
        SceneObject& c = o.CreateChild("Card");
        card = &c.AddComponent<Engine::UI::RectTransform>();
        card->sizeDelta = {100, 50};
        panel->panelRectTransform = *card;
        panel->screenOffset = {0, 40};
    }
    Towers::Tower& tower = rig.sandbox.PlaceTower(rig.laser(), {1, 1});
    rig.tw.StepFrames(1);
    // The expected place is worked out anew from the camera on each call, so the same check holds
    // after the camera moves. It compares the card's centre with a point 40 above the tower's
    // screen position, the same 40 as in screenOffset.
    const auto expectAboveTower = [&](const char* when) {
        const Vector3 p = rig.camera->WorldToScreenPoint(tower.transform().position());
        const Engine::UI::Rect r = card->ScreenRect();
        EXPECT_NEAR(r.x + r.width / 2, p.x, 0.5f) << when;
        EXPECT_NEAR(r.y + r.height / 2, p.y + 40, 0.5f) << when;
    };
    rig.ui->SelectTower(tower);
    rig.tw.StepFrames(1);
    expectAboveTower("selected");
    rig.camera->transform().SetPosition(rig.camera->transform().position() + Vector3{4, 0, 3});
    rig.tw.StepFrames(1);
    expectAboveTower("after the camera moved");
    // With nothing moving the panel is not placed again, so these frames show that it neither
    // drifts nor jumps back.
    rig.tw.StepFrames(2);
    expectAboveTower("while nothing moves");
}

TEST(KeyboardMouseInput, PlacesBuysSelectsAndSellsWithKeysAndTheMouse) {
    SidebarRig rig(Money(100));
    // The number keys pick towers from the build list, so the input component needs the sidebar as
    // well as the display on its own object.
    rig.ui->sceneObject().AddComponent<TD::Input::TowerDefenseKeyboardMouseInput>().sidebar =
        rig.sidebar;
    rig.tw.StepFrames(1);
    // Keys: 1 picks the laser, Tab onto the grid, Right a cell, Enter buys.
    rig.Tap(Key::Alpha1);
    ASSERT_EQ(rig.ui->state(), State::Building);
    rig.Tap(Key::Tab);
    // Tab puts the ghost on the grid given in the rig's keyboardAreas, and one step to the right
    // brings it to cell (1, 0). The laser costs 20, which leaves 80.
    rig.Tap(Key::Right);
    rig.Tap(Key::Enter);
    EXPECT_TRUE(rig.sandbox.grid().IsOccupied({1, 0}));
    EXPECT_EQ(rig.money(), 80);
    // The mouse: 2 picks the rocket, a click on a free cell buys it there.
    rig.Tap(Key::Alpha2);
    rig.Click(0, rig.PointerAt({3, 2}));
    EXPECT_TRUE(rig.sandbox.grid().IsOccupied({3, 2}));
    EXPECT_EQ(rig.money(), 40);
    // A right click (or Backspace) gives up building.
    rig.Tap(Key::Alpha1);
    // The cell is free and 40 would pay for the laser, so an unchanged balance shows that the
    // right click gave up the build and that no purchase was merely refused.
    rig.Click(1, rig.PointerAt({4, 2}));
    EXPECT_EQ(rig.ui->state(), State::Normal);
    EXPECT_EQ(rig.money(), 40);
    // A click on a tower selects it, X sells it; a click beside deselects.
    rig.Click(0, rig.PointerAt({1, 0}));
    ASSERT_NE(rig.ui->currentSelectedTower(), nullptr);
    // The sale gives back the full 20, so 40 becomes 60; the rocket's 40 later brings the balance
    // to the starting 100. No wave has started yet, and a full refund depends on that.
    rig.Tap(Key::X);
    EXPECT_FALSE(rig.sandbox.grid().IsOccupied({1, 0}));
    EXPECT_EQ(rig.money(), 60);
    rig.Click(0, rig.PointerAt({3, 2}));
    ASSERT_NE(rig.ui->currentSelectedTower(), nullptr);
    rig.Click(0, rig.PointerAt({5, 0}));
    EXPECT_EQ(rig.ui->currentSelectedTower(), nullptr);
    // Tab walks through the towers; the keys act on the one selected.
    rig.Tap(Key::Tab);
    ASSERT_NE(rig.ui->currentSelectedTower(), nullptr);
    // The laser is already sold, so the rocket at (3, 2) is the one tower Tab can reach. Outside
    // building, Tab selects towers instead of moving the ghost.
    EXPECT_EQ(rig.ui->currentSelectedTower()->gridPosition(), (IntVector2{3, 2}));
    rig.Tap(Key::X);
    EXPECT_FALSE(rig.sandbox.grid().IsOccupied({3, 2}));
    EXPECT_EQ(rig.money(), 100);
    // N starts the waves.
    rig.Tap(Key::N);
    EXPECT_EQ(rig.sandbox.level().levelState(), LevelState::SpawningEnemies);
}

TEST(CameraRig, PansAndZoomsWithinItsBounds) {
    Testing::TestWorld tw;
    auto& rig = CreateObject("Camera").AddComponent<TD::Input::CameraRig>();
    rig.boundsMin = {-5, -5};
    rig.boundsMax = {5, 5};
    rig.distance = 30;
    rig.minDistance = 10;
    rig.maxDistance = 40;
    tw.StepFrames(1);
    const Vector3 start = rig.transform().position();
    EXPECT_NEAR((start - rig.focus).magnitude(), 30, 1e-3f);
    // At distance 30 the height above the focus is 30 × sin 55°, about 24.6, so 20 leaves some
    // room.
    EXPECT_GT(start.y, 20); // looking down at 55 degrees
    auto& input = tw.world().GetSystem<InputSystem>();
    input.PressKey(Key::W);
    tw.StepSeconds(2);
    input.ReleaseKey(Key::W);
    EXPECT_FLOAT_EQ(rig.focus.z, 5); // held long enough to reach the edge
    EXPECT_FLOAT_EQ(rig.focus.x, 0);
    input.PressKey(Key::Q);
    tw.StepSeconds(3);
    input.ReleaseKey(Key::Q);
    EXPECT_FLOAT_EQ(rig.distance, 10);
    // Each wheel step down moves out by a tenth of the distance.
    input.UIScroll({0, -2});
    // Two steps of a tenth of 10 add 1 each and give 12. Both steps are taken from the distance
    // before the scroll: compounding would give 12.1, outside the tolerance. The scroll of 50 the
    // other way then stops at minDistance.
    tw.StepFrames(1);
    EXPECT_NEAR(rig.distance, 12, 1e-4f);
    input.UIScroll({0, 50});
    tw.StepFrames(1);
    EXPECT_FLOAT_EQ(rig.distance, 10);
    // A right-button drag moves the ground with the hand.
    input.SetPointerPosition({600, 300});
    // The first frame with the button down fixes where the drag starts; only the move after it
    // pans. Dragging 60 to the right takes the focus from x 0 to a negative x, because the ground
    // follows the pointer.
    input.PressMouseButton(1);
    tw.StepFrames(1);
    input.SetPointerPosition({660, 300});
    tw.StepFrames(1);
    input.ReleaseMouseButton(1);
    EXPECT_LT(rig.focus.x, 0);
}

TEST(BuildInfoUI, FadesInWhileBuildingAndOutAfter) {
    using Anim = TD::UI::BuildInfoUI::AnimationState;
    SidebarRig rig(Money(100));
    TD::UI::BuildInfoUI* info = nullptr;
    Engine::UI::Label* name = nullptr;
    {
        World::BuildScope scope(rig.tw.world());
        SceneObject& o = CreateObject("BuildInfo");
        info = &o.AddComponent<TD::UI::BuildInfoUI>();
        info->canvas = o.AddComponent<Engine::UI::Canvas>();
        info->fade = o.AddComponent<Engine::UI::CanvasGroup>();
        info->clipLength = 0.25f;
        auto& display = o.AddComponent<TD::UI::TowerInfoDisplay>();
        name = &o.CreateChild("Name").AddComponent<Engine::UI::Label>();
        display.towerName = *name;
        info->towerInfoDisplay = display;
    }
    rig.tw.StepFrames(1);
    EXPECT_EQ(info->state(), Anim::Hidden);
    EXPECT_FALSE(info->canvas->enabled());
    rig.ui->SetToBuildMode(rig.laser());
    EXPECT_EQ(info->state(), Anim::Showing);
    EXPECT_EQ(name->text, "Laser");
    // 0.3 s is longer than the clip of 0.25 s, so the fade must be complete.
    rig.tw.StepSeconds(0.3f);
    EXPECT_EQ(info->state(), Anim::Shown);
    EXPECT_FLOAT_EQ(info->fade->alpha, 1);
    rig.ui->CancelGhostPlacement();
    EXPECT_EQ(info->state(), Anim::Hiding);
    // 0.1 s of a 0.25 s clip stops the fade partway, which is why alpha is checked to lie strictly
    // between 0 and 1.
    rig.tw.StepSeconds(0.1f);
    EXPECT_EQ(info->state(), Anim::Hiding);
    EXPECT_GT(info->fade->alpha, 0);
    EXPECT_LT(info->fade->alpha, 1);
    rig.ui->SetToBuildMode(rig.laser()); // back while fading out: shown at once
    EXPECT_EQ(info->state(), Anim::Shown);
    rig.ui->Pause(); // frozen time does not stop the fade
    // Pausing leaves the build state, so the panel starts to fade out. It must still reach Hidden
    // and switch its canvas off, which needs a clock that runs on while the game's time stands
    // still.
    rig.tw.StepSeconds(0.3f);
    EXPECT_EQ(info->state(), Anim::Hidden);
    EXPECT_FALSE(info->canvas->enabled());
}
