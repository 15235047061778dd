/*
 * Tests the rider page inside the shared stable scene, and separately the manager that stores the
 * current character index. RiderPage only sets the scene's options; each of its tests calls
 * Start() to build the scene, drives the page by its public actions, and reads the results from
 * preference keys, labels, the balance and the menu's current page. The manager's test registers a
 * scene of its own and loads it twice to produce a duplicate.
 */
#include "StableFixture.h"

#include "data/PreferenceKeys.h"
#include "engine/scene/Template.h"
#include "stable/CharacterManager.h"

using namespace StableTests;
namespace Keys = PreferenceKeys;

namespace {

class RiderPage : public ::testing::Test, public StableScene {
protected:
    // These options are read when the scene is built, so setting them here, after the base class
    // has registered its builder, is early enough. A negative horse count leaves the shop out.
    RiderPage() {
        shop.horses = -1;
        withRiders = true;
    }
    CharacterSelection& Riders() { return *riders; }
    Engine::UI::Label& Label(const std::string& name) {
        return *Find(name)->GetComponent<Engine::UI::Label>();
    }
};

} // namespace

TEST_F(RiderPage, FirstOpenWritesTheSixPricesOnce) {
    Start();
    // Prices rise by 10000 per position, from 0 for the first rider to 50000 for the sixth.
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(Keys::LockedCharacterPrice[r].Get(), r * 10000);
    EXPECT_EQ(Keys::LockedCharacter[0].Get(), 1);
    EXPECT_EQ(Keys::FirstOpenChar.Get(), 1);
    EXPECT_EQ(Label("CharName").text, "Title0");
    EXPECT_TRUE(Find("RiderPlayButton")->activeSelf());

    // Any value other than 30000 would do: if the restart ran the first-open step again, it would
    // put 30000 back.
    Keys::LockedCharacterPrice[3].Set(5);
    Restart();
    EXPECT_EQ(Keys::LockedCharacterPrice[3].Get(), 5);
}

TEST_F(RiderPage, UnlockingNeedsThePriceAndOpensTheRiderNamingPage) {
    Start();
    Riders().NextCharacter();
    EXPECT_EQ(Label("RiderUnlockPrice").text, "10000");
    EXPECT_FALSE(Find("RiderPlayButton")->activeSelf());

    SetCoins(9999);
    // Taken after the balance is set, so the comparison below sees only what the refused purchase
    // might write.
    const auto saveBefore = saveFile();
    Riders().UnlockCharacter();
    EXPECT_EQ(currentPage(), notEnough.get());
    EXPECT_EQ(Keys::LockedCharacter[1].Get(), 0);
    EXPECT_EQ(saveFile(), saveBefore);

    SetCoins(10000);
    Riders().UnlockCharacter();
    EXPECT_EQ(Keys::LockedCharacter[1].Get(), 1);
    EXPECT_EQ(wallet().GetCurrency(), 0);
    EXPECT_EQ(currentPage(), namingPlayer.get());
    EXPECT_TRUE(Find("RiderPlayButton")->activeSelf());
    EXPECT_FALSE(Find("RiderUnlockButton")->activeSelf());
    EXPECT_FALSE(Find("RiderUnlockPrice")->activeSelf());

    Riders().SelectCharacter();
    EXPECT_EQ(Keys::Characters.Get(), 1);
}

// A name costs 100. With 99 it is refused, and an empty entry stores the placeholder name free of
// charge.
struct RiderNamingCase {
    std::int32_t balance;
    std::string typed;
    std::string stored;
    bool refused;
    std::int32_t balanceAfter;
};

TEST_F(RiderPage, NamingReturnsToTheTitlePage) {
    const RiderNamingCase cases[] = {
        {99, "Ann", "", true, 99},
        {100, "", "NameYourPlayer", false, 100},
        {100, "Ann", "Ann", false, 0},
    };
    Start();
    for (const RiderNamingCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each row, so that the stored name checked below can only come from this
        // row's call.
        Keys::PlayerName[0].Set("");
        menu->ShowNamingPlayerPage();
        SetCoins(c.balance);
        Riders().NameField->SetText(c.typed);
        Riders().EnterHorseNameOK();
        EXPECT_EQ(Keys::PlayerName[0].Get(), c.stored);
        EXPECT_EQ(wallet().GetCurrency(), c.balanceAfter);
        if (c.refused) {
            EXPECT_EQ(currentPage(), notEnough.get());
        } else {
            // One page on the stack means that the title stands alone, with nothing left beneath
            // it from the refused first row.
            ASSERT_EQ(menu->pageStack().size(), 1u);
            EXPECT_EQ(currentPage(), title.get());
            EXPECT_EQ(Label("RiderName").text, c.stored);
            EXPECT_EQ(Label("CharName").text, "Title0") << "the title is not the stored name";
        }
    }
}

TEST_F(RiderPage, BrowsingWrapsWithExactlyOneStageRider) {
    Start();
    Riders().PreviousCharacter();
    EXPECT_EQ(Riders().browsedIndex(), 5);
    EXPECT_EQ(Label("CharName").text, "Title5");
    Riders().NextCharacter();
    EXPECT_EQ(Riders().browsedIndex(), 0);
    // From 0, four steps back and ten forward visit 5, 0, 1, 2, 1, 2, 3, 4, 3, 4, 5, 0, 5, 0, so
    // both ends of the ring are crossed more than once.
    for (int step = 0; step < 14; ++step) {
        (step % 4 == 0) ? Riders().PreviousCharacter() : Riders().NextCharacter();
        int active = 0;
        for (auto& rider : Riders().PlayerObjects)
            active += rider.PlayerObj->activeSelf() ? 1 : 0;
        ASSERT_EQ(active, 1);
        ASSERT_TRUE(
            Riders().PlayerObjects[size_t(Riders().browsedIndex())].PlayerObj->activeSelf());
    }
}

namespace {

// Counts the first frames of the object it sits on.
struct StartProbe : Engine::Component {
    // Static, so it adds up over all probes in the process; the test sets it to 0 before its first
    // load.
    static inline int starts = 0;
    void Start() override { ++starts; }
};

} // namespace

TEST(CharacterManager, OneInstanceLivesOnAndADuplicateVanishesAtOnce) {
    Engine::Testing::TestWorld tw;
    auto runnerModel = Engine::MakeTemplate("RunnerModel", [](Engine::SceneObject&) {});
    Engine::SceneRegistry::Register("CharacterManagerTests", [runnerModel] {
        Engine::SceneObject& o = Engine::CreateObject("CharacterManager");
        o.AddComponent<Runner::CharacterManager>().characters = {runnerModel};
        // Shares the manager's object, so a duplicate that lived to its first frame would raise
        // the count to 2.
        o.AddComponent<StartProbe>();
    });
    StartProbe::starts = 0;
    ASSERT_TRUE(tw.world().LoadSceneNow("CharacterManagerTests"));
    tw.StepFrames(1);
    Runner::CharacterManager* first = Runner::CharacterManager::Instance();
    ASSERT_NE(first, nullptr);

    tw.world().LoadScene("CharacterManagerTests");
    tw.StepFrames(2);
    EXPECT_EQ(Runner::CharacterManager::Instance(), first);
    EXPECT_EQ(StartProbe::starts, 1) << "the duplicate's object went before its first frame";
    int managers = 0;
    tw.world().ForEachObject(
        [&](Engine::SceneObject& o) { managers += o.name == "CharacterManager"; });
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(first->characters.size(), 1u);

    const int writes = tw.world().prefs().writeCount();
    EXPECT_EQ(first->CurrentCharacterIndex(), 0);
    // The list holds one character, yet 2 is expected to be stored as given. No frame is stepped
    // before the write count is read, so the setter itself has to write.
    first->SetCurrentCharacterIndex(2);
    EXPECT_EQ(tw.world().prefs().writeCount(), writes + 1) << "written to storage at once";
    EXPECT_EQ(Runner::CharacterManager::CURRENT_CHARACTER_KEY(), "MERRO_CURRENT_CHARACTER");
    // Destroys the world, so the manager pointer taken above must not be used after this.
    tw.Restart();
    EXPECT_EQ(Engine::Prefs().GetInt("MERRO_CURRENT_CHARACTER"), 2);
}
