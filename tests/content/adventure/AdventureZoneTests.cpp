// The two adventure zones played headless: the gate and its key, the lever and the shed, the
// plates and the moving platform, crystals and objectives, the teleporter pair, the fall zone,
// the pause menu and its cursor, and the state a round trip between the zones keeps.

#include "adventure/ScreenFader.h"
#include "adventure/commands/Transformers.h"
#include "adventure/dialogue/DialogueManager.h"
#include "adventure/player/PlayerController.h"
#include "adventure/player/PlayerInput.h"
#include "adventure/world/Collectables.h"
#include "adventure/world/Inventory.h"
#include "adventure/world/KeyUI.h"
#include "adventure/world/ScenarioController.h"
#include "adventure/world/SceneController.h"
#include "adventure/world/StartUI.h"
#include "content/adventure/AdventureScenes.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Cursor.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestWorld.h"
#include "tests/support/UiLayoutChecks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Adventure;
using Engine::Testing::TestWorld;

namespace {

// Plays the two zones by setting the heroine down inside triggers, stepping frames and reading
// back messages, objectives, inventory and positions. A new Adventure2 starts each test in
// AdventureZone1. Tests that cross to AdventureZone2 first take the key, wait for the gate and
// enter the arch, then let Settle finish before they look at the new scene. Objects are looked up
// again after a load, since those found earlier belong to the scene that was left. This step makes
// 50 frames a second.
constexpr float k_Step = 0.02f;

struct Adventure2 {
    TestWorld tw;
    Adventure2() {
        Content::AdventureKit::RegisterAdventureScenes();
        // Gives the pause menu's quit a scene to load. It holds a single plain object, with no
        // heroine and no entrance.
        SceneRegistry::Register("MainMenu", [] { CreateObject("Menu"); });
        EXPECT_TRUE(tw.world().LoadSceneNow("AdventureZone1"));
        Frames(5);
    }
    void Frames(int n) { tw.StepFrames(n, k_Step); }
    // Rounds instead of cutting off: 0.5 / 0.02 may come out just under 25 in floats, and a plain
    // cast would then run 24 frames.
    void Seconds(float s) { Frames(int(std::lround(s / k_Step))); }
    // Asks for the current instance on each call, so it still finds her after a scene change.
    SceneObject& mira() { return PlayerController::instance()->sceneObject(); }
    // Moves her without walking, then runs three frames so that triggers at the new place can
    // react before the caller checks.
    void Put(Vector3 at) {
        mira().transform().SetPosition(at);
        Frames(3);
    }
    // Waits until neither a scene transition nor a fade is running, for at most 600 frames or 12
    // seconds. It returns false at the limit instead of hanging, so callers assert the result.
    bool Settle() {
        for (int i = 0; i < 600; ++i) {
            if (!SceneController::Transitioning() && !ScreenFader::IsFading())
                return true;
            Frames(1);
        }
        return false;
    }
    InventoryController& inventory() { return *mira().GetComponent<InventoryController>(); }
    // Returns a copy, so a count must be fetched again after the game changes it. An unknown name
    // records a failure and gives a default objective, which lets the test run on to its other
    // checks.
    ScenarioController::Objective objective(const std::string& name) {
        for (const auto& o : FindObjectOfType<ScenarioController>()->GetAllObjectives())
            if (o.name == name)
                return o;
        ADD_FAILURE() << "no objective " << name;
        return {};
    }
    // Gives an empty text when the scene has no message object.
    std::string message() {
        SceneObject* o = FindObject("AdventureHud/Message");
        return o ? o->GetComponent<UI::Label>()->text : "";
    }
    // The path must name an object in the current scene, as the result is used without a check.
    float panelY(const char* path) { return FindObject(path)->transform().position().y; }
};

} // namespace

TEST(AdventureZones, TheGateOpensOnlyWithTheKeyAndTheKeyLightsItsIcon) {
    Adventure2 a;
    const float closed = a.panelY("Gate/Panel");
    a.Put({0, 0.05f, 20}); // into the gate zone without the key
    EXPECT_EQ(a.message(), "The gate is locked. Find the key!");
    // The same two seconds are enough for the gate to open later in this test, so a gate that
    // wrongly started to move would show here.
    a.Seconds(2);
    EXPECT_NEAR(a.panelY("Gate/Panel"), closed, 1e-3f);

    a.Put({0, 0.05f, 11}); // the key
    EXPECT_TRUE(a.inventory().HasItem("GateKey"));
    EXPECT_EQ(a.message(), "You found the Gate Key!");
    EXPECT_TRUE(a.objective("Gate key").completed);
    KeyUI* keys = KeyUI::Instance();
    ASSERT_EQ(keys->icons().size(), 1u);
    EXPECT_TRUE(keys->icons()[0]->GetBool("Active"));

    a.Put({0, 0.05f, 20});
    EXPECT_EQ(a.message(), "The key turns: the gate opens");
    a.Seconds(2);
    // The panel sinks to open, so open means more than 3 below the height read at the start.
    EXPECT_LT(a.panelY("Gate/Panel"), closed - 3);
}

TEST(AdventureZones, TheLeverOpensTheShedAndCrystalsCountTowardsTheObjective) {
    Adventure2 a;
    auto& input = a.tw.world().GetSystem<InputSystem>();
    // The shed door slides along z, unlike the gate, which moves in height.
    const float shut = FindObject("ShedDoor/Panel")->transform().position().z;
    Transform& arm = FindObject("Lever/Arm")->transform();
    // A copy taken before the lever is used; arm is a reference and turns with the object.
    const Quaternion upright = arm.localRotation();
    a.Put({-4.5f, 0.05f, 13});
    input.PressKey(Key::X);
    a.Frames(1);
    input.ReleaseKey(Key::X);
    a.Seconds(0.5f); // the arm is pulled over, then springs back upright
    // Two moments of one motion are checked: tilted by over 45 degrees after half a second, and
    // back within 0.1 degrees after two.
    EXPECT_GT(Quaternion::Angle(arm.localRotation(), upright), 45);
    a.Seconds(1.5f);
    EXPECT_LT(Quaternion::Angle(arm.localRotation(), upright), 0.1f);
    EXPECT_GT(FindObject("ShedDoor/Panel")->transform().position().z, shut + 1.5f);
    // Three crystals are gathered one after another. The message shows the running count, so it
    // must end on 3, and afterwards no object named Crystal may be left.
    for (Vector3 at : {Vector3{0, 0.05f, 4}, Vector3{0, 0.05f, 7.5f}, Vector3{-8.5f, 0.05f, 16}})
        a.Put(at);
    EXPECT_EQ(a.message(), "Crystal collected (3)");
    EXPECT_TRUE(a.objective("Crystals").completed);
    EXPECT_EQ(FindObject("Crystal"), nullptr);
}

TEST(AdventureZones, ARoundTripKeepsKeyCrystalsGateDoorAndObjectives) {
    Adventure2 a;
    a.Put({0, 0.05f, 4});  // a crystal
    a.Put({0, 0.05f, 11}); // the key
    a.Put({0, 0.05f, 20}); // the gate opens
    // Lets the gate finish opening before the scene is left, so the return visit can check that it
    // is still open.
    a.Seconds(2);
    a.Put({0, 0.05f, 35}); // the arch
    ASSERT_TRUE(a.Settle());
    ASSERT_EQ(SceneManager::activeSceneName(), "AdventureZone2");
    EXPECT_TRUE(PlayerInput::Instance()->HaveControl());
    a.Frames(3);
    EXPECT_TRUE(a.inventory().HasItem("GateKey"));
    EXPECT_TRUE(KeyUI::Instance()->icons()[0]->GetBool("Active"));
    a.Put({0, 0.05f, -4.5f}); // the arch back
    ASSERT_TRUE(a.Settle());
    ASSERT_EQ(SceneManager::activeSceneName(), "AdventureZone1");
    a.Frames(3);
    // She must come out near z = 27, by the arch she used, and not at the zone's start at z = 0.
    EXPECT_LT((a.mira().transform().position() - Vector3{0, 0.05f, 27}).magnitude(), 0.5f);
    // The zone was built afresh on return, but a key already taken must not lie there again.
    EXPECT_EQ(FindObject("GateKey"), nullptr);
    EXPECT_LT(a.panelY("Gate/Panel"), -1.0f) << "the gate stayed open";
    EXPECT_TRUE(a.objective("Gate key").completed);
    // One crystal was taken before the trip: a 0 here would mean the progress was lost, a 2 that
    // it was counted twice.
    EXPECT_EQ(a.objective("Crystals").currentCount, 1);
    EXPECT_TRUE(a.mira().GetComponent<Collector>()->HasCollectableQuantity("Crystal", 1));
}

TEST(AdventureZones, ThreePlatesStartThePlatformThatCarriesHerAcross) {
    Adventure2 a;
    a.Put({0, 0.05f, 11});
    a.Put({0, 0.05f, 20});
    a.Seconds(2);
    a.Put({0, 0.05f, 35});
    ASSERT_TRUE(a.Settle());
    ASSERT_EQ(SceneManager::activeSceneName(), "AdventureZone2");
    // Looked up only after the transition, because the platform belongs to the second zone.
    auto* mover = FindObject("MovingPlatform")->GetComponent<GameCommands::SimpleTranslator>();
    for (Vector3 at : {Vector3{-7, 0.05f, 4}, Vector3{-3, 0.05f, 15}}) {
        a.Put(at);
        EXPECT_EQ(a.message(), "Click! A pressure plate sinks");
    }
    a.Put({-3, 0.05f, 15}); // the same plate again counts once
    EXPECT_FALSE(mover->activate);
    // Three visits to two different plates count as 2, so the platform still waits for the third
    // plate.
    EXPECT_EQ(a.objective("Pressure plates").currentCount, 2);
    a.Put({7, 0.05f, 4});
    EXPECT_TRUE(mover->activate);
    EXPECT_TRUE(a.objective("Pressure plates").completed);
    EXPECT_EQ(a.message(), "The platform starts to move!");

    // Wait for the deck at the near edge, step on, ride to the island.
    SceneObject& deck = *FindObject("MovingPlatform/Deck");
    // The position runs from 0 at the near edge to 1 at the island. Both waits stop after 400
    // frames, or 8 seconds, and a platform that never came is then caught by the z check below.
    for (int i = 0; i < 400 && mover->position > 0.05f; ++i)
        a.Frames(1);
    // Set down 0.3 above the deck's present place, so she lands on it wherever in its last stretch
    // it is.
    a.Put(deck.transform().position() + Vector3{0, 0.3f, 0});
    for (int i = 0; i < 400 && mover->position < 0.95f; ++i)
        a.Frames(1);
    EXPECT_GT(a.mira().transform().position().z, 24);
    EXPECT_GT(a.mira().transform().position().y, -0.5f) << "she rode, she did not fall";
}

TEST(AdventureZones, TheTeleportersLinkTheCourtAndTheIsland) {
    Adventure2 a;
    a.Put({0, 0.05f, 11});
    a.Put({0, 0.05f, 20});
    a.Seconds(2);
    a.Put({0, 0.05f, 35});
    ASSERT_TRUE(a.Settle());
    // One pad stands in the court at low z, the other on the island. Passing z = 27 shows she
    // crossed, and falling back below z = 3 shows that the pair works both ways.
    a.Put({9, 0.05f, -3});
    a.Seconds(1);
    EXPECT_GT(a.mira().transform().position().z, 27);
    a.Put({4, 0.05f, 34});
    a.Seconds(1);
    EXPECT_LT(a.mira().transform().position().z, 3);
}

TEST(AdventureZones, AFallBringsHerBackAtTheLastCheckpoint) {
    Adventure2 a;
    a.Put({7, 0.05f, 9}); // the pond-pit
    // Six seconds cover the fall, the death and the respawn. The position and the log line
    // together show that she was brought back and by which checkpoint.
    a.Seconds(6);
    EXPECT_LT((a.mira().transform().position() - Vector3{0, 0.05f, 0}).magnitude(), 0.6f);
    EXPECT_TRUE(a.tw.log().Contains("[ADVENTURE] Mira respawns at CheckpointA"));
}

TEST(AdventureZones, ThePauseMenuResumesRestartsAndQuits) {
    Adventure2 a;
    auto& ui = a.tw.world().GetSystem<UI::UISystem>();
    auto& input = a.tw.world().GetSystem<InputSystem>();
    // One frame with Escape down and one with it up make a single press, so the next call is seen
    // as a new one.
    auto pause = [&] {
        input.PressKey(Key::Escape);
        a.Frames(1);
        input.ReleaseKey(Key::Escape);
        a.Frames(1);
    };
    // The pointer stays free and in sight throughout: the HUD's buttons and the right-drag
    // camera need it.
    auto cursorFree = [] {
        return Cursor::lockState() == CursorLockMode::None && Cursor::visible();
    };
    EXPECT_TRUE(cursorFree());
    pause();
    // Game time stands still at scale 0, yet the menu must still answer the click in the frames
    // that follow.
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(cursorFree());
    ASSERT_TRUE(ui.Click("PauseCanvas/Panel/ResumeButton"));
    a.Frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(FindObject("PauseCanvas"));

    a.Put({0, 0.05f, 4}); // a crystal, then a restart keeps it collected
    pause();
    ASSERT_TRUE(ui.Click("PauseCanvas/Panel/RestartButton"));
    ASSERT_TRUE(a.Settle());
    // The constructor's load is the first and the restart the second.
    EXPECT_EQ(a.tw.world().sceneLoadCount(), 2u);
    // The restart puts her back at the start but must leave the collected crystal counted.
    EXPECT_EQ(a.objective("Crystals").currentCount, 1);
    EXPECT_LT((a.mira().transform().position() - Vector3{0, 0.05f, 0}).magnitude(), 0.3f);

    // The plain MainMenu scene has nothing to place her by, so these three warnings belong to the
    // quit. They are announced before the click that causes them.
    a.tw.ExpectWarning("No entrance was found with the A tag.");
    a.tw.ExpectWarning("Entering Transform's location has not been set.");
    a.tw.ExpectWarning("Restart information has not been set.");
    pause();
    ASSERT_TRUE(ui.Click("PauseCanvas/Panel/QuitButton"));
    ASSERT_TRUE(a.Settle());
    EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(cursorFree());
}

TEST(AdventureZones, OldTomTellsTheWayWhenSheWalksUpToHim) {
    Adventure2 a;
    a.Put({-5.5f, 0.05f, 5});
    // No key is pressed: coming near is enough to open the dialogue. With the first sentence on
    // show, two are left.
    a.Seconds(0.5f);
    DialogueManager* box = DialogueManager::instance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->popupPanel->activeSelf());
    EXPECT_EQ(box->nameText->text, "Old Tom");
    EXPECT_EQ(box->sentencesLeft(), 2u);
}

TEST(AdventureZones, AFallIntoTheChasmBringsHerBackAtItsEdge) {
    Adventure2 a;
    a.Put({0, 0.05f, 11});
    a.Put({0, 0.05f, 20});
    a.Seconds(2);
    a.Put({0, 0.05f, 35});
    ASSERT_TRUE(a.Settle());
    // Touches the checkpoint at the chasm's edge first, so that it is the latest one when she
    // falls.
    a.Put({0, 0.05f, 14});
    a.Put({-8, 0.05f, 22}); // beside the platform's path: nothing under her
    a.Seconds(6);
    EXPECT_LT((a.mira().transform().position() - Vector3{0, 0.05f, 14}).magnitude(), 0.6f);
    EXPECT_TRUE(a.tw.log().Contains("[ADVENTURE] Mira respawns at ChasmCheckpoint"));
}

TEST(AdventureZones, ThePauseMenuWorksWithKeysAlone) {
    Adventure2 a;
    auto& input = a.tw.world().GetSystem<InputSystem>();
    auto tap = [&](Key key) {
        input.PressKey(key);
        a.Frames(1);
        input.ReleaseKey(key);
        a.Frames(1);
    };
    // Game time is stopped here, so the key presses must be handled by frames alone.
    tap(Key::Escape);
    ASSERT_EQ(Time::timeScale(), 0);
    tap(Key::Down); // shows the frame on the first button, Resume
    tap(Key::Down); // Restart
    tap(Key::Up);   // back to Resume
    tap(Key::Enter);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(FindObject("PauseCanvas"));
    // A restart would load the scene again within this second, so a count still at 1 proves that
    // Enter chose Resume.
    a.Seconds(1);
    EXPECT_EQ(a.tw.world().sceneLoadCount(), 1u) << "resumed, not restarted";
    tap(Key::P); // P pauses too, and Escape leaves the pause again
    EXPECT_EQ(Time::timeScale(), 0);
    tap(Key::Escape);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST(AdventureZones, TheHudAndThePauseMenuFitTheWindowWithButtonsApart) {
    Adventure2 a;
    auto& ui = a.tw.world().GetSystem<UI::UISystem>();
    // Wide, nearly square and upright windows: a layout that holds in one may overlap or leave the
    // edge in another.
    for (auto [width, height] :
         {std::pair{1280.0f, 720.0f}, std::pair{1024.0f, 768.0f}, std::pair{720.0f, 1280.0f}}) {
        SCOPED_TRACE(std::to_string(int(width)) + "x" + std::to_string(int(height)));
        Engine::Testing::ExpectInsideAndApart(ui, width, height);
    }
    auto& input = a.tw.world().GetSystem<InputSystem>();
    input.PressKey(Key::Escape);
    a.Frames(1);
    input.ReleaseKey(Key::Escape);
    a.Frames(1);
    // Checked once more with the pause menu open, since its buttons must also keep clear of those
    // already on screen.
    Engine::Testing::ExpectInsideAndApart(ui, 1280, 720);
}
