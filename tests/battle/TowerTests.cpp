#include "content/battle/BattleSandbox.h"

#include "battle/agents/AgentSlower.h"
#include "battle/towers/PassiveAffectors.h"

#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using namespace TowerDefense;
using Core::Utilities::IntVector2;
using Level::LevelState;

namespace {

constexpr float k_Dt = 1.0f / 64.0f;

Content::SandboxOptions Waves(std::vector<float> delays, float baseHealth) {
    Content::SandboxOptions o;
    o.waves = {{std::move(delays)}};
    o.baseHealth = baseHealth;
    return o;
}

} // namespace

// The whole loop: stand-ins walk past the towers, the towers kill them, the level is won.
TEST(Towers, TowersOnTheGridDefendTheBase) {
    struct Case {
        const char* name;
        std::vector<std::pair<const TemplateRef Content::SandboxTowers::*, IntVector2>> towers;
        LevelState end;
    };
    for (const Case& c : std::vector<Case>{
             {"no towers: lost", {}, LevelState::Lose},
             {"lasers",
              {{&Content::SandboxTowers::laser, {0, 0}}, {&Content::SandboxTowers::laser, {0, 2}}},
              LevelState::Win},
             {"rockets",
              {{&Content::SandboxTowers::rocket, {0, 0}},
               {&Content::SandboxTowers::rocket, {0, 2}}},
              LevelState::Win},
             {"a mortar, a slowing emp and a laser",
              {{&Content::SandboxTowers::mortar, {1, 0}},
               {&Content::SandboxTowers::emp, {0, 3}},
               {&Content::SandboxTowers::laser, {0, 0}}},
              LevelState::Win},
         }) {
        SCOPED_TRACE(c.name);
        Testing::TestWorld tw;
        Content::BattleSandbox sandbox(Waves({1, 1, 1, 1}, 3));
        for (auto [member, cell] : c.towers)
            sandbox.PlaceTower(sandbox.towers().*member, cell);
        sandbox.level().BuildingCompleted();
        tw.StepSeconds(15, k_Dt);
        EXPECT_EQ(sandbox.level().levelState(), c.end);
        EXPECT_EQ(sandbox.level().numberOfEnemies(), 0);
    }
}
