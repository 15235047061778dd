/*
 * Checks the prize wheel, the window for a player without spins, the weighted chooser and the
 * daily free spin. WheelTest opens the wheel page, scripts the winning piece with Win and steps
 * past the one-second spin; the prize is paid when the wheel stops, and the claim on the reward
 * page only leads back. The daily spin is decided during the first frame, so those tests set the
 * clock and the stored time of the last grant before they call Build.
 */
#include "MenuFixture.h"

#include "data/PreferenceKeys.h"
#include "engine/platform/Errors.h"
#include "rewards/WeightedChanceChooser.h"

#include <optional>

using namespace RewardsTest;

namespace {

class WheelTest : public MenuFixture {
protected:
    void SetUp() override {
        // demo is null until the build, so the listeners can be attached only afterwards.
        Build();
        demo->OnSpinStart.AddListener([this] { ++spinStarts; });
        demo->OnSpinEnd.AddListener([this] { ++spinEnds; });
        menu->OpenSpinWheelPage();
    }
    // Replaces the chooser with one that ignores the chances and returns position, an index into
    // the wheel's pieces. It has to be set before the spin button is clicked.
    void Win(int position) {
        wheel->SetChooser([position](const std::vector<float>&) { return position; });
    }
    std::string Remaining() const { return demo->remainingSpinsText->text; }

    int spinStarts = 0;
    int spinEnds = 0;
};

TEST_F(WheelTest, SpinPaysThePrizeBeforeTheClaimAndTheClaimGoesBack) {
    // The text written at the start has two spaces before the number and the one written by a spin
    // press has one, so the exact string also tells which of them set the label last.
    EXPECT_EQ(Remaining(), "SPINS:  0");
    wallet->AddSpinCurrency(1);
    Win(1);

    ASSERT_TRUE(Click(demo->uiSpinButton));
    // The spin is charged at the press, not when the wheel stops.
    EXPECT_EQ(wallet->GetSpin(), 0);
    EXPECT_EQ(Remaining(), "SPINS: 1"); // the count from before the spin
    EXPECT_FALSE(demo->uiSpinButton->interactable);
    EXPECT_EQ(Caption(demo->uiSpinButton), "Spinning");
    EXPECT_EQ(spinStarts, 1);
    EXPECT_FALSE(Click(demo->uiSpinButton)); // no second spin while turning

    // The spin lasts 1.0 second, so it has ended here.
    test.StepSeconds(1.2f);
    EXPECT_EQ(spinEnds, 1);
    // Already paid, although the claim button has not been pressed.
    EXPECT_EQ(wallet->GetCurrency(), 250);
    EXPECT_TRUE(demo->uiSpinButton->interactable);
    EXPECT_EQ(Caption(demo->uiSpinButton), "Spin");
    EXPECT_EQ(Current(), rewardPage);
    EXPECT_EQ(rewardPage->titleText->text, "Reward");
    EXPECT_EQ(rewardPage->rewardText->text, "You have got 250Coins ");
    EXPECT_EQ(Caption(rewardPage->calimRewardButton), "Calim Reward");
    EXPECT_EQ(rewardPage->rewardImage->sprite, "coins_l");
    EXPECT_TRUE(rewardPage->rewardImage->sceneObject().activeSelf());
    // Every page shows the balance after the prize.
    EXPECT_EQ(rewardPage->currencyText->text, "250");
    EXPECT_EQ(wheelPage->currencyText->text, "250");
    EXPECT_EQ(wheelPage->spinsText->text, "0");
    EXPECT_TRUE(test.log().Contains(" <b>Index:</b> 1           <b>Label:</b> Big\n"
                                    " <b>Amount:</b> 250      <b>Chance:</b> 12.5%"));

    ASSERT_TRUE(Click(rewardPage->calimRewardButton));
    EXPECT_EQ(Current(), wheelPage);
    // The claim was for that prize only: shown again, the button does nothing.
    menu->OpenRewardPage();
    // The button is still interactable, so the click itself succeeds; that the page stays the same
    // shows that no action is attached any more.
    EXPECT_TRUE(Click(rewardPage->calimRewardButton));
    EXPECT_EQ(Current(), rewardPage);
    EXPECT_EQ(wallet->GetCurrency(), 250);
}

TEST_F(WheelTest, AZeroPieceStillOpensTheRewardPageWithoutAPicture) {
    wallet->AddSpinCurrency(2);
    Win(2);
    ASSERT_TRUE(Click(demo->uiSpinButton));
    test.StepSeconds(1.2f);
    EXPECT_EQ(rewardPage->rewardText->text, "You have got 0Coins ");
    EXPECT_FALSE(rewardPage->rewardImage->sceneObject().activeSelf());
    EXPECT_EQ(wallet->GetCurrency(), 0);
    // A piece that pays 0 still costs its spin: 2 - 1 = 1.
    EXPECT_EQ(wallet->GetSpin(), 1);
}

TEST_F(WheelTest, NoSpinsOpensTheWindowAndEachUseRunsOnlyItsOwnAction) {
    // No spin was added, so this press opens the window instead of turning the wheel.
    ASSERT_TRUE(Click(demo->uiSpinButton));
    EXPECT_EQ(Remaining(), "SPINS: 0");
    EXPECT_EQ(Current(), window);
    EXPECT_EQ(window->TitleText->text, "0 Spins Left");
    EXPECT_EQ(window->BodyText->text, "You do not have any spin left shop and spin the wheel");
    EXPECT_EQ(window->AcceptButtonText->text, "SHOP");
    EXPECT_EQ(window->DeclineButtonText->text, "BACK");
    EXPECT_EQ(spinStarts, 0);

    ASSERT_TRUE(Click(window->DeclineButton));
    EXPECT_EQ(Current(), wheelPage);

    // Left by the back key, the window keeps that use's listeners; the next use clears them.
    ASSERT_TRUE(Click(demo->uiSpinButton));
    menu->Back();
    ASSERT_TRUE(Click(demo->uiSpinButton));
    // Measured with the window already open. Exactly one more page afterwards shows that the shop
    // was opened once, with no leftover action from the earlier uses.
    const size_t depth = menu->pageStack().size();
    ASSERT_TRUE(Click(window->AcceptButton));
    EXPECT_EQ(Current(), shop);
    EXPECT_EQ(menu->pageStack().size(), depth + 1);
    EXPECT_EQ(window->AcceptButton->onClick.listenerCount(), 0);
}

TEST_F(WheelTest, TheGamesChooserPicksByChance) {
    // The scripted chooser of the other cases replaces this one; here the wheel keeps it.
    int wins[3] = {};
    auto choose = WeightedChanceChooser();
    // The weights give 4000 * 0.5 = 2000, 4000 * 0.125 = 500 and 4000 * 0.375 = 1500 expected
    // wins. The tolerances are more than four standard deviations (about 32, 21 and 31), so chance
    // alone hardly ever fails the test.
    for (int i = 0; i < 4000; ++i)
        ++wins[choose({50.0f, 12.5f, 37.5f})];
    EXPECT_NEAR(wins[0], 2000, 150);
    EXPECT_NEAR(wins[1], 500, 100);
    EXPECT_NEAR(wins[2], 1500, 150);
    // A weight of zero can never win, which leaves index 2. When all weights are zero there is
    // nothing to pick, and the chooser throws.
    EXPECT_EQ(choose({0.0f, 0.0f, 5.0f}), 2);
    EXPECT_THROW(choose({0.0f, 0.0f}), Engine::InvalidArgumentError);
}

// The daily free spin against the injected clock.
struct DailySpinCase {
    const char* name;
    std::optional<std::int64_t> last; // stored before the start; none: a fresh install
    std::int64_t now;
    bool granted;
};
void PrintTo(const DailySpinCase& c, std::ostream* os) {
    *os << c.name;
}

// Derives from MenuFixture directly because WheelTest's SetUp would build the menu before the case
// could set the clock.
class DailySpinTest : public MenuFixture, public ::testing::WithParamInterface<DailySpinCase> {};

constexpr std::int64_t k_Now = Engine::Testing::TestWorld::k_Now;
// Stored in the int key, a time past 2038-01-19 03:14:07 UTC has its top bit set.
constexpr std::int64_t k_After2038 = (std::int64_t(1) << 31) + 5;

TEST_P(DailySpinTest, GrantsOneSpinADayFromTheLastGrant) {
    const DailySpinCase& c = GetParam();
    test.SetUtcNow(c.now);
    if (c.last)
        PreferenceKeys::LastRewardTime.Set(*c.last);
    withRewardManager = true;
    Build();

    EXPECT_EQ(wallet->GetSpin(), c.granted ? 1 : 0);
    // A grant stores the current time. A refusal leaves the stored time alone, so the wait is not
    // prolonged by starting the game in between.
    EXPECT_EQ(PreferenceKeys::LastRewardTime.Get(), c.granted ? c.now : c.last.value_or(0));
    // The cast gives both branches a common type; the two page pointers have none of their own.
    EXPECT_EQ(Current(), c.granted ? static_cast<Engine::Component*>(rewardPage) : window);
    if (c.granted) {
        EXPECT_EQ(rewardPage->rewardText->text, "You have Got 1 Spin!");
    }
}

// A day is 86400 seconds: 86399 is refused and 86400 granted. A last grant 1000 seconds ahead
// gives a negative wait and is refused. If the time past 2038 were read back as negative, the case
// 60 seconds later would look like decades and be granted.
INSTANTIATE_TEST_SUITE_P(
    Clock, DailySpinTest,
    ::testing::Values(DailySpinCase{"FreshInstall", std::nullopt, k_Now, true},
                      DailySpinCase{"OneSecondShort", k_Now - 86399, k_Now, false},
                      DailySpinCase{"ADayExactly", k_Now - 86400, k_Now, true},
                      DailySpinCase{"LastInTheFuture", k_Now + 1000, k_Now, false},
                      DailySpinCase{"ADayAfter2038", k_After2038, k_After2038 + 86400, true},
                      DailySpinCase{"AMinuteAfter2038", k_After2038, k_After2038 + 60, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFixture, FreshInstallShowsTitleOfferThenTheSpin) {
    // Has to be set before Build, which adds the reward manager only if this is true.
    withRewardManager = true;
    Build();
    // From the bottom up: the title, the coin offer and, on top of it, the reward page for the
    // free spin.
    ASSERT_EQ(menu->pageStack().size(), 3u);
    EXPECT_EQ(menu->pageStack()[0].component(), title);
    EXPECT_EQ(menu->pageStack()[1].component(), window);
    EXPECT_EQ(Current(), rewardPage);
    EXPECT_EQ(window->TitleText->text, Menu::k_OfferTitle);
    EXPECT_EQ(wallet->GetSpin(), 1);
    EXPECT_EQ(demo->remainingSpinsText->text, "SPINS:  1"); // the wheel starts after the grant

    // Claiming goes back to the coin offer beneath, which still waits for its answer.
    ASSERT_TRUE(Click(rewardPage->calimRewardButton));
    EXPECT_EQ(Current(), window);
    EXPECT_EQ(menu->pageStack().size(), 2u);
    EXPECT_EQ(wallet->GetSpin(), 1);
}

} // namespace
