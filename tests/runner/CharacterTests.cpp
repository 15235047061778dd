/*
 * Checks the runner's character carousel: paying for models, choosing one, and turning drags into
 * a scroll position. Each test builds a CarouselRig, which puts a wallet, a character manager and
 * a carousel into one test world, then drives the carousel and steps the clock so that scrolling
 * settles before the result is read. Payments are checked through the wallet, while unlocks and
 * the current choice are also checked in the preference store.
 */
#include "data/PreferenceKeys.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "runner/Character.h"
#include "runner/CharacterScroller.h"
#include "runner/CoinManager.h"
#include "stable/CharacterManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Runner::CharacterScroller;

namespace {

struct Look {
    const char* name;
    // Zero makes the model free: the rig derives isFree from it.
    int price;
};
// The order fixes the indices used by the tests. With 120 coins, buying Ember leaves 70, too
// little for Clover at 100. The nameless model costs only 10, so its refusal cannot be blamed on
// the price.
constexpr Look k_Looks[] = {{"Comet", 0}, {"Ember", 50}, {"Clover", 100}, {"", 10}};

// A wallet, the manager with four models, and a carousel with a preview per model.
struct CarouselRig {
    Testing::TestWorld tw;
    Runner::CoinManager* wallet = nullptr;
    CharacterScroller* scroller = nullptr;

    explicit CarouselRig(int coins = 120) {
        wallet = &CreateObject("Coins").AddComponent<Runner::CoinManager>();
        wallet->initialCoins = coins;
        auto& manager = CreateObject("Characters").AddComponent<Runner::CharacterManager>();
        for (const Look& look : k_Looks)
            manager.characters.push_back(MakeTemplate("Model", [look](SceneObject& o) {
                auto& c = o.AddComponent<Runner::Character>();
                c.characterName = look.name;
                c.price = look.price;
                c.isFree = look.price == 0;
            }));
        SceneObject& page = CreateObject("Carousel");
        scroller = &page.AddComponent<CharacterScroller>();
        // Preview i must stand for character i, so both lists are filled in the order of k_Looks.
        for (size_t i = 0; i < std::size(k_Looks); ++i)
            scroller->previews.emplace_back(page.CreateChild("Preview" + std::to_string(i)));
        // The coins, characters and previews are set after AddComponent, so a frame has to pass
        // for the components to start with them in place.
        tw.StepFrames(1);
    }
    float ScaleOf(int i) const { return scroller->previews[size_t(i)]->transform().localScale().x; }
};

} // namespace

TEST(RunnerCharacters, UnlockPaysOnlyWhatTheWalletHoldsAndIsKeptUnderTheName) {
    CarouselRig rig;
    EXPECT_TRUE(rig.scroller->IsUnlocked(0)); // free, never read from the store
    EXPECT_FALSE(rig.scroller->IsUnlocked(1));

    rig.scroller->ScrollTo(1);
    // UnlockSelected acts on the selected model, so the scroll gets time to settle and the index
    // is asserted before any coins are spent.
    rig.tw.StepSeconds(0.4f);
    ASSERT_EQ(rig.scroller->SelectedIndex(), 1);
    EXPECT_TRUE(rig.scroller->UnlockSelected());
    EXPECT_EQ(rig.wallet->Coins(), 70);
    EXPECT_EQ(PreferenceKeys::RunnerCharacterUnlocked("Ember").Get(), 1);
    EXPECT_TRUE(rig.scroller->UnlockSelected()); // already owned: no second payment
    EXPECT_EQ(rig.wallet->Coins(), 70);

    rig.scroller->Next();
    rig.tw.StepSeconds(0.4f);
    EXPECT_FALSE(rig.scroller->UnlockSelected()); // 100 > 70
    EXPECT_EQ(rig.wallet->Coins(), 70);
    EXPECT_FALSE(rig.scroller->IsUnlocked(2));

    // A model without a name has nowhere to keep its unlock: refused, nothing paid.
    rig.tw.ExpectError("[RUNNER] Character 3 has no name to keep its unlock under.");
    rig.scroller->Next();
    rig.tw.StepSeconds(0.4f);
    EXPECT_FALSE(rig.scroller->UnlockSelected());
    EXPECT_EQ(rig.wallet->Coins(), 70);
}

TEST(RunnerCharacters, OnlyAnUnlockedModelIsChosenAndTheCarouselOpensOnTheChoice) {
    CarouselRig rig;
    std::vector<int> chosen;
    auto sub = CharacterScroller::ChangeCharacter.Subscribe([&](int i) { chosen.push_back(i); });
    // Clover costs 100 of the 120 coins but has not been bought, so the refusal comes from the
    // lock and not from the price.
    rig.scroller->ScrollTo(2);
    rig.tw.StepSeconds(0.4f);
    EXPECT_FALSE(rig.scroller->SelectCharacter());
    EXPECT_TRUE(chosen.empty());
    rig.scroller->Previous();
    rig.tw.StepSeconds(0.4f);
    ASSERT_TRUE(rig.scroller->UnlockSelected());
    EXPECT_TRUE(rig.scroller->SelectCharacter());
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(PreferenceKeys::MerroCurrentCharacter.Get(), 1);

    // The carousel opens on the kept choice.
    SceneObject& again = CreateObject("Carousel2");
    auto& second = again.AddComponent<CharacterScroller>();
    rig.tw.StepFrames(1);
    EXPECT_EQ(second.SelectedIndex(), 1);
}

TEST(RunnerCharacters, HorizontalDragsScrollAndTheCarouselSnapsToTheNearestModel) {
    CarouselRig rig;
    EXPECT_FLOAT_EQ(rig.ScaleOf(0), 1.5f);
    EXPECT_FLOAT_EQ(rig.ScaleOf(1), 1.0f);

    struct Case {
        float dx, dy, position;
    };
    // 0.25 px→units over a space of 3: 12 px left moves one model forward.
    const Case cases[] = {{4, 0, 0},    // under the horizontal threshold
                          {-12, 40, 0}, // mostly vertical
                          {-12, 0, 1},  {-6, 10, 1.5f}, {24, 0, 0}, // back past the first: clamped
                          {-1000, 0, 3}};
    // The cases share one carousel and each starts where the last one ended: -6 px adds 0.5 to 1,
    // and 24 px then takes 2 from 1.5, which is clamped to 0.
    for (const Case& c : cases) {
        rig.scroller->Drag(c.dx, c.dy);
        EXPECT_FLOAT_EQ(rig.scroller->ScrollPosition(), c.position) << c.dx << "," << c.dy;
    }
    // From 3, 18 px take off 18 * 0.25 / 3 = 1.5 and leave 1.5; 6 px more take off 0.5 and leave
    // 1.
    rig.scroller->Drag(18, 0); // to 1.5 then 1.4
    rig.scroller->Drag(6, 0);
    ASSERT_NEAR(rig.scroller->ScrollPosition(), 1.0f, 1e-4f);
    rig.scroller->Drag(-7.2f, 0); // 1.6: nearest is 2
    rig.scroller->EndDrag();
    // The snap takes time: after 0.1 s the position lies strictly between 1.6 and 2, and by 0.4 s
    // it rests on 2.
    rig.tw.StepSeconds(0.1f);
    EXPECT_GT(rig.scroller->ScrollPosition(), 1.6f);
    EXPECT_LT(rig.scroller->ScrollPosition(), 2.0f);
    rig.tw.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(rig.scroller->ScrollPosition(), 2.0f);
    EXPECT_FLOAT_EQ(rig.ScaleOf(2), 1.5f);
    // The selected preview comes forward to z -2, and its right neighbour sits one space away at
    // (3 - 2) * 3 = 3.
    EXPECT_FLOAT_EQ(rig.scroller->previews[2]->transform().localPosition().z, -2.0f);
    EXPECT_FLOAT_EQ(rig.scroller->previews[3]->transform().localPosition().x, 3.0f);
}
