#include "content/Content.h"
#include "content/openworld/QuestGlue.h"
#include "data/GameManager.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Find.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISystem.h"
#include "packages/quests/QuestJournal.h"
#include "packages/riding/HorseController.h"
#include "tests/content/missions/RouteFollower.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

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
    auto& rosa = *Engine::FindObjectOfType<Content::OpenWorld::QuestGiver>();
    const auto wallet = [] { return TowerDefense::Game::GameManager::instance()->GetCurrency(); };
    const auto line = [&] {
        return Engine::FindObject("PlayHud/QuestCard/QuestLine")
            ->GetComponent<Engine::UI::Label>()
            ->text;
    };
    // What the rider pressed, frame by frame, to write the ride out as a script.
    const int startFrame = int(tw.world().time().frameCount);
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
        for (int frame = 0; frame < 60 * 40 && !follower.done(); ++frame) {
            follower.Steer(horse);
            step(follower.presses().back());
        }
        if (!follower.done())
            ADD_FAILURE() << "stuck at " << horse.position().x << ", " << horse.position().y << ", "
                          << horse.position().z << " on the way to " << to.x << ", " << to.z;
        input.SetAxis("Vertical", 0);
        input.SetAxis("Horizontal", 0);
        step({});
        step({});
        clicks.emplace_back(int(tw.world().time().frameCount), "click PlayHud/InteractButton");
        EXPECT_TRUE(ui.Click("PlayHud/InteractButton"));
        for (int i = 0; i < 3; ++i)
            step({});
        return follower.done();
    };
    EXPECT_EQ(line(), "Talk to the miller by the village (E)");
    const Vector3 atRosa = rosa.transform().position() + Vector3{0, 0, -2};
    ASSERT_TRUE(rideAndInteract({atRosa}));
    ASSERT_EQ(journal.ActiveQuests().size(), 1u);
    EXPECT_EQ(line(), "Coins for the mill: Collect 5 coins (E)");

    const int before = wallet();
    for (const Vector3 coin : {Vector3{-20, 0, -12}, Vector3{10, 0, -4}, Vector3{30, 0, 10},
                               Vector3{60, 0, 30}, Vector3{20, 0, 70}})
        ASSERT_TRUE(rideAndInteract({coin})) << coin.x << ", " << coin.z;
    EXPECT_EQ(rosa.coinsCounted(), 5);
    EXPECT_EQ(wallet(), before + 50) << "every coin reaches the wallet";
    EXPECT_EQ(line(), "Coins for the mill: Bring them to Rosa");

    ASSERT_TRUE(rideAndInteract({{-12, 0, 46}, atRosa}));
    EXPECT_EQ(journal.CompletedQuests().size(), 1u);
    EXPECT_EQ(wallet(), before + 150) << "and the reward with them";
    EXPECT_EQ(line(), "Coins for the mill: done!");
    if (const char* out = std::getenv("MH_WRITE_QUEST_SCRIPT"))
        std::ofstream(out) << RideTesting::ScriptOf(presses, startFrame, clicks);
}
