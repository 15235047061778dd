/*
 * Checks named float variables that are shared by name and saved in the preferences, and the horse
 * stats that can take their value from one. Register gives a name its initial value, Get hands out
 * the instance for it, and SetValue both changes and stores the value. A HorseStats entry with a
 * variable as its source picks up that variable's value when the component is created.
 */
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "packages/riding/FloatVariable.h"
#include "packages/riding/HorseStats.h"
#include "tests/support/TestWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using Engine::Testing::TestWorld;
using Riding::FloatVariable;

TEST(FloatVariable, OneSharedValueThatSurvivesARestart) {
    FloatVariable::Register("RidingTests.Speed", 1.0f);
    TestWorld tw;
    FloatVariable* a = FloatVariable::Get("RidingTests.Speed");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, FloatVariable::Get("RidingTests.Speed")) << "every holder sees one instance";
    EXPECT_EQ(a->value(), 1.0f) << "starts at its initial value";

    a->SetValue(1.2f);
    EXPECT_EQ(Engine::Prefs().GetFloat("Riding.RidingTests.Speed"), 1.2f);
    tw.StepFrames(1);
    tw.Restart();
    // Looked up again after the restart instead of read through a. The comparison is exact, so
    // storing must not round the float.
    EXPECT_EQ(FloatVariable::Get("RidingTests.Speed")->value(), 1.2f);
}

TEST(FloatVariable, RefusesValuesThatAreNotFinite) {
    FloatVariable::Register("RidingTests.Stamina", 100.0f);
    TestWorld tw;
    tw.ExpectError("[RIDING] Refused a value that is not finite for RidingTests.Stamina");
    FloatVariable* v = FloatVariable::Get("RidingTests.Stamina");
    v->SetValue(std::numeric_limits<float>::quiet_NaN());
    v->SetValue(std::numeric_limits<float>::infinity());
    EXPECT_EQ(v->value(), 100.0f);
    // No key at all: neither the refused values nor the initial one were written.
    EXPECT_FALSE(Engine::Prefs().HasKey(v->storageKey()));
    EXPECT_EQ(tw.log().Count("[RIDING] Refused a value that is not finite"), 2);
}

TEST(FloatVariable, UnknownNameReadsNull) {
    TestWorld tw;
    tw.ExpectError("[ASSET] Unknown data asset: RidingTests.Nothing");
    EXPECT_EQ(FloatVariable::Get("RidingTests.Nothing"), nullptr);
    EXPECT_TRUE(tw.log().Contains("[ASSET] Unknown data asset"));
}

TEST(HorseStats, NamedStatsTakeTheirSourceWhenCreated) {
    FloatVariable::Register("RidingTests.Health", 100.0f);
    TestWorld tw;
    FloatVariable* health = FloatVariable::Get("RidingTests.Health");
    health->SetValue(100.3f);
    Riding::HorseStats* built = nullptr;
    {
        Engine::World::BuildScope scope(tw.world());
        built = &Engine::CreateObject("Horse").AddComponent<Riding::HorseStats>();
        // Filled in after AddComponent but before the scope closes, so the sources are in place
        // when the component comes to life. Health is written as 0 and must read 100.3 afterwards;
        // Strength has no source and keeps its 4.
        built->stats = {{"Health", 0, health}, {"Strength", 4}};
    }
    Riding::HorseStats& stats = *built;
    ASSERT_NE(stats.GetStat("Health"), nullptr);
    EXPECT_EQ(stats.GetStat("Health")->value, 100.3f);
    EXPECT_EQ(stats.GetValue("Strength"), 4.0f);
    EXPECT_EQ(stats.GetStat("Luck"), nullptr);
    // The second argument is what a missing stat reads as.
    EXPECT_EQ(stats.GetValue("Luck", -1), -1.0f);
}
