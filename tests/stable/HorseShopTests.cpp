/*
 * Drives the horse shop through its player operations: browsing, upgrading, unlocking, decorating
 * and naming. The StableScene base builds the scene and gives access to the wallet, pages, labels
 * and stage horses; a test sets the balance, presses an operation and then checks keys, coins and
 * the page shown. Start comes before any press, and changes to the shop's content or expected
 * warnings come before Start. Purchases apply to the browsed horse, which is horse 0 until a test
 * browses on. Restart shows what outlives a session.
 */
#include "StableFixture.h"

#include "data/PreferenceKeys.h"

#include <cstdint>

using namespace StableTests;
namespace Keys = PreferenceKeys;

namespace {

class HorseShop : public ::testing::Test, public StableScene {};

} // namespace

TEST_F(HorseShop, FirstOpenWritesTheStartingPricesOnceAndSetsTheRidingValues) {
    Start();
    EXPECT_EQ(Keys::LockedPlayer[0].Get(), 1);
    EXPECT_EQ(Keys::FirstOpen.Get(), 1);
    // Unlock prices rise by 10000 per index, so horse 0 costs nothing and horse 11 costs 110000.
    // Despite the key's name, a LockedPlayer value of 1 means the horse is unlocked.
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Keys::UnlockPrice[n].Get(), n * 10000);
        EXPECT_EQ(Keys::StrengthPrice[n].Get(), 280);
        EXPECT_EQ(Keys::SpeedPrice[n].Get(), 210);
        EXPECT_EQ(Keys::StaminaPrice[n].Get(), 270);
        EXPECT_EQ(Keys::HealthPrice[n].Get(), 300);
        EXPECT_EQ(Keys::AttackPrice[n].Get(), 250);
        EXPECT_EQ(Keys::LockedPlayer[n].Get(), n == 0 ? 1 : 0);
        const HorseVariables v = VariablesOf(n);
        EXPECT_EQ(v.speed->value(), 1.0f);
        EXPECT_EQ(v.speedAnim->value(), 1.0f);
        EXPECT_EQ(v.stamina->value(), 100.0f);
        EXPECT_EQ(v.health->value(), 100.0f);
    }
    EXPECT_EQ(Keys::SpeedVar.Get(), 1.0f);
    EXPECT_EQ(Keys::HealthVar.Get(), 100.0f);
    EXPECT_EQ(ShopLabel("HorseName").text, "") << "the stored name replaces the default one";
    EXPECT_EQ(ShopLabel("SpeedPrice").text, "210");
    EXPECT_TRUE(StageHorse(0).activeSelf());
    EXPECT_EQ(ActiveStageHorses(), 1);

    // A later start leaves what the first one wrote, and the riding values, alone.
    Keys::SpeedPrice[4].Set(999);
    VariablesOf(4).speed->SetValue(5);
    // Neither 999 nor 5 is a starting value, so a second run of the first-open setup would
    // overwrite them and show up here.
    Restart();
    EXPECT_EQ(Keys::SpeedPrice[4].Get(), 999);
    EXPECT_EQ(VariablesOf(4).speed->value(), 5.0f) << "riding values survive a restart";
}

// One row per ability: its bound operation, keys, starting price and price label.
struct LadderCase {
    const char* name;
    // A pointer to a member function, called on the current shop with the .* operator, so one test
    // body serves all five abilities.
    void (PlayerUpgrades::*press)();
    // The keys are held by reference, not copied, so they must outlive the registered cases; the
    // ones passed below are namespace-level objects.
    const Keys::IndexedPreferenceKey<std::int32_t>& level;
    const Keys::IndexedPreferenceKey<std::int32_t>& price;
    std::int32_t start;
    const char* label; // none for Attack
};

// GoogleTest finds this overload through the argument's type and prints the ability's name instead
// of the raw bytes of the struct.
void PrintTo(const LadderCase& c, std::ostream* os) {
    *os << c.name;
}

class PriceLadder : public ::testing::TestWithParam<LadderCase>, public StableScene {};

TEST_P(PriceLadder, ElevenPurchasesDoubleThePriceAndThenTheAbilityIsFull) {
    const LadderCase& c = GetParam();
    Start();
    std::int64_t spent = 0;
    // The k-th purchase costs start x 2^(k-1). For Strength that is 280, 560, 1120 and so on up to
    // 286720 for the eleventh.
    for (int k = 1; k <= 11; ++k) {
        const std::int32_t price = c.price[0].Get();
        EXPECT_EQ(price, c.start << (k - 1));
        SetCoins(price); // exactly enough
        (Shop().*c.press)();
        EXPECT_EQ(wallet().GetCurrency(), 0);
        spent += price;
    }
    EXPECT_EQ(c.level[0].Get(), 11);
    // The eleven prices add up to start x (1 + 2 + ... + 1024) = start x 2047, which is 573160
    // coins for Strength.
    EXPECT_EQ(spent, std::int64_t{c.start} * 2047);
    // The last purchase doubles the stored price too, although the label then reads FULL and the
    // ability can no longer be bought.
    EXPECT_EQ(c.price[0].Get(), c.start * 2048);
    if (c.label) {
        EXPECT_EQ(ShopLabel(c.label).text, "FULL");
    }

    // Full comes before the balance: with no coins at all the player is told it is full.
    (Shop().*c.press)();
    EXPECT_EQ(currentPage(), full.get());
    // A million is more than the highest stored next price, 614400 for Health, so here only the
    // full level can be refusing the press.
    SetCoins(1'000'000);
    (Shop().*c.press)();
    EXPECT_EQ(wallet().GetCurrency(), 1'000'000);
    EXPECT_EQ(c.level[0].Get(), 11);
}

// The closing lambda names each case after its ability, so a failure is reported under Speed or
// Attack and not under a number.
INSTANTIATE_TEST_SUITE_P(
    Abilities, PriceLadder,
    ::testing::Values(LadderCase{"Strength", &PlayerUpgrades::StrengthUpgrade, Keys::Strength,
                                 Keys::StrengthPrice, 280, "StrengthPrice"},
                      LadderCase{"Speed", &PlayerUpgrades::SpeedUpgrade, Keys::Speed,
                                 Keys::SpeedPrice, 210, "SpeedPrice"},
                      LadderCase{"Stamina", &PlayerUpgrades::StaminaUpgrade, Keys::Stamina,
                                 Keys::StaminaPrice, 270, "StaminaPrice"},
                      LadderCase{"Health", &PlayerUpgrades::HealthUpgrade, Keys::Health,
                                 Keys::HealthPrice, 300, "HealthPrice"},
                      LadderCase{"Attack", &PlayerUpgrades::AttackUpgrade, Keys::Attack,
                                 Keys::AttackPrice, 250, nullptr}),
    [](const ::testing::TestParamInfo<LadderCase>& info) { return std::string(info.param.name); });

TEST_F(HorseShop, TooFewCoinsForAnUpgradeChangesNothingAndDoesNotWriteTheSaveFile) {
    Start();
    Shop().NextPlayer(); // horse 1
    // One coin short of the starting speed price of 210.
    SetCoins(209);
    // Taken after the coins are set, so that the comparison at the end covers the refused press
    // alone.
    const auto saveBefore = saveFile();
    const float sharedBefore = Keys::SpeedVar.Get();
    Shop().SpeedUpgrade();
    EXPECT_EQ(currentPage(), notEnough.get());
    EXPECT_EQ(wallet().GetCurrency(), 209);
    EXPECT_EQ(Keys::Speed[1].Get(), 0);
    EXPECT_EQ(Keys::SpeedPrice[1].Get(), 210);
    EXPECT_EQ(Keys::SpeedVar.Get(), sharedBefore);
    EXPECT_EQ(saveFile(), saveBefore);
}

TEST_F(HorseShop, UpgradesRaiseTheSharedValuesAndReachTheBrowsedHorsesVariables) {
    Start();
    for (int n = 0; n < 3; ++n)
        Shop().NextPlayer();
    ASSERT_EQ(Shop().browsedIndex(), 3);
    // Pays for exactly two presses, since the second costs twice the first. The wallet is then
    // empty, which the refused press further down relies on.
    SetCoins(210 + 420);
    Shop().SpeedUpgrade();
    Shop().SpeedUpgrade();
    // Added in two steps of 0.1, as two presses do. The checks compare floats exactly, and 1.0f +
    // 0.2f could round to a different last bit.
    const float twice = 1.0f + 0.1f + 0.1f;
    EXPECT_EQ(Keys::SpeedVar.Get(), twice);
    EXPECT_EQ(Keys::SpeedVarAnim.Get(), twice);
    EXPECT_EQ(VariablesOf(3).speed->value(), twice);
    EXPECT_EQ(VariablesOf(3).speedAnim->value(), twice);
    EXPECT_EQ(VariablesOf(5).speed->value(), 1.0f) << "other horses wait for their own press";

    // A refused press still hands the browsed horse the shared values.
    Shop().NextPlayer();
    Shop().NextPlayer();
    Shop().SpeedUpgrade();
    EXPECT_EQ(currentPage(), notEnough.get());
    // The speed value is shared by all horses, so horse 5 receives both raises bought while horse
    // 3 was browsed, without a purchase of its own.
    EXPECT_EQ(VariablesOf(5).speed->value(), twice);

    // Stamina reaches the riding package as health does.
    SetCoins(270 + 300);
    Shop().StaminaUpgrade();
    Shop().HealthUpgrade();
    EXPECT_EQ(VariablesOf(5).stamina->value(), 100.0f + 0.1f);
    EXPECT_EQ(VariablesOf(5).health->value(), 100.0f + 0.1f);
    // Horse 3 was not browsed during these two presses, so its variables keep the old value.
    EXPECT_EQ(VariablesOf(3).stamina->value(), 100.0f);
}

TEST_F(HorseShop, UnlockingChargesThePriceAndOpensTheNamingPage) {
    Start();
    Shop().NextPlayer();
    EXPECT_FALSE(Find("PlayButton")->activeSelf());
    EXPECT_TRUE(Find("UnlockButton")->activeSelf());
    EXPECT_EQ(ShopLabel("UnlockPrice").text, "10000");

    // One coin under the price is refused and leaves the horse locked; exactly the price is enough
    // and leaves nothing.
    SetCoins(9999);
    Shop().UnlockPlayer();
    EXPECT_EQ(currentPage(), notEnough.get());
    EXPECT_EQ(Keys::LockedPlayer[1].Get(), 0);

    SetCoins(10000);
    Shop().UnlockPlayer();
    EXPECT_EQ(Keys::LockedPlayer[1].Get(), 1);
    EXPECT_EQ(wallet().GetCurrency(), 0);
    EXPECT_EQ(currentPage(), naming.get());
    EXPECT_TRUE(Find("PlayButton")->activeSelf());
    EXPECT_FALSE(Find("UnlockButton")->activeSelf());
    EXPECT_FALSE(Find("UnlockPrice")->activeSelf());

    // Choosing a horse stores the browsed index as the one to ride.
    Shop().SelectPlayerToPlay();
    EXPECT_EQ(Keys::Horses.Get(), 1);
}

TEST_F(HorseShop, BrowsingWrapsWithExactlyOneStageHorse) {
    Start();
    Shop().PreviousPlayer();
    EXPECT_EQ(Shop().browsedIndex(), 11);
    EXPECT_TRUE(StageHorse(11).activeSelf());
    EXPECT_EQ(ShopLabel("UnlockPrice").text, "110000");
    EXPECT_TRUE(Find("UnlockButton")->activeSelf());
    EXPECT_FALSE(Find("PlayButton")->activeSelf());
    EXPECT_EQ(ActiveStageHorses(), 1);

    Shop().NextPlayer();
    EXPECT_EQ(Shop().browsedIndex(), 0);
    // Every three presses go back one and forward two, a net step of one. The walk wraps both ways
    // at once, 0 to 11 and back to 0, and ends at horse 10 after 30 presses.
    for (int step = 0; step < 30; ++step) {
        (step % 3 == 0) ? Shop().PreviousPlayer() : Shop().NextPlayer();
        ASSERT_EQ(ActiveStageHorses(), 1);
        ASSERT_TRUE(StageHorse(Shop().browsedIndex()).activeSelf());
    }
}

// Balance, whether the decoration's key says it is on, and what follows a press of AddSaddle.
struct DecorationCase {
    std::int32_t balance;
    bool onBefore;
    bool onAfter;
    std::int32_t keyAfter;
    std::int32_t balanceAfter;
    bool refused;
};

TEST_F(HorseShop, DecorationsNeedFiveHundredCoinsToPutOnOrTakeOffAndFollowTheirKeys) {
    // The balance is tested before the direction of the press, so 499 coins cannot even take a
    // saddle off, although with 500 that costs nothing.
    const DecorationCase cases[] = {
        {499, false, false, 0, 499, true},
        {499, true, true, 1, 499, true},
        {500, true, false, 0, 500, false}, // taking it off is free
        {500, false, true, 1, 0, false},
    };
    Start();
    for (const DecorationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << (c.onBefore ? " on" : " off"));
        // The cases share one scene, so a refusal page left by the case before must be replaced,
        // or the last check would read it as this case's result.
        menu->ShowPlayerSelection();
        Keys::Saddle[0].Set(c.onBefore ? 1 : 0);
        Shop().NextPlayer();
        Shop().PreviousPlayer(); // shows horse 0 again, its stage set from the keys
        // The model is the first child of the horse, and the saddle is the model's child 6.
        Engine::SceneObject& saddle =
            Find("Horse0")->transform().GetChild(0).GetChild(6).sceneObject();
        // Makes sure the stage already follows the key, so the change seen after the press comes
        // from the press.
        ASSERT_EQ(saddle.activeSelf(), c.onBefore);
        SetCoins(c.balance);
        Shop().AddSaddle();
        EXPECT_EQ(saddle.activeSelf(), c.onAfter);
        EXPECT_EQ(Keys::Saddle[0].Get(), c.keyAfter);
        EXPECT_EQ(wallet().GetCurrency(), c.balanceAfter);
        EXPECT_EQ(currentPage() == notEnough.get(), c.refused);
    }
}

TEST_F(HorseShop, ABoughtDecorationStillShowsAfterARestartAndIsNotSoldAgain) {
    Start();
    SetCoins(500);
    Shop().AddMane();
    EXPECT_EQ(Keys::Mane[0].Get(), 1);
    Restart();
    // Fetched after the restart, so this is the mane of the rebuilt scene; it is child 2 of the
    // model.
    Engine::SceneObject& mane = Find("Horse0")->transform().GetChild(0).GetChild(2).sceneObject();
    EXPECT_TRUE(mane.activeSelf()) << "the stage shows what the keys say";
    SetCoins(500);
    Shop().AddMane();
    EXPECT_FALSE(mane.activeSelf());
    EXPECT_EQ(wallet().GetCurrency(), 500) << "the press took it off instead of charging again";
}

// Balance and typed text, and the stored name, the page shown and the balance that follow.
struct NamingCase {
    std::int32_t balance;
    std::string typed;
    std::string stored;
    bool refused;
    std::int32_t balanceAfter;
};

TEST_F(HorseShop, NamingCostsAHundredCoinsAndAnEmptyNameIsFree) {
    // A name costs 100 coins, so 99 is refused and nothing is stored. An empty text stores the
    // default name and keeps all 100 coins.
    const NamingCase cases[] = {
        {99, "Bob", "", true, 99},
        {100, "", "NameYourHorse", false, 100},
        {100, " Bob ", " Bob ", false, 0}, // stored as typed, untrimmed
    };
    Start();
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears the name stored by the case before, so that each result can only come from this
        // press.
        Keys::HorseName[0].Set("");
        menu->ShowNamingPage();
        SetCoins(c.balance);
        Shop().NameField->SetText(c.typed);
        Shop().EnterHorseNameOK();
        EXPECT_EQ(Keys::HorseName[0].Get(), c.stored);
        EXPECT_EQ(currentPage(), c.refused ? notEnough.get() : shopPage.get());
        EXPECT_EQ(wallet().GetCurrency(), c.balanceAfter);
        if (!c.refused) {
            EXPECT_EQ(ShopLabel("HorseName").text, c.stored);
            EXPECT_EQ(coinLabel->text, std::to_string(c.balanceAfter))
                << "the shown page's coins are refreshed after the debit";
        }
    }
}

TEST_F(HorseShop, ATypedNameWithANewlineAndQuotesSurvivesARestartAsPlainText) {
    // Mixes quotes, markup tags and a line break, all of which must come back from storage
    // character for character.
    const std::string name = "Star \"<b>Bolt</b>\"\nthe 'second'";
    Start();
    SetCoins(100);
    Shop().NameField->SetText(name);
    Shop().EnterHorseNameOK();
    Restart();
    EXPECT_EQ(Keys::HorseName[0].Get(), name);
    EXPECT_EQ(ShopLabel("HorseName").text, name);
    EXPECT_FALSE(ShopLabel("HorseName").richText) << "a typed name is never read as markup";
}

TEST_F(HorseShop, ThinContentIsLoggedAndNeverCrashes) {
    tw.ExpectWarning("[STABLE] Horse 0 has no Armor");
    tw.ExpectWarning(
        "[STABLE] Horse 0 has no decoration object for: CarriageSaddle, Saddle, Armor");
    tw.ExpectWarning(
        "[STABLE] Horse 2 has no decoration object for: CarriageSaddle, Saddle, Armor");
    tw.ExpectWarning(
        "[STABLE] The horse shop holds 3 horses; riding values were set for those only");
    // Set before Start, which builds the scene from them. Five children are indexes 0 to 4, so the
    // mane at 2 exists while the saddle at 6 does not.
    shop.horses = 3;
    shop.modelChildren = 5; // Mane and Reins exist; CarriageSaddle, Saddle and Armor do not
    Start();
    EXPECT_TRUE(tw.log().Contains("[STABLE] The horse shop holds 3 horses"));
    EXPECT_EQ(Keys::UnlockPrice[11].Get(), 110000) << "prices are written for all twelve";
    EXPECT_EQ(VariablesOf(2).speed->value(), 1.0f);
    EXPECT_TRUE(tw.log().Contains("[STABLE] Horse 0 has no decoration object for: "
                                  "CarriageSaddle, Saddle, Armor"));

    SetCoins(499);
    Shop().AddArmor();
    EXPECT_EQ(currentPage(), notEnough.get()) << "the balance test still comes first";
    SetCoins(500);
    // Leaves the refusal page first, so the page check below can show that a press for missing
    // armor opens no page.
    menu->ShowPlayerSelection();
    // The coins suffice this time, but there is no object to show: the press logs a warning,
    // charges nothing and leaves the key at 0.
    Shop().AddArmor();
    EXPECT_EQ(wallet().GetCurrency(), 500);
    EXPECT_EQ(Keys::Armor[0].Get(), 0);
    EXPECT_EQ(currentPage(), shopPage.get());
    Shop().AddReins();
    EXPECT_EQ(Keys::Reins[0].Get(), 1) << "the decorations that exist still work";

    // With three horses, going back from 0 must land on 2 and not on 11.
    Shop().PreviousPlayer();
    EXPECT_EQ(Shop().browsedIndex(), 2) << "browsing wraps at the list's own length";
}

TEST_F(HorseShop, AnEmptyHorseListMakesEveryOperationANoOp) {
    tw.ExpectWarning("[STABLE] The horse shop has no horses");
    tw.ExpectWarning(
        "[STABLE] The horse shop holds 0 horses; riding values were set for those only");
    shop.horses = 0;
    Start();
    // Enough for any of the presses below, so the unchanged balance shows that the empty list
    // stopped them and not a lack of coins.
    SetCoins(1'000'000);
    Shop().NextPlayer();
    Shop().SpeedUpgrade();
    Shop().UnlockPlayer();
    Shop().AddSaddle();
    Shop().EnterHorseNameOK();
    EXPECT_EQ(wallet().GetCurrency(), 1'000'000);
    EXPECT_TRUE(tw.log().Contains("[STABLE] The horse shop has no horses"));
}
