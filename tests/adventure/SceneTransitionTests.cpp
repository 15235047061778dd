// Scene transitions, persistence across loads, inventory-gated points and the pause, on two tiny
// zones and a menu scene.

#include "adventure/ResourceTemplates.h"
#include "adventure/ScreenFader.h"
#include "adventure/player/PlayerInput.h"
#include "adventure/world/Collectables.h"
#include "adventure/world/Inventory.h"
#include "adventure/world/SceneController.h"
#include "adventure/world/SceneObjectTeleporter.h"
#include "adventure/world/StartUI.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Adventure;
using Engine::Testing::TestWorld;
using Type = TransitionPoint::TransitionType;

namespace {

// Plays scene changes out in a small simulated world. Builder functions registered by name stand
// up two zones and a menu; World2 loads the first zone and steps frames, and the tests start a
// transition, let it settle and look at what is left. A load replaces the hero and the points, so
// they are looked up again by name afterwards, and what survives travels through the persistence
// keys set in the builders. g_Arrivals is shared by all entrances and is cleared by World2 before
// its first load.
constexpr float k_Dt = 0.05f;
constexpr int k_HeroLayer = 8;

// The static keeps one template for the whole process, handed out again at each registration. The
// overlays begin transparent and inactive, and a fade of 0.5 s takes about 10 frames of k_Dt,
// which the frame counts in the tests below depend on.
Engine::TemplateRef FaderTemplate() {
    static const TemplateRef tpl = MakeTemplate("ScreenFader", [](SceneObject& root) {
        auto& fader = root.AddComponent<ScreenFader>();
        fader.fadeDuration = 0.5f;
        auto group = [&](const char* name) {
            SceneObject& child = root.CreateChild(name);
            auto& g = child.AddComponent<UI::CanvasGroup>();
            g.alpha = 0;
            child.SetActive(false);
            return Ref<UI::CanvasGroup>(g);
        };
        fader.faderCanvasGroup = group("Black");
        fader.loadingCanvasGroup = group("Loading");
        fader.gameOverCanvasGroup = group("GameOver");
    });
    return tpl;
}

// Counts OnReachDestination per scene load.
int g_Arrivals = 0;

// Both zones build their own hero through here, so the object differs after a load while its
// set-up stays the same. The layer has to match the mask on the key, or walking into the key
// collects nothing.
SceneObject& Hero(Vector3 at) {
    SceneObject& hero = CreateObject("Hero");
    hero.layer = k_HeroLayer;
    hero.transform().SetPosition(at);
    hero.AddComponent<PlayerInput>();
    auto& body = hero.AddComponent<CharacterController>();
    body.SetRadius(0.4f);
    body.SetHeight(1.8f);
    auto& inventory = hero.AddComponent<InventoryController>();
    // The same persistence key in both zones is what lets the next hero's inventory take over the
    // items of the last one. A key per zone would leave her empty-handed after a load.
    inventory.SetDataSettings("Hero.Inventory", PersistenceType::ReadWrite);
    return hero;
}

// Places an entrance that moves the given hero. The heading goes into the rotation about the
// vertical axis, and the listener counts arrivals so that a test can tell one arrival from none or
// two.
SceneTransitionDestination& Entrance(SceneObject& hero, DestinationTag tag, Vector3 at,
                                     float heading) {
    SceneObject& o = CreateObject(std::string("Entrance") + ToString(tag));
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles({0, heading, 0});
    auto& e = o.AddComponent<SceneTransitionDestination>();
    e.destinationTag = tag;
    e.transitioningSceneObject = hero;
    e.OnReachDestination.AddWiredListener([] { ++g_Arrivals; });
    return e;
}

// Makes a point without a destinationTransform. Points that change scene work from the name and
// the tag; a SameScene point needs destinationTransform filled in by the caller, as "Across" does.
TransitionPoint& Point(const char* name, SceneObject& hero, Type type, const char* scene,
                       DestinationTag tag) {
    SceneObject& o = CreateObject(name);
    auto& p = o.AddComponent<TransitionPoint>();
    p.transitioningSceneObject = hero;
    p.transitionType = type;
    p.newSceneName = scene;
    p.transitionDestinationTag = tag;
    return p;
}

// Zone one: the hero at A, a key ahead of her, points to zone two, the menu and across the
// zone, a pickup counter.
SceneTransitionDestination& BuildZoneOneContents() {
    SceneObject& hero = Hero({0, 1, 0});
    Entrance(hero, DestinationTag::A, {0, 1, 0}, 0);
    SceneTransitionDestination& b = Entrance(hero, DestinationTag::B, {0, 1, 20}, 180);
    SceneObject& key = CreateObject("Key");
    key.transform().SetPosition({0, 1, 5});
    auto& box = key.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    // The box covers z 4.5 to 5.5. A hero of radius 0.4 at z 0 or z 20 stays clear of it, so the
    // key is collected only when a test puts her there.
    box.SetSize({1, 2, 1});
    auto& item = key.AddComponent<InventoryItem>();
    item.inventoryKey = "GateKey";
    // A bit mask, not a layer number: layer 8 becomes 1 << 8 = 256.
    item.layers = 1u << k_HeroLayer;
    item.disableOnEnter = true;
    item.SetDataSettings("ZoneOne.Key", PersistenceType::ReadWrite);
    Point("ToZoneTwo", hero, Type::DifferentZone, "ZoneTwo", DestinationTag::B);
    Point("ToMenu", hero, Type::DifferentNonGameplayScene, "Menu", DestinationTag::A);
    TransitionPoint& across = Point("Across", hero, Type::SameScene, "", DestinationTag::A);
    SceneObject& far = CreateObject("FarSide");
    far.transform().SetPosition({30, 1, 30});
    // The far side's own TransitionPoint is left at its defaults; it serves as the place to arrive
    // at, so no scene name is needed.
    across.destinationTransform = far.AddComponent<TransitionPoint>();
    return b;
}

void BuildZoneOne() {
    CreateObject("SceneController").AddComponent<SceneController>();
    BuildZoneOneContents();
}

// No SceneController is built here, yet the tests go on reading the recorded zone after arriving,
// so that state has to outlive the load. Entrance B lies away from the spot where the hero is
// built; finding her at {5, 1, 5} therefore proves that the arrival moved her.
void BuildZoneTwo() {
    SceneObject& hero = Hero({0, 1, 0});
    Entrance(hero, DestinationTag::A, {0, 1, 0}, 0);
    Entrance(hero, DestinationTag::B, {5, 1, 5}, 90);
    Point("ToZoneOne", hero, Type::DifferentZone, "ZoneOne", DestinationTag::B);
}

// Has neither hero nor entrance. A transition to it with tag A therefore logs three warnings,
// which the tests that go there must expect beforehand.
void BuildMenu() {
    CreateObject("MenuRoot");
}

// The fader template and the scenes have to be registered before the load, since no zone builds a
// fader of its own. The two frames after the load let the new components start before a test
// touches them.
struct World2 {
    TestWorld tw;
    World2() {
        ResourceTemplates::Register(FaderTemplate());
        SceneRegistry::Register("ZoneOne", BuildZoneOne);
        SceneRegistry::Register("ZoneTwo", BuildZoneTwo);
        SceneRegistry::Register("Menu", BuildMenu);
        g_Arrivals = 0;
        EXPECT_TRUE(tw.world().LoadSceneNow("ZoneOne"));
        Frames(2);
    }
    void Frames(int n) { tw.StepFrames(n, k_Dt); }
    // Runs a transition to its end; true when it ended within the frames.
    bool UntilSettled(int limit = 200) {
        // Looks before it steps, so it returns true at once when nothing has started yet. A test
        // of a delayed transition must first wait for the start. The default limit is 200 frames
        // of 0.05 s, 10 s of game time, which keeps a stuck transition from hanging the run.
        for (int i = 0; i < limit; ++i) {
            // A move within the scene is run by the teleporter and does not count as a transition
            // of the SceneController, so both are asked, and the fader as well.
            if (!SceneController::Transitioning() && !SceneObjectTeleporter::Transitioning() &&
                !ScreenFader::IsFading())
                return true;
            Frames(1);
        }
        return false;
    }
    // Needs a scene with an active hero, so it cannot be used in the menu. Don't hold the
    // reference across a load.
    SceneObject& hero() { return *FindObject("Hero"); }
    TransitionPoint& point(const char* name) {
        return *FindObject(name)->GetComponent<TransitionPoint>();
    }
    InventoryController& inventory() { return *hero().GetComponent<InventoryController>(); }
};

} // namespace

TEST(SceneTransitions, EachKindArrivesFadesAndGivesControlBack) {
    struct Case {
        const char* point;
        const char* scene;
        Vector3 arrival;
        bool fades;
        const char* zoneAfter;
    };
    // The menu row ends with "ZoneOne" as its zone because a non-gameplay scene does not replace
    // the recorded zone. The "Across" row stays in its scene, without a fade and without an
    // arrival event.
    const Case cases[] = {
        {"ToZoneTwo", "ZoneTwo", {5, 1, 5}, true, "ZoneTwo"},
        {"ToMenu", "Menu", {}, true, "ZoneOne"},
        {"Across", "ZoneOne", {30, 1, 30}, false, "ZoneOne"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        World2 w;
        // Compared as std::string, since == on two const char* would compare addresses.
        if (std::string(c.scene) == "Menu") {
            w.tw.ExpectWarning("No entrance was found with the A tag.");
            w.tw.ExpectWarning("Entering Transform's location has not been set.");
            w.tw.ExpectWarning("Restart information has not been set.");
        }
        // Taken before the start because Instance() belongs to another hero after the load. It is
        // read only while the old scene is still there.
        PlayerInput* before = PlayerInput::Instance();
        w.point(c.point).Transition();
        EXPECT_EQ(SceneController::Transitioning(), c.fades);
        if (c.fades) {
            EXPECT_FALSE(before->HaveControl()); // from the start of the fade-out
            // Three frames are 0.15 s of a 0.5 s fade, so this looks into the middle of the
            // fade-out.
            w.Frames(3);
            EXPECT_TRUE(ScreenFader::IsFading());
        }
        ASSERT_TRUE(w.UntilSettled());
        EXPECT_EQ(SceneManager::activeSceneName(), c.scene);
        EXPECT_EQ(SceneController::Instance().currentZoneScene(), c.zoneAfter);
        if (std::string(c.scene) != "Menu") {
            EXPECT_TRUE(PlayerInput::Instance()->HaveControl());
            EXPECT_LT((w.hero().transform().position() - c.arrival).magnitude(), 1e-3f);
            // World2's own load of ZoneOne raises no arrival, so a zone change must leave exactly
            // 1 and a move within the scene 0.
            EXPECT_EQ(g_Arrivals, c.fades ? 1 : 0);
        }
        EXPECT_FLOAT_EQ(ScreenFader::Instance()->loadingCanvasGroup->alpha, 0);
    }
}

TEST(SceneTransitions, TheNewSceneStaysWithoutControlUntilTheFadeInEnds) {
    World2 w;
    w.point("ToZoneTwo").Transition();
    // Without this flag the test would pass even if no frame ever showed the new scene during the
    // transition.
    bool sawNewSceneBlocked = false;
    while (SceneController::Transitioning()) {
        if (SceneManager::activeSceneName() == "ZoneTwo" && PlayerInput::Instance()) {
            sawNewSceneBlocked |= !PlayerInput::Instance()->HaveControl();
            EXPECT_TRUE(!PlayerInput::Instance()->HaveControl() ||
                        !SceneController::Transitioning());
        }
        w.Frames(1);
    }
    EXPECT_TRUE(sawNewSceneBlocked);
    EXPECT_TRUE(PlayerInput::Instance()->HaveControl());
}

TEST(SceneTransitions, ACollectedKeyStaysCollectedAcrossARoundTripAndComesBackNextRun) {
    World2 w;
    w.hero().transform().SetPosition({0, 1, 5}); // into the key's trigger
    // The hero is set down inside the trigger rather than walked there; physics needs frames to
    // notice the overlap and the item to react.
    w.Frames(3);
    ASSERT_FALSE(FindObject("Key")); // inactive now
    EXPECT_TRUE(w.inventory().HasItem("GateKey"));

    w.point("ToZoneTwo").Transition();
    ASSERT_TRUE(w.UntilSettled());
    ASSERT_EQ(SceneManager::activeSceneName(), "ZoneTwo");
    w.Frames(2);
    EXPECT_TRUE(w.inventory().HasItem("GateKey")) << "the inventory came along";
    w.point("ToZoneOne").Transition();
    ASSERT_TRUE(w.UntilSettled());
    ASSERT_EQ(SceneManager::activeSceneName(), "ZoneOne");
    // The rebuilt zone contains an active key again, and these frames give the stored state time
    // to switch it off.
    w.Frames(2);
    EXPECT_EQ(FindObject("Key"), nullptr);
    EXPECT_TRUE(w.inventory().HasItem("GateKey"));
    EXPECT_LT((w.hero().transform().position() - Vector3{0, 1, 20}).magnitude(), 1e-3f);

    // Collected state must not carry over a restart, while the scene names still have to load
    // without being registered again. Only the fader template is registered anew.
    w.tw.Restart(); // a new run of the game
    ResourceTemplates::Register(FaderTemplate());
    ASSERT_TRUE(w.tw.world().LoadSceneNow("ZoneOne"));
    w.Frames(2);
    EXPECT_NE(FindObject("Key"), nullptr);
}

TEST(SceneTransitions, EnteringAZoneFromOutsideTheKitStartsANewRun) {
    World2 w;
    w.tw.ExpectWarning("No entrance was found with the A tag.");
    w.tw.ExpectWarning("Entering Transform's location has not been set.");
    w.tw.ExpectWarning("Restart information has not been set.");
    w.hero().transform().SetPosition({0, 1, 5}); // the key
    w.Frames(3);
    w.point("ToZoneTwo").Transition();
    ASSERT_TRUE(w.UntilSettled());
    w.Frames(2);
    ASSERT_TRUE(w.inventory().HasItem("GateKey"));
    // Called directly because zone two has no point that leads to the menu.
    SceneController::TransitionToScene("Menu", DestinationTag::A, Type::DifferentNonGameplayScene);
    ASSERT_TRUE(w.UntilSettled());
    EXPECT_EQ(SceneController::Instance().currentZoneScene(), "ZoneTwo");

    // Goes past the SceneController, so nothing is saved or faded. ZoneOne's builder brings a
    // controller of its own, and that must begin a new run although the old run's zone and items
    // are still recorded. The load takes effect in the frames stepped next.
    w.tw.world().LoadScene("ZoneOne"); // the mode page's way in
    w.Frames(3);
    EXPECT_EQ(SceneController::Instance().currentZoneScene(), "ZoneOne");
    EXPECT_NE(FindObject("Key"), nullptr);
    // The key was not collected in this run. An item in zone two could therefore only come from
    // the old run's stored inventory.
    w.point("ToZoneTwo").Transition();
    ASSERT_TRUE(w.UntilSettled());
    w.Frames(2);
    EXPECT_FALSE(w.inventory().HasItem("GateKey")) << "nothing of the last run is kept";
}

TEST(SceneTransitions, AnInventoryCheckGatesAPoint) {
    World2 w;
    TransitionPoint& gate = w.point("ToZoneTwo");
    gate.requiresInventoryCheck = true;
    gate.inventoryCheck.inventoryItems = {"GateKey"};
    int has = 0, hasNot = 0;
    gate.inventoryCheck.OnHasItem.AddListener([&] { ++has; });
    gate.inventoryCheck.OnDoesNotHaveItem.AddListener([&] { ++hasNot; });

    // The three calls cover the three outcomes in turn: no inventory, an inventory without the
    // key, and one with it. The first two must stop before the SceneController is reached, so no
    // fade begins.
    gate.Transition(); // no inventory set: fails without an event
    EXPECT_FALSE(SceneController::Transitioning());
    EXPECT_EQ(has + hasNot, 0);
    gate.inventoryController = w.inventory();
    gate.Transition();
    EXPECT_FALSE(SceneController::Transitioning());
    EXPECT_EQ(hasNot, 1);
    w.inventory().AddItem("GateKey");
    gate.Transition();
    EXPECT_TRUE(SceneController::Transitioning());
    EXPECT_EQ(has, 1);
    ASSERT_TRUE(w.UntilSettled());
    EXPECT_EQ(SceneManager::activeSceneName(), "ZoneTwo");
}

TEST(SceneTransitions, AFailedLoadFadesBackInWithControl) {
    // One name is not registered and the other is empty; both must take the same way out. Each
    // gets a fresh World2, so the second does not start from what the first left behind.
    for (const char* name : {"Nowhere", ""}) {
        SCOPED_TRACE(name);
        World2 w;
        w.tw.ExpectError("[ADVENTURE] Cannot load the scene \"" + std::string(name) + "\"");
        SceneController::TransitionToScene(name, DestinationTag::A, Type::DifferentZone);
        ASSERT_TRUE(w.UntilSettled());
        EXPECT_EQ(SceneManager::activeSceneName(), "ZoneOne");
        EXPECT_TRUE(PlayerInput::Instance()->HaveControl());
        EXPECT_FLOAT_EQ(ScreenFader::Instance()->loadingCanvasGroup->alpha, 0);
        // The old scene's persisters are still known: the next transition saves the
        // inventory (which only a transition saves).
        w.hero().transform().SetPosition({0, 1, 5});
        w.Frames(3);
        w.point("ToZoneTwo").Transition();
        ASSERT_TRUE(w.UntilSettled());
        w.Frames(2);
        EXPECT_TRUE(w.inventory().HasItem("GateKey"));
    }
}

TEST(SceneTransitions, ASecondTransitionWhileOneRunsIsRefused) {
    World2 w;
    w.tw.ExpectWarning("[ADVENTURE] A scene transition is running; the zone restart is refused");
    w.tw.ExpectWarning("[ADVENTURE] A scene transition is running; the transition to \"Menu\"");
    w.point("ToZoneTwo").Transition();
    // At 0.1 s the fade-out of 0.5 s is still going, so the old scene and its "ToMenu" point exist
    // for the second request. Refused requests are dropped, not queued: the run ends in ZoneTwo
    // after a single arrival.
    w.Frames(2);
    SceneController::RestartZone(true);
    w.point("ToMenu").Transition();
    ASSERT_TRUE(w.UntilSettled());
    EXPECT_EQ(SceneManager::activeSceneName(), "ZoneTwo");
    EXPECT_EQ(g_Arrivals, 1);
}

TEST(SceneTransitions, RestartZoneWithDelayReloadsTheRecordedZoneAtItsEntrance) {
    World2 w;
    w.point("ToZoneTwo").Transition();
    ASSERT_TRUE(w.UntilSettled());
    w.hero().transform().SetPosition({-7, 1, -7});
    SceneController::RestartZoneWithDelay(2, true);
    // 1.9 s is 38 frames, just short of the delay of 2 s; the three frames after it reach 2.05 s.
    // UntilSettled would be no use here, as it returns at once while only the delay runs.
    w.tw.StepSeconds(1.9f, k_Dt);
    EXPECT_FALSE(SceneController::Transitioning());
    w.Frames(3);
    EXPECT_TRUE(SceneController::Transitioning());
    ASSERT_TRUE(w.UntilSettled());
    EXPECT_EQ(SceneManager::activeSceneName(), "ZoneTwo");
    EXPECT_LT((w.hero().transform().position() - Vector3{5, 1, 5}).magnitude(), 1e-3f);
}

// Uses a bare TestWorld because World2's ZoneOne has a controller without an initial entrance,
// which records its zone. The entrance is assigned before the first frame, in time for the
// controller's start.
TEST(SceneTransitions, AZoneRestartBeforeAnyZoneWasRecordedReloadsTheActiveScene) {
    TestWorld tw;
    ResourceTemplates::Register(FaderTemplate());
    // A controller that starts at an entrance records no zone.
    SceneRegistry::Register("ZoneOne", [] {
        SceneTransitionDestination& b = BuildZoneOneContents();
        CreateObject("SceneController")
            .AddComponent<SceneController>()
            .initialSceneTransitionDestination = b;
    });
    ASSERT_TRUE(tw.world().LoadSceneNow("ZoneOne"));
    tw.StepFrames(2, k_Dt);
    EXPECT_EQ(SceneController::Instance().currentZoneScene(), "");
    EXPECT_LT((FindObject("Hero")->transform().position() - Vector3{0, 1, 20}).magnitude(), 1e-3f);
    SceneController::RestartZone(true);
    for (int i = 0; i < 200 && SceneController::Transitioning(); ++i)
        tw.StepFrames(1, k_Dt);
    EXPECT_EQ(SceneManager::activeSceneName(), "ZoneOne");
    // The scene name is the same before and after, so the load count is what shows that the
    // restart really loaded: one for the start, one for the restart.
    EXPECT_EQ(tw.world().sceneLoadCount(), 2u);
    EXPECT_TRUE(PlayerInput::Instance()->HaveControl());
}

TEST(SceneTransitions, PauseStopsTimeAndIsRefusedWhileTheHeroineHasNoControl) {
    World2 w;
    SceneObject& canvas = CreateObject("PauseCanvas");
    canvas.SetActive(false);
    auto& pause = CreateObject("StartUI").AddComponent<StartUI>();
    pause.pauseCanvas = canvas;
    w.Frames(1);
    auto& input = w.tw.world().GetSystem<InputSystem>();
    // Press and release get a frame each, so that the next tap counts as a new press. Frames go on
    // being stepped at time scale 0, which lets the release be seen during a pause.
    auto tapPause = [&] {
        input.PressKey(Key::P);
        w.Frames(1);
        input.ReleaseKey(Key::P);
        w.Frames(1);
    };
    tapPause();
    EXPECT_TRUE(pause.inPause());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(PlayerInput::Instance()->HaveControl());
    EXPECT_TRUE(canvas.activeSelf());
    pause.ExitPause();
    EXPECT_FALSE(pause.inPause());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(PlayerInput::Instance()->HaveControl());
    EXPECT_FALSE(canvas.activeSelf());

    // During a transition (the load included) a pause would freeze the next scene's fade-in.
    w.point("ToZoneTwo").Transition();
    // Each pass steps two frames and tries to pause at a different moment: fade-out, load and
    // fade-in. Zone two has no StartUI, so the lookup finds nothing there and only the key is
    // tapped.
    for (int i = 0; i < 200 && SceneController::Transitioning(); ++i) {
        if (StartUI* ui = FindObjectOfType<StartUI>())
            ui->RestartLevel(); // resumes nothing, restarts nothing while it runs
        tapPause();
        EXPECT_EQ(Time::timeScale(), 1);
    }
    // How many restarts were refused depends on how many passes found a StartUI, so the warning is
    // allowed rather than expected.
    w.tw.AllowWarning("[ADVENTURE] A scene transition is running; the zone restart is refused");
    ASSERT_TRUE(w.UntilSettled());
    EXPECT_EQ(SceneManager::activeSceneName(), "ZoneTwo");
    EXPECT_TRUE(PlayerInput::Instance()->HaveControl());
}

// The menu has no PlayerInput, so ExitPause must manage without one. Called when nothing is
// paused, it must also leave the time scale at 1.
TEST(SceneTransitions, PauseWorksInASceneWithoutHeroine) {
    World2 w;
    w.tw.ExpectWarning("No entrance was found with the A tag.");
    w.tw.ExpectWarning("Entering Transform's location has not been set.");
    w.tw.ExpectWarning("Restart information has not been set.");
    w.point("ToMenu").Transition();
    ASSERT_TRUE(w.UntilSettled());
    auto& pause = CreateObject("StartUI").AddComponent<StartUI>();
    w.Frames(1);
    pause.ExitPause(); // not paused, time running: nothing
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(pause.inPause());
}
