#include "content/battle/BattleSandbox.h"

#include "battle/ui/EndGameScreen.h"
#include "battle/ui/GameUI.h"
#include "battle/ui/HudReadouts.h"

#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
namespace TD = TowerDefense;
namespace Content = TowerDefense::Content;
using TowerDefense::UI::HUD::EndGameScreen;

TEST(EndGameScreen, StarsRiseWithTheHealthLeft) {
    struct Row {
        float ratio;
        int stars;
    };
    for (const Row& row : {Row{1.0f, 3}, Row{0.95f, 2}, Row{0.9f, 2}, Row{0.5f, 2}, Row{0.49f, 1},
                           Row{0.01f, 1}, Row{0.0f, 0}, Row{-1.0f, 0}}) {
        SCOPED_TRACE(row.ratio);
        EXPECT_EQ(TD::UI::HUD::StarsForHealthRatio(row.ratio), row.stars);
    }
}

namespace {

// The sandbox with two bases, the display, an end screen with a score panel, and a label per
// read-out.
struct EndRig {
    Testing::TestWorld tw;
    Content::BattleSandbox sandbox;
    EndGameScreen* screen = nullptr;
    ScorePanel* panel = nullptr;
    UI::Label* coins = nullptr;
    UI::Label* health = nullptr;
    TD::UI::GameUI* ui = nullptr;

    EndRig() : sandbox(Options()) {
        World::BuildScope scope(tw.world());
        ui = &CreateObject("GameUI").AddComponent<TD::UI::GameUI>();
        SceneObject& root = CreateObject("End");
        auto& canvas = root.AddComponent<UI::Canvas>();
        screen = &root.AddComponent<EndGameScreen>();
        screen->endGameCanvas = canvas;
        panel = &root.CreateChild("Panel").AddComponent<ScorePanel>();
        coins = &root.CreateChild("Coins").AddComponent<UI::Label>();
        panel->RewardedCoins = *coins;
        for (int i = 0; i < 3; ++i)
            panel->starImages.emplace_back(root.CreateChild("Star"));
        screen->scorePanel = *panel;
        SceneObject& readOut = CreateObject("BaseHealth");
        health = &readOut.AddComponent<UI::Label>();
        readOut.AddComponent<TD::UI::HUD::PlayerBaseHealth>().display = *health;
    }
    static Content::SandboxOptions Options() {
        Content::SandboxOptions o;
        o.routes = 2;
        o.baseHealth = 10;
        return o;
    }
};

} // namespace

TEST(EndGameScreen, OpensOnceFreezesAndCountsItsCoinsFrameByFrame) {
    EndRig rig;
    rig.tw.AllowWarning("[GAME] No game manager: the end screen's coins are not paid");
    rig.tw.StepFrames(1);
    EXPECT_EQ(rig.health->text, "20");
    rig.sandbox.base(1).TakeDamage(3, {}, nullptr);
    EXPECT_EQ(rig.health->text, "17"); // a hit on the second base counts

    rig.sandbox.level().levelCompleted.Raise();
    EXPECT_TRUE(rig.screen->opened());
    EXPECT_EQ(rig.screen->starsEarned(), 2);
    EXPECT_EQ(rig.ui->state(), TD::UI::GameUI::State::GameOver);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    rig.sandbox.level().levelFailed.Raise();
    rig.sandbox.level().levelCompleted.Raise();
    EXPECT_EQ(rig.screen->starsEarned(), 2);
    // The counter runs while the battle is frozen: 1,000 coins in steps of 5.
    rig.tw.StepFrames(198);
    EXPECT_EQ(rig.coins->text, "995");
    rig.tw.StepFrames(1);
    EXPECT_EQ(rig.coins->text, "1000");
    rig.tw.StepFrames(5);
    EXPECT_EQ(rig.coins->text, "1000"); // paid once
}

TEST(EndGameScreen, EveryWayOutRunsTheNextSceneAtFullSpeed) {
    struct Way {
        void (EndGameScreen::*leave)();
        const char* scene; // none is registered here: the load is refused, the speed restored
    };
    for (const Way& way : {Way{&EndGameScreen::GoToMainMenu, "LevelSelect"},
                           Way{&EndGameScreen::RestartLevel, ""}}) {
        EndRig rig;
        rig.tw.AllowWarning("[GAME] No game manager: the end screen's coins are not paid");
        rig.tw.ExpectError(std::string("[SCENE] Unknown scene: ") + way.scene);
        rig.tw.StepFrames(1);
        rig.sandbox.level().levelFailed.Raise();
        EXPECT_EQ(rig.screen->starsEarned(), 3); // lost with the bases whole: the stars count
        EXPECT_EQ(Time::timeScale(), 0.0f);
        (rig.screen->*way.leave)();
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST(PlayerBaseHealth, ShowsZeroWithoutBases) {
    Testing::TestWorld tw;
    SceneObject& o = CreateObject("BaseHealth");
    auto& label = o.AddComponent<UI::Label>();
    o.AddComponent<TD::UI::HUD::PlayerBaseHealth>().display = label;
    tw.StepFrames(1);
    EXPECT_EQ(label.text, "0");
}
