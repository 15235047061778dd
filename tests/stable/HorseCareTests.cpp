/*
 * Covers a horse's needs, health and experience, then the components that turn stored preferences
 * into visible decorations and a name label. Care wires a horse to its stats, experience system
 * and hunger slider; the tests set needs and state directly, step frames and compare the results.
 * Warnings a test provokes are announced to the test world before the frames that log them. Where
 * frames are stepped, objects are created and wired inside a BuildScope that closes before the
 * first frame.
 */
#include "data/PreferenceKeys.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "packages/riding/HorseStats.h"
#include "stable/GetHorseItems.h"
#include "stable/HorseAndPlayerData.h"
#include "stable/HorseManager.h"
#include "stable/InfiniteLevelUpSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using Engine::Testing::TestWorld;

namespace {

constexpr float k_Dt = 0.25f; // exact in binary, so refills and health sum exactly

struct Care {
    TestWorld tw;
    HorseManager* horse = nullptr;
    InfiniteLevelUpSystem* xp = nullptr;
    Riding::HorseStats* stats = nullptr;
    Engine::UI::Slider* hungerSlider = nullptr;

    // Passing false leaves the Health stat out, for the case where there is nothing to drain.
    explicit Care(bool withHealth = true) {
        Engine::World::BuildScope scope(tw.world());
        Engine::SceneObject& o = Engine::CreateObject("Horse");
        stats = &o.AddComponent<Riding::HorseStats>();
        if (withHealth)
            stats->stats = {{"Health", 100}};
        xp = &o.AddComponent<InfiniteLevelUpSystem>();
        horse = &o.AddComponent<HorseManager>();
        horse->stats = *stats;
        horse->xpSystem = *xp;
        hungerSlider = &Engine::CreateObject("Hunger").AddComponent<Engine::UI::Slider>();
        hungerSlider->SetRange(0, 100);
        horse->hungerSlider = *hungerSlider;
    }
    // Needs a holder with a Health stat, since the lookup result is dereferenced without a check.
    float health() { return stats->GetStat("Health")->value; }
    // The cast cuts off a part frame, so pass multiples of 0.25: 10 s is 40 frames, but 0.3 s
    // would step only one.
    void Seconds(float s) { tw.StepFrames(static_cast<int>(s / k_Dt), k_Dt); }
};

} // namespace

TEST(HorseManager, NeedsDrainAndRefillTable) {
    struct Row {
        const char* what;
        HorseStates state;
        float start; // every need
        float seconds;
        float hunger, thirst, sleepiness;
    };
    // Idle loses 0.3 a second, so 10 s takes 100 to 97, and 100 is used up after about 333 s, well
    // within the 400 s row. Drinking gains 5 a second, so 4 s takes 50 to 70. While one need
    // refills the other two stand still, as the 90s in the sleeping row show.
    const Row rows[] = {
        {"idle drains all three", HorseStates::Idle, 100, 10, 97, 97, 97},
        {"walking drains like idle", HorseStates::Walking, 100, 10, 97, 97, 97},
        {"running drains like idle", HorseStates::Running, 100, 10, 97, 97, 97},
        {"a drained need stays at 0", HorseStates::Idle, 100, 400, 0, 0, 0},
        {"eating refills hunger only", HorseStates::Eating, 0, 20, 100, 0, 0},
        {"drinking refills thirst only", HorseStates::Drinking, 50, 4, 50, 70, 50},
        {"sleeping stops at 100", HorseStates::Sleeping, 90, 20, 90, 90, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Care care;
        // Within a row a need moves one way only, so the lowest of its start and end values tells
        // whether it reaches the warning level. The expected text is the beginning shared by all
        // three need warnings.
        if (std::min({row.start, row.hunger, row.thirst, row.sleepiness}) <= HorseManager::k_Low)
            care.tw.ExpectWarning("Horse is very");
        care.horse->hunger = care.horse->thirst = care.horse->sleepiness = row.start;
        care.horse->currentState = row.state;
        care.Seconds(row.seconds);
        EXPECT_NEAR(care.horse->hunger, row.hunger, 1e-3f);
        EXPECT_NEAR(care.horse->thirst, row.thirst, 1e-3f);
        EXPECT_NEAR(care.horse->sleepiness, row.sleepiness, 1e-3f);
    }
}

TEST(HorseManager, HealthDrainsOnceAFrameWhileANeedIsCritical) {
    struct Row {
        float hunger, thirst, sleepiness;
        bool drains;
        std::vector<const char*> warnings;
    };
    // Warning and draining have separate limits. Thirst of exactly 10 warns but does not drain,
    // while 9.9 does both; hunger of 0.1 only warns, while 0 also drains.
    const Row rows[] = {
        {100, 9.9f, 100, true, {"Horse is very thirsty!"}},
        {100, 10, 100, false, {"Horse is very thirsty!"}},
        {0.1f, 100, 100, false, {"Horse is very hungry!"}},
        {0, 100, 100, true, {"Horse is very hungry!"}},
        {100, 100, 0, true, {"Horse is very sleepy!"}},
        {0,
         0,
         0,
         true,
         {"Horse is very hungry!", "Horse is very thirsty!", "Horse is very sleepy!"}},
        {50, 50, 50, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.hunger) + " " + std::to_string(row.thirst) + " " +
                     std::to_string(row.sleepiness));
        Care care;
        for (const char* warning : row.warnings)
            care.tw.ExpectWarning(warning);
        care.horse->currentState = HorseStates::Eating; // keep thirst and sleepiness as set
        care.horse->hunger = row.hunger;
        care.horse->thirst = row.thirst;
        care.horse->sleepiness = row.sleepiness;
        care.tw.StepFrames(1, k_Dt);
        // The drain is 0.5 a second, so one frame costs 0.125 and leaves 99.875. The row with all
        // three needs at 0 expects the same figure: critical needs do not add up.
        EXPECT_FLOAT_EQ(care.health(), row.drains ? 100 - 0.5f * k_Dt : 100);
        for (const char* warning : row.warnings)
            EXPECT_EQ(care.tw.log().Count(warning), 1);
        EXPECT_EQ(care.tw.log().CountAtLevel(Engine::LogLevel::Warning),
                  static_cast<int>(row.warnings.size()));
        EXPECT_FLOAT_EQ(care.hungerSlider->value(), row.hunger)
            << "shows the need before the frame";
    }
}

TEST(HorseManager, HealthStaysWithinItsRange) {
    Care care;
    care.tw.ExpectWarning("Horse is very hungry!");
    care.horse->hunger = 0;
    // One frame drains 100.5 to 100.375, still above the range, so the clamp must come after the
    // drain to give exactly 100.
    care.stats->GetStat("Health")->value = 100.5f;
    care.tw.StepFrames(1, k_Dt);
    EXPECT_FLOAT_EQ(care.health(), 100) << "clamped on the first draining frame";
    // Less than one frame's drain of 0.125, so without a lower limit the first of these eight
    // frames would take health below zero.
    care.stats->GetStat("Health")->value = 0.1f;
    care.Seconds(2);
    EXPECT_EQ(care.health(), 0);
}

TEST(HorseManager, CareActionsPayExperience) {
    Care care;
    // Level 1 needs 100 points, and ten feeds end at level 2 with nothing left over, so each feed
    // pays 10.
    for (int i = 0; i < 10; ++i)
        care.horse->Feed();
    EXPECT_EQ(care.horse->currentState, HorseStates::Eating);
    EXPECT_EQ(care.xp->currentLevel, 2);
    EXPECT_EQ(care.xp->currentXP, 0);
    EXPECT_EQ(care.tw.log().Count("Level Up! New level: 2"), 1);
    care.horse->Water();
    EXPECT_EQ(care.horse->currentState, HorseStates::Drinking);
    care.horse->Rest();
    EXPECT_EQ(care.horse->currentState, HorseStates::Sleeping);
    care.horse->ChangeToIdle();
    EXPECT_EQ(care.horse->currentState, HorseStates::Idle);
}

TEST(HorseManager, AHolderWithoutHealthIsWarnedOnce) {
    Care bare(false);
    bare.tw.ExpectWarning("Horse is very hungry!");
    bare.tw.ExpectWarning("[HORSE] The horse has no Health stat to drain");
    bare.horse->hunger = 0;
    // Four frames, each with hunger at 0 and each finding no stat, must still log the missing stat
    // once.
    bare.Seconds(1);
    EXPECT_EQ(bare.tw.log().Count("[HORSE] The horse has no Health stat to drain"), 1);
}

TEST(InfiniteLevelUpSystem, ExperienceTable) {
    TestWorld tw;
    Engine::World::BuildScope scope(tw.world());
    auto& xp = Engine::CreateObject("Xp").AddComponent<InfiniteLevelUpSystem>();
    // Each value is rounded from the exact power and not from the level before. Level 5 is 100 x
    // 1.2^4 = 207.36, so 207; growing the rounded 173 of level 4 would give 207.6 and so 208.
    const std::vector<int> defaults = {100, 120, 144, 173, 207, 249, 299, 358, 430, 516};
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(xp.RequiredXP(level), defaults[static_cast<size_t>(level - 1)]) << level;

    struct Row {
        int base;
        float factor;
        std::vector<int> required;
    };
    const Row rows[] = {
        {3, 1.5f, {3, 4, 7, 10}},  // 4.5 rounds to 4 and 10.125 to 10: halves go to even
        {1, 0.5f, {1, 1, 1, 1}},   // would round to 0 and loop for ever: at least 1
        {0, 1.2f, {1, 1, 1, 1}},   // no requirement at all: still 1
        {-50, 2.0f, {1, 1, 1, 1}}, // bad data
    };
    for (const Row& row : rows) {
        xp.baseXPRequired = row.base;
        xp.xpIncreaseFactor = row.factor;
        for (size_t i = 0; i < row.required.size(); ++i)
            EXPECT_EQ(xp.RequiredXP(static_cast<int>(i) + 1), row.required[i])
                << row.base << " x " << row.factor << " at level " << i + 1;
    }
    // Level 40 would need a million times 10^39, or 10^45, which is beyond even a float's range;
    // the result stops at the largest 32-bit value instead of overflowing.
    xp.baseXPRequired = 1'000'000;
    xp.xpIncreaseFactor = 10;
    EXPECT_EQ(xp.RequiredXP(40), std::numeric_limits<std::int32_t>::max()) << "saturates";
}

TEST(InfiniteLevelUpSystem, OneLargeGainRaisesSeveralLevels) {
    TestWorld tw;
    InfiniteLevelUpSystem* xp = nullptr;
    Engine::UI::Label* text = nullptr;
    {
        Engine::World::BuildScope scope(tw.world());
        Engine::SceneObject& o = Engine::CreateObject("Xp");
        xp = &o.AddComponent<InfiniteLevelUpSystem>();
        text = &o.CreateChild("Text").AddComponent<Engine::UI::Label>();
        xp->xpText = *text;
    }
    tw.StepFrames(1);
    EXPECT_EQ(text->text, "1");
    // The first six levels cost 100 + 120 + 144 + 173 + 207 + 249 = 993, so 1000 points reach
    // level 7 with 7 left, short of the 299 needed next. Each level passed logs its own message.
    xp->AddXP(1000);
    EXPECT_EQ(xp->currentLevel, 7);
    EXPECT_EQ(xp->currentXP, 7);
    EXPECT_EQ(tw.log().Count("Level Up! New level: "), 6);
    EXPECT_TRUE(tw.log().Contains("Level Up! New level: 7"));
    EXPECT_EQ(text->text, "7");

    // With no base each level costs the minimum of 1. The 7 points still held and the 5 added make
    // 12, so level 7 becomes 19. A requirement of 0 would never use up the points and the loop
    // would not end.
    xp->baseXPRequired = 0;
    xp->xpIncreaseFactor = 0;
    xp->AddXP(5);
    EXPECT_EQ(xp->currentLevel, 19) << "degenerate data levels once per point and ends";
}

TEST(GetHorseItems, DecorationsFollowTheirKeys) {
    namespace Keys = PreferenceKeys;
    TestWorld tw;
    Keys::Saddle[4].Set(1);
    Keys::Armor[4].Set(2); // only 1 counts as on
    Keys::Mane[4].Set(0);
    Keys::CarriageSaddle[4].Set(1);
    Keys::Reins[3].Set(1); // another horse's
    std::vector<Engine::SceneObject*> pieces;
    {
        Engine::World::BuildScope scope(tw.world());
        Engine::SceneObject& model = Engine::CreateObject("Model");
        auto& items = model.AddComponent<GetHorseItems>();
        items.HorseNumber = 4;
        // The order must match the expected array below, because the pieces are compared by index.
        Engine::Ref<Engine::SceneObject>* slots[] = {&items.Saddle, &items.Armor, &items.Mane,
                                                     &items.Carriage, &items.Reins};
        for (auto* slot : slots) {
            pieces.push_back(&model.CreateChild("Piece"));
            *slot = *pieces.back(); // left active by scene data
        }
    }
    tw.StepFrames(1);
    // All five pieces start active, so each false shows one that the component switched off: Armor
    // for its 2, Mane for its 0, and Reins because horse 4 has no key of its own.
    const bool expected[] = {true, false, false, true, false};
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(pieces[i]->activeSelf(), expected[i]) << i;
}

TEST(HorseAndPlayerData, ShowsTheChosenRiderAndHorse) {
    namespace Keys = PreferenceKeys;
    struct Row {
        int rider, horse;
        const char* expected;
    };
    // A -1 leaves the choice unset, and index 0 is then shown: Zed/Pip. Rider 4 is chosen but has
    // no stored name, so the part before the slash stays empty.
    const Row rows[] = {{2, 5, "Ann/Star"}, {-1, -1, "Zed/Pip"}, {4, 0, "/Pip"}};
    for (const Row& row : rows) {
        // Each row gets its own world, so a choice stored by one row cannot reach the next, which
        // relies on unset keys.
        TestWorld tw;
        Keys::PlayerName[0].Set("Zed");
        Keys::PlayerName[2].Set("Ann");
        Keys::HorseName[0].Set("Pip");
        Keys::HorseName[5].Set("Star");
        if (row.rider >= 0)
            Keys::Characters.Set(row.rider);
        if (row.horse >= 0)
            Keys::Horses.Set(row.horse);
        Engine::UI::Label* label = nullptr;
        {
            Engine::World::BuildScope scope(tw.world());
            label = &Engine::CreateObject("Label").AddComponent<Engine::UI::Label>();
            Engine::CreateObject("Names").AddComponent<HorseAndPlayerData>().HorseAndPlayerName =
                *label;
        }
        tw.StepFrames(1);
        EXPECT_EQ(label->text, row.expected);
    }
}
