/*
 * Loads the two battle scenes in a test world and checks their level data, HUD, pausing and what
 * shows during a fight. The fixture registers the level list and scenes, Start loads one and steps
 * a frame, and Build then places towers through the same sidebar and ghost calls a player's input
 * would reach. Display and level are looked up through their static instances, so a scene must be
 * started before either is used.
 */
#include "content/battle/BattleDressing.h"
#include "content/battle/BattleLevel.h"
#include "content/levels/LevelListContent.h"

#include "battle/agents/Agent.h"
#include "battle/health/HealthVisualizer.h"
#include "battle/level/LevelManager.h"
#include "battle/ui/BuildSidebar.h"
#include "battle/ui/GameUI.h"

#include "data/LevelList.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Find.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestWorld.h"
#include "ui/menus/modes/BattleDisplay.h"
#include "ui/menus/modes/PauseMenu.h"

#include <gtest/gtest.h>

using namespace Engine;
namespace TD = TowerDefense;

namespace {

struct BattleLevelTest : ::testing::Test {
    Testing::TestWorld tw;

    // The test world is a member, so it already exists when this body registers the level list's
    // factory and the scenes that Start loads by name.
    BattleLevelTest() {
        DataAssetRegistry::Register(Core::Game::k_LevelListAssetName, [] {
            return std::unique_ptr<DataAsset>(Core::Game::MakeDefaultLevelList());
        });
        TD::Content::RegisterBattleScenes();
    }
    // The fatal assertion needs a void function, and a failed load leaves Start before the frame
    // is stepped.
    void Start(const char* scene) {
        ASSERT_TRUE(tw.world().LoadSceneNow(scene));
        tw.StepFrames(1);
    }
    UI::UISystem& ui() { return tw.world().GetSystem<UI::UISystem>(); }
    TD::Level::LevelManager& level() { return *TD::Level::LevelManager::instance(); }
    // Builds a tower of the list on an area with the keyboard's steps.
    void Build(size_t tower, int areaSteps, Core::Utilities::IntVector2 cell) {
        // The order matters: BuildTower picks the tower for the ghost, the area steps and cell
        // offset then move that ghost, and BuyTower places it where it ended up. The cell is an
        // offset from where the area steps leave the ghost.
        TD::UI::GameUI& display = *TD::UI::GameUI::instance();
        auto* list = FindObject("PlayHud/BuildList")->GetComponent<TD::UI::BuildSidebar>();
        list->BuildTower(list->towers.at(tower));
        for (int i = 0; i < areaSteps; ++i)
            display.MoveGhostToNextArea();
        display.MoveGhostBy(cell);
        display.BuyTower();
    }
    // Returns a balance, not a head count: each drone adds one and each other kind takes one away.
    // Three drones and five others give -2, so a result above zero means drones are the majority.
    int Drones(const TD::Content::BattleLevelDescription& d) {
        int n = 0;
        for (const auto& w : d.waves)
            for (const auto& s : w.spawns)
                n += s.kind == TD::Content::AgentKind::Drone ? 1 : -1;
        return n;
    }
};

} // namespace

TEST_F(BattleLevelTest, TheTwoLevelsDiffer) {
    const auto& one = TD::Content::Battle1Level();
    const auto& two = TD::Content::Battle2Level();
    EXPECT_EQ(one.bases.size(), 1u);
    EXPECT_EQ(one.routes.size(), 1u);
    EXPECT_GE(one.routes[0].branchAt, 0); // the weighted side way
    EXPECT_EQ(one.waves.size(), 5u);
    EXPECT_EQ(two.bases.size(), 2u);
    EXPECT_EQ(two.routes.size(), 2u);
    EXPECT_EQ(two.waves.size(), 5u);
    EXPECT_LT(Drones(one), Drones(two));
    EXPECT_GT(Drones(two), 0); // more drones than grunts
}

TEST_F(BattleLevelTest, EachLevelHasItsDisplayHudAndPauseMenu) {
    struct Row {
        const char* scene;
        const char* title;
        size_t bases;
    };
    for (const Row& row :
         {Row{"Battle1", "Stable Defense", 1}, Row{"Battle2", "Valley Siege", 2}}) {
        SCOPED_TRACE(row.scene);
        Start(row.scene);
        ASSERT_NE(TD::UI::GameUI::instance(), nullptr);
        EXPECT_EQ(TD::UI::HUD::BattleDisplay::current(), TD::UI::GameUI::instance());
        EXPECT_EQ(level().homeBases.size(), row.bases);
        EXPECT_EQ(FindObject("PlayHud/Title")->GetComponent<UI::Label>()->text, row.title);
        // The tower name is streamed into the failure text because the scene trace alone would not
        // tell which button is missing.
        for (const char* tower : {"Laser", "Rocket", "Mortar", "Emp", "Generator"})
            EXPECT_NE(FindObject(std::string("PlayHud/BuildList/") + tower + "Button"), nullptr)
                << tower;
        EXPECT_EQ(FindObject("PlayHud/CoinsBar/Value")->GetComponent<UI::Label>()->text,
                  std::to_string(level().startingCurrency));

        // The pause button pauses the battle through its display; resume lets it run.
        ASSERT_TRUE(ui().Click("PlayHud/PauseButton"));
        // Frames can still be stepped at time scale zero, which is how the resume click below gets
        // its frame to take effect.
        tw.StepFrames(1);
        EXPECT_EQ(TD::UI::GameUI::instance()->state(), TD::UI::GameUI::State::Paused);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_TRUE(ui().IsShown(*FindObject("PauseMenu/TopPanel")));
        ASSERT_TRUE(ui().Click("PauseMenu/TopPanel/ResumeButton"));
        tw.StepFrames(1);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FALSE(ui().IsShown(*FindObject("PauseMenu/TopPanel")));
    }
}

TEST_F(BattleLevelTest, AgentsTowersAndShotsAreDressedAndHitsSpark) {
    Start("Battle1");
    Build(1, 1, {0, 0}); // a rocket by the gate: homing shots that fly
    Build(0, 1, {2, 0});
    // Both purchases must have gone through before the fight starts: 150 less 40 and 20 leaves 90.
    // A refused placement would stop the test here instead of failing later for lack of shots.
    ASSERT_EQ(level().currency().currentCurrency(), 150 - 40 - 20);
    level().BuildingCompleted();
    int hurtBars = 0, trails = 0, sparks = 0;
    auto* dressing = FindObjectOfType<TD::Content::BattleDressing>();
    ASSERT_NE(dressing, nullptr);
    // Twelve seconds at 60 frames each. Bars and trails are added up per frame, so one bar shown
    // for 30 frames counts 30; only being above zero has meaning.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        tw.StepFrames(1);
        World::current().ForEachObject([&](SceneObject& o) {
            if (!o.activeInHierarchy())
                return;
            // The bar's direct parent must carry an Agent, so a damaged tower's bar cannot satisfy
            // the check meant for agents.
            if (auto* bar = o.GetComponent<ActionGameFramework::Health::HealthVisualizer>())
                if (bar->healthBar && bar->healthBar->activeSelf() &&
                    o.transform().parent()->sceneObject().GetComponent<TD::Agents::Agent>())
                    ++hurtBars;
            // A trail with a single point has no length to draw yet, so it takes two to count.
            if (auto* trail = o.GetComponent<TrailRenderer>(); trail && trail->positionCount() > 1)
                ++trails;
            // Keeps the highest particle count seen in a frame, since sparks may have died out by
            // the end of the loop.
            if (auto* fx = o.GetComponent<ParticleSystem>(); fx && o.name == "HitSparks")
                sparks = std::max(sparks, fx->particleCount());
        });
    }
    EXPECT_GT(dressing->dressedAgents(), 0); // once per pooled copy
    EXPECT_GT(hurtBars, 0);                  // a hurt agent shows its bar
    EXPECT_GT(trails, 0);                    // rockets leave trails
    EXPECT_GT(sparks, 0);                    // hits spark
    // Towers carry bars too (hidden while whole).
    int towerBars = 0;
    // Passing true includes inactive children, without which the hidden bars would be missed. Two
    // is the number of towers built above.
    World::current().ForEachObject([&](SceneObject& o) {
        if (o.GetComponent<TD::Towers::Tower>() &&
            o.GetComponentInChildren<ActionGameFramework::Health::HealthVisualizer>(true))
            ++towerBars;
    });
    EXPECT_EQ(towerBars, 2);
}
