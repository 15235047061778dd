/*
 * Tests the pause menu's states, its confirmation buttons, the level text it shows and its bond
 * with the battle display. With a display registered, Pause and Unpause change the display's state
 * and the menu opens or closes on the stateChanged event that follows; without one the menu
 * toggles itself. PauseRig builds the menu and, on request, a FakeDisplay that never touches the
 * time scale, so a scale of 1 shows that the menu left it alone. Tests that need the link between
 * the two step one frame first.
 */
#include "ModesRig.h"

#include "engine/platform/Errors.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/menus/modes/BattleDisplay.h"
#include "ui/menus/modes/PauseMenu.h"

#include <gtest/gtest.h>

using namespace ModesTesting;
using Engine::SceneObject;
using Engine::UI::Button;
using TowerDefense::UI::PauseMenu;
using TowerDefense::UI::HUD::BattleDisplay;
using State = PauseMenu::State;

namespace {

// A battle display that only keeps its state: the menu must follow it and leave the time scale
// to it.
class FakeDisplay : public Engine::Component, public BattleDisplay {
public:
    State state() const override { return m_State; }
    void SetState(State newState) override {
        // Raising on an unchanged state would send listeners a change that didn't happen.
        if (newState == m_State)
            return;
        const State old = m_State;
        // Stored before the event goes out, so a listener that asks state() gets the new value.
        m_State = newState;
        stateChanged.Raise(old, newState);
    }
    void Pause() { SetState(State::Paused); }
    void Unpause() { SetState(State::Normal); }

protected:
    // Makes this the display that BattleDisplay::current() returns, until OnDestroy clears it.
    void OnCreate() override { RegisterDisplay(*this); }
    void OnDestroy() override { UnregisterDisplay(); }

private:
    State m_State = State::Normal;
};

// Row() tells tinted from white by comparing with this, so it must differ from the panel's
// ordinary colour.
const Engine::Color k_Tint{0.5f, 0.5f, 0.5f, 1};

struct PauseRig : ModesRig {
    PauseMenu* pause = nullptr;
    FakeDisplay* display = nullptr;
    Engine::UI::Label* title = nullptr;
    Engine::UI::Label* description = nullptr;

    // The menu is built into `scene` when one is given.
    explicit PauseRig(bool withDisplay = false, bool withManager = true,
                      const char* scene = nullptr)
        : ModesRig(FourLevels(), withManager) {
        // Loaded before the menu is built, so the menu is created in that scene and not swept away
        // by the switch.
        if (scene) {
            EXPECT_TRUE(tw.world().LoadSceneNow(scene));
        }
        Engine::World::BuildScope scope(tw.world());
        if (withDisplay)
            display = &Engine::CreateObject("Display").AddComponent<FakeDisplay>();
        SceneObject& root = Engine::CreateObject("Pause");
        auto& canvas = root.AddComponent<Engine::UI::Canvas>();
        pause = &root.AddComponent<PauseMenu>();
        pause->pauseMenuCanvas = canvas;
        auto button = [&](const char* name) {
            return Engine::Ref<Button>(root.CreateChild(name).AddComponent<Button>());
        };
        pause->levelSelectButton = button("LevelSelect");
        pause->restartButton = button("Restart");
        pause->levelSelectConfirmButton = button("LevelSelectConfirm");
        pause->restartConfirmButton = button("RestartConfirm");
        // Hidden to begin with: a confirmation appears only once its own button is pressed.
        pause->levelSelectConfirmButton->sceneObject().SetActive(false);
        pause->restartConfirmButton->sceneObject().SetActive(false);
        pause->topPanel = root.CreateChild("Panel").AddComponent<Engine::UI::Image>();
        pause->topPanelDisabledColor = k_Tint;
        title = &root.CreateChild("Title").AddComponent<Engine::UI::Label>();
        description = &root.CreateChild("Description").AddComponent<Engine::UI::Label>();
        // Text the menu keeps when the scene isn't a listed level.
        title->text = "Paused";
        pause->titleText = *title;
        pause->descriptionText = *description;
    }

    bool open() const { return pause->pauseMenuCanvas->enabled(); }

    // State, then interactable flags of level select and restart, confirmations shown, tint.
    std::string Row() const {
        auto flag = [](bool b) { return b ? '1' : '0'; };
        // In the rows 0 is Open, 1 asks about level select, 2 asks about restart and 3 is Closed.
        std::string s = std::to_string(int(pause->state())) + " ";
        s += flag(pause->levelSelectButton->interactable);
        s += flag(pause->restartButton->interactable);
        s += ' ';
        s += flag(pause->levelSelectConfirmButton->sceneObject().activeSelf());
        s += flag(pause->restartConfirmButton->sceneObject().activeSelf());
        // Anything but the exact tint reads as white.
        s += pause->topPanel->color == k_Tint ? " tinted" : " white";
        return s;
    }
};

} // namespace

TEST(PauseMenu, IsCreatedClosed) {
    PauseRig rig;
    EXPECT_FALSE(rig.open());
    EXPECT_EQ(rig.pause->state(), State::Closed);
}

TEST(PauseMenu, ConfirmationsAskThenWithdraw) {
    struct Row {
        const char* presses; // L level select, R restart, P Pause() without a display, C close
        const char* after;
    };
    // L gives "1 10 10 tinted": level select stays usable to withdraw, restart is locked, and one
    // confirmation shows. In LP, Pause() changes nothing while a confirmation is up; in LC,
    // closing withdraws it too, clearing the tint and unlocking both buttons.
    const Row rows[] = {
        {"", "0 11 00 white"},   {"L", "1 10 10 tinted"}, {"LL", "0 11 00 white"},
        {"R", "2 01 01 tinted"}, {"RR", "0 11 00 white"}, {"LP", "1 10 10 tinted"},
        {"LC", "3 11 00 white"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.presses);
        // A fresh rig for each row, since the presses leave the menu in different states.
        PauseRig rig;
        rig.pause->OpenPauseMenu();
        for (const char* p = row.presses; *p; ++p) {
            if (*p == 'L')
                rig.pause->LevelSelectPressed();
            else if (*p == 'R')
                rig.pause->RestartPressed();
            else if (*p == 'P')
                rig.pause->Pause();
            else
                rig.pause->ClosePauseMenu();
        }
        EXPECT_EQ(rig.Row(), row.after);
        EXPECT_EQ(rig.open(), rig.pause->state() != State::Closed);
    }
}

TEST(PauseMenu, WithoutABattleDisplayPauseAndUnpauseToggleTheMenu) {
    PauseRig rig;
    rig.tw.StepFrames(1);
    // Both calls toggle here: Pause opens, then closes, and Unpause does the same.
    rig.pause->Pause();
    EXPECT_TRUE(rig.open());
    rig.pause->Pause();
    EXPECT_FALSE(rig.open());
    rig.pause->Unpause();
    EXPECT_TRUE(rig.open());
    rig.pause->Unpause();
    EXPECT_FALSE(rig.open());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f); // nothing freezes a scene without the display
}

TEST(PauseMenu, ShowsTheCurrentLevelOnlyWhenTheSceneIsListed) {
    struct Row {
        const char* scene;
        bool withManager;
        const char* title;
        const char* description;
    };
    // Mission2 is the second of the four levels, hence River; without a manager there is no list
    // to find it in.
    const Row rows[] = {
        {"Mission2", true, "River", "second"},
        {"Elsewhere", true, "Paused", ""},
        {"Mission2", false, "Paused", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.scene) + (row.withManager ? " with" : " without"));
        // Registered first because the rig's constructor loads the scene.
        RegisterMarkerScene(row.scene);
        PauseRig rig(false, row.withManager, row.scene);
        rig.pause->OpenPauseMenu();
        EXPECT_EQ(rig.pause->state(), State::Open);
        EXPECT_EQ(rig.title->text, row.title);
        EXPECT_EQ(rig.description->text, row.description);
    }
}

TEST(PauseMenu, FollowsTheBattleDisplaysPause) {
    PauseRig rig(true);
    rig.tw.StepFrames(1);
    rig.pause->Pause();
    EXPECT_EQ(rig.display->state(), BattleDisplay::State::Paused);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f); // the display owns the time scale
    EXPECT_TRUE(rig.open());
    rig.pause->Unpause();
    EXPECT_EQ(rig.display->state(), BattleDisplay::State::Normal);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(rig.open());

    rig.display->SetState(BattleDisplay::State::Paused);
    EXPECT_TRUE(rig.open());
    rig.display->SetState(BattleDisplay::State::Building); // any other state closes it
    EXPECT_FALSE(rig.open());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST(PauseMenu, ADestroyedMenuHearsTheDisplayNoMore) {
    PauseRig rig(true);
    // The menu has subscribed to the display by the end of this frame, as the assertion below
    // checks.
    rig.tw.StepFrames(1);
    ASSERT_TRUE(rig.display->stateChanged.hasListeners());
    Engine::DestroyImmediate(rig.pause->sceneObject());
    EXPECT_FALSE(rig.display->stateChanged.hasListeners());
    // These raise the event with the menu gone; the frame after them must log no error.
    rig.display->Pause();
    rig.display->Unpause();
    rig.tw.StepFrames(1);
    EXPECT_EQ(rig.tw.log().CountAtLevel(Engine::LogLevel::Error), 0);
}

TEST(PauseMenu, ADestroyedDisplayLeavesTheMenuToggleItself) {
    PauseRig rig(true);
    rig.tw.StepFrames(1);
    // Establishes that the null found after the destruction comes from it.
    ASSERT_EQ(BattleDisplay::current(), rig.display);
    Engine::DestroyImmediate(rig.display->sceneObject());
    EXPECT_EQ(BattleDisplay::current(), nullptr);
    rig.pause->Pause();
    EXPECT_TRUE(rig.open());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f); // the menu freezes the scene itself now
    rig.pause->Unpause();
    EXPECT_FALSE(rig.open());
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}
