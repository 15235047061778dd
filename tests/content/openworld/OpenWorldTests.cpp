/*
 * Plays the open world scene by its input, screen buttons and quest givers, and checks what the
 * player would then see or hold. Each test builds its own TestWorld, registers the content and
 * loads the scene before looking anything up, since the lookups search the loaded scene. The two
 * quest tests compare journal, labels and wallet along the way, one by riding to each spot and one
 * by calling Interact directly. The others check the touch stick and the scenery's cull distances
 * against the camera's fog.
 */
#include "content/Content.h"
#include "content/openworld/QuestGlue.h"
#include "data/GameManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Find.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "packages/quests/QuestJournal.h"
#include "packages/quests/Targetable.h"
#include "packages/riding/HorseController.h"
#include "tests/content/missions/RouteFollower.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using Engine::Vector3;

TEST(OpenWorld, TheMillersQuestIsTakenRiddenForAndPaid) {
    Engine::Testing::TestWorld tw;
    Content::RegisterAll();
    ASSERT_TRUE(tw.world().LoadSceneNow("OpenWorld"));
    tw.StepFrames(1);
    auto& input = tw.world().GetSystem<Engine::InputSystem>();
    auto& ui = tw.world().GetSystem<Engine::UI::UISystem>();
    Engine::Transform& horse = Engine::FindObjectOfType<Riding::HorseController>()->transform();
    auto& journal = *Engine::FindObjectOfType<Quests::QuestJournal>();
    auto& rosa =
        *Engine::FindObject("Scenery/Rosa")->GetComponent<Content::OpenWorld::QuestGiver>();
    const auto wallet = [] { return TowerDefense::Game::GameManager::instance()->GetCurrency(); };
    const auto line = [&] {
        return Engine::FindObject("PlayHud/QuestCard/QuestLine")
            ->GetComponent<Engine::UI::Label>()
            ->text;
    };
    // What the rider pressed, frame by frame, to write the ride out as a script.
    const int startFrame = int(tw.world().time().frameCount);
    // One entry per frame counted from startFrame, while clicks carry the absolute frame count.
    // All frames after startFrame therefore go through step; a bare StepFrames between rides would
    // leave the later presses too early against the clicks.
    std::vector<RideTesting::Press> presses;
    std::vector<std::pair<int, std::string>> clicks;
    const auto step = [&](RideTesting::Press press) {
        presses.push_back(press);
        tw.StepFrames(1);
    };
    // Rides to a point with the axes, then presses the Interact button on the screen.
    const auto rideAndInteract = [&](std::vector<Vector3> route) {
        const Vector3 to = route.back();
        RideTesting::RouteFollower follower(input, route);
        // 60 * 40 = 2400 frames, or 40 seconds at 60 frames a second, after which a horse that is
        // stuck ends the loop instead of hanging the test.
        for (int frame = 0; frame < 60 * 40 && !follower.done(); ++frame) {
            // Steer goes first because step records the press it has just added and then runs the
            // frame with it.
            follower.Steer(horse);
            step(follower.presses().back());
        }
        // The lambda returns a bool, so an ASSERT, which returns nothing, would not compile here;
        // the failure is noted and the result tells the caller.
        if (!follower.done())
            ADD_FAILURE() << "stuck at " << horse.position().x << ", " << horse.position().y << ", "
                          << horse.position().z << " on the way to " << to.x << ", " << to.z;
        // The axes are let go and two frames pass without a press, so the button is clicked when
        // the rider has stopped steering.
        input.SetAxis("Vertical", 0);
        input.SetAxis("Horizontal", 0);
        step({});
        step({});
        clicks.emplace_back(int(tw.world().time().frameCount), "click PlayHud/InteractButton");
        EXPECT_TRUE(ui.Click("PlayHud/InteractButton"));
        for (int i = 0; i < 3; ++i)
            step({});
        // Tells only whether the ride arrived; a failed click is marked by its EXPECT but does not
        // turn this false.
        return follower.done();
    };
    EXPECT_EQ(line(), "Talk to the miller by the village (E)");
    // Two units short of Rosa along z, near enough for Interact to reach her.
    const Vector3 atRosa = rosa.transform().position() + Vector3{0, 0, -2};
    ASSERT_TRUE(rideAndInteract({atRosa}));
    ASSERT_EQ(journal.ActiveQuests().size(), 1u);
    EXPECT_EQ(line(), "Coins for the mill: Collect 5 coins (E)");

    // Taken once the quest is accepted and before the first coin: five coins at 10 make +50, and
    // the reward of 100 makes +150.
    const int before = wallet();
    for (const Vector3 coin : {Vector3{-20, 0, -12}, Vector3{10, 0, -4}, Vector3{30, 0, 10},
                               Vector3{60, 0, 30}, Vector3{20, 0, 70}})
        ASSERT_TRUE(rideAndInteract({coin})) << coin.x << ", " << coin.z;
    EXPECT_EQ(rosa.counted(), 5);
    EXPECT_EQ(wallet(), before + 50) << "every coin reaches the wallet";
    EXPECT_EQ(line(), "Coins for the mill: Bring them to Rosa");

    // One ride over two points: the horse passes (-12, 46) first, and Interact is pressed only at
    // Rosa.
    ASSERT_TRUE(rideAndInteract({{-12, 0, 46}, atRosa}));
    EXPECT_EQ(journal.CompletedQuests().size(), 1u);
    EXPECT_EQ(wallet(), before + 150) << "and the reward with them";
    EXPECT_EQ(line(), "Coins for the mill: done!");
    // Written only when the variable is set. A failed ASSERT above has already left the test, so a
    // ride that got stuck leaves no script.
    if (const char* out = std::getenv("MH_WRITE_QUEST_SCRIPT"))
        std::ofstream(out) << RideTesting::ScriptOf(presses, startFrame, clicks);
}

// Tom's quest by the straw targets, followed in the journal page (J) from taking it to done.
TEST(OpenWorld, TomsTargetsQuestShowsInTheJournalFromStartToEnd) {
    Engine::Testing::TestWorld tw;
    Content::RegisterAll();
    ASSERT_TRUE(tw.world().LoadSceneNow("OpenWorld"));
    tw.StepFrames(1);
    auto& input = tw.world().GetSystem<Engine::InputSystem>();
    auto& ui = tw.world().GetSystem<Engine::UI::UISystem>();
    const auto text = [](const char* path) {
        return Engine::FindObject(path)->GetComponent<Engine::UI::Label>()->text;
    };
    const auto shown = [&] { return ui.IsShown(*ui.Find("PlayHud/JournalPage")); };
    // The key is down for one frame and up for the next, so a following tap counts as a new press.
    const auto tapJ = [&] {
        input.PressKey(Engine::Key::J);
        tw.StepFrames(1);
        input.ReleaseKey(Engine::Key::J);
        tw.StepFrames(1);
    };
    auto& tom = *Engine::FindObject("Scenery/Tom")->GetComponent<Content::OpenWorld::QuestGiver>();
    const int before = TowerDefense::Game::GameManager::instance()->GetCurrency();

    EXPECT_FALSE(shown());
    tapJ();
    ASSERT_TRUE(shown());
    EXPECT_EQ(text("PlayHud/JournalPage/ActiveList"), "No quest yet: talk to the villagers (E)");
    EXPECT_EQ(text("PlayHud/JournalPage/CompletedList"), "None yet");

    tom.Interact();
    tw.StepFrames(1);
    EXPECT_EQ(text("PlayHud/JournalPage/ActiveList"), "Straw targets: Break 3 straw targets (F)\n");
    // Two hits break a target; only broken straw targets count, each once.
    std::vector<Quests::BreakableTarget*> targets;
    Engine::World::current().ForEachObject([&](Engine::SceneObject& o) {
        if (auto* t = o.GetComponent<Quests::BreakableTarget>())
            targets.push_back(t);
    });
    ASSERT_EQ(targets.size(), 3u);
    // One hit each makes three hits and no broken target; the count of 0 shows that hits alone do
    // not count.
    for (Quests::BreakableTarget* t : targets)
        t->Attack();
    tw.StepFrames(1);
    EXPECT_EQ(tom.counted(), 0);
    for (Quests::BreakableTarget* t : targets) {
        t->Attack();
        t->Attack(); // already broken
    }
    tw.StepFrames(2);
    EXPECT_EQ(tom.counted(), 3);
    EXPECT_EQ(text("PlayHud/JournalPage/ActiveList"), "Straw targets: Tell Tom\n");
    EXPECT_EQ(text("PlayHud/QuestCard/QuestLine"), "Straw targets: Tell Tom");

    // The same call that took the quest now hands it in; which of the two it does depends on the
    // quest's progress.
    tom.Interact();
    tw.StepFrames(1);
    EXPECT_EQ(text("PlayHud/JournalPage/ActiveList"), "No quest yet: talk to the villagers (E)");
    EXPECT_EQ(text("PlayHud/JournalPage/CompletedList"), "Straw targets\n");
    EXPECT_EQ(TowerDefense::Game::GameManager::instance()->GetCurrency(), before + 100);
    // The page closes with its button as with J.
    ASSERT_TRUE(ui.Click("PlayHud/JournalPage/CloseButton"));
    tw.StepFrames(1);
    EXPECT_FALSE(shown());
    ASSERT_TRUE(ui.Click("PlayHud/JournalButton"));
    tw.StepFrames(1);
    EXPECT_TRUE(shown());
}

// The on-screen stick steers: held at its top edge the horse rides forward, let go it stops
// asking, and the keys steer again.
TEST(OpenWorld, TheTouchStickSteersWhileHeld) {
    Engine::Testing::TestWorld tw;
    Content::RegisterAll();
    ASSERT_TRUE(tw.world().LoadSceneNow("OpenWorld"));
    tw.StepFrames(1);
    auto& input = tw.world().GetSystem<Engine::InputSystem>();
    auto& ui = tw.world().GetSystem<Engine::UI::UISystem>();
    // Brings the layout up to date first, as the pointer positions below come from the stick's
    // resolved rectangle.
    ui.UpdateLayout();
    const Engine::UI::Rect pad = Engine::UI::ResolveScreenRect(*ui.Find("PlayHud/TouchStick"));
    const Engine::Vector2 centre{pad.x + pad.width / 2, pad.y + pad.height / 2};
    Engine::Transform& horse = Engine::FindObjectOfType<Riding::HorseController>()->transform();
    const Vector3 start = horse.position();

    input.PressKey(Engine::Key::Mouse0);
    ASSERT_TRUE(ui.PointerDown({centre.x, pad.yMax() - 1}));
    ui.PointerMove({centre.x, pad.yMax() + 40}); // dragged past the edge: full tilt
    tw.StepFrames(1);
    EXPECT_FLOAT_EQ(Engine::Input::GetAxisRaw("Vertical"), 1);
    // Compared with a fixed tolerance, as a centre worked out in floats may leave a tiny sideways
    // tilt.
    EXPECT_NEAR(Engine::Input::GetAxisRaw("Horizontal"), 0, 1e-5f);
    ui.PointerMove({pad.xMax(), pad.yMax()}); // the corner: the circle's edge, not beyond
    tw.StepFrames(1);
    // The corner of a square pad is (1, 1), of length 1.414; cut back to length 1 that is 0.7071
    // on each axis.
    EXPECT_NEAR(Engine::Input::GetAxisRaw("Vertical"), 0.7071f, 1e-3f);
    EXPECT_NEAR(Engine::Input::GetAxisRaw("Horizontal"), 0.7071f, 1e-3f);
    ui.PointerMove({centre.x, pad.yMax()});
    tw.StepSeconds(1);
    const Vector3 at = horse.position();
    // Height is left out, so only ground covered counts, not a rise or fall.
    EXPECT_GT(std::hypot(at.x - start.x, at.z - start.z), 2.0f);

    ui.PointerUp({centre.x, pad.yMax()});
    input.ReleaseKey(Engine::Key::Mouse0);
    tw.StepFrames(2);
    EXPECT_EQ(Engine::Input::GetAxisRaw("Vertical"), 0);
    // Left is the opposite of the corner pull earlier, so a value left over from the stick could
    // not pass for it.
    ASSERT_TRUE(input.SetAxis("Horizontal", -1)); // the keys' axis is free again
    tw.StepFrames(1);
    EXPECT_EQ(Engine::Input::GetAxisRaw("Horizontal"), -1);
}

// Far scenery is cut for the window's sake, but never where it shows: each thing's pieces go
// together (a villager never loses her head first), nothing goes nearer than a house length
// away, and the haze is thick where the camera's view ends.
TEST(OpenWorld, SceneryGoesWholeAndOnlyIntoTheHaze) {
    Engine::Testing::TestWorld tw;
    Content::RegisterAll();
    ASSERT_TRUE(tw.world().LoadSceneNow("OpenWorld"));
    std::vector<Engine::MeshRenderer*> renderers;
    Engine::FindObject("Scenery")->GetComponentsInChildren(renderers, true);
    // Guards the loop below, which would pass on an empty list without checking anything.
    ASSERT_GT(renderers.size(), 100u);
    for (const Engine::MeshRenderer* r : renderers)
        EXPECT_GE(r->cullDistance, 25.0f) << r->sceneObject().name;
    std::vector<Engine::MeshRenderer*> rosa;
    Engine::FindObject("Scenery/Rosa")->GetComponentsInChildren(rosa, true);
    ASSERT_GT(rosa.size(), 3u);
    for (const Engine::MeshRenderer* r : rosa)
        EXPECT_EQ(r->cullDistance, rosa.front()->cullDistance) << r->sceneObject().name;

    const Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const Engine::RenderSettings& look = Engine::RenderSettings::current();
    // Without fog the end distance hides nothing. With it, a fog end of 90 passes for a far plane
    // of 100, and 110 fails.
    ASSERT_TRUE(look.fog);
    EXPECT_LE(look.fogEndDistance, camera->farClipPlane) << "the far plane cuts clear ground";
}
