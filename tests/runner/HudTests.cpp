#include "tests/runner/RunnerRig.h"

#include "data/PackedDateTime.h"
#include "data/PreferenceKeys.h"
#include "engine/time/Random.h"
#include "packages/mobile/MobileServices.h"
#include "runner/AdDisplayer.h"
#include "runner/DailyRewardController.h"
#include "runner/RewardUIController.h"
#include "runner/UIManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace RunnerTesting;
using Runner::DailyRewardController;
using Runner::UIManager;

namespace {

// The runner rig with a HUD whose every field is a plain object of its own name.
struct HudRig : Rig {
    UIManager* hud = nullptr;
    Runner::RewardUIController* gift = nullptr;
    std::map<std::string, Ref<SceneObject>> objects;

    explicit HudRig(bool services = false) : Rig(Quiet()) {
        if (services)
            Mobile::MobileServices::instance().Initialize();
        CreateObject("Gift").AddComponent<DailyRewardController>();
        CreateObject("Ads").AddComponent<Runner::AdDisplayer>();
        SceneObject& root = CreateObject("Hud");
        hud = &root.AddComponent<UIManager>();
        auto make = [&](const char* name) {
            Ref<SceneObject> o(root.CreateChild(name));
            objects[name] = o;
            return o;
        };
        hud->mainCanvas = make("main");
        hud->characterSelectionUI = make("characters");
        hud->header = make("header");
        hud->title = make("title");
        hud->newBestScore = make("newBest");
        hud->playBtn = make("play");
        hud->restartBtn = make("restart");
        hud->characterBtn = make("character");
        hud->menuButtons = make("menu");
        hud->dailyRewardBtn = make("gift");
        hud->settingsUI = make("settings");
        hud->watchRewardedAdBtn = make("watch");
        hud->leaderboardBtn = make("leaderboard");
        hud->shareBtn = make("share");
        hud->storeBtn = make("storeButton");
        hud->storeUI = make("store");
        hud->shareUI = make("shareUI");
        for (const char* face : {"soundOn", "soundOff", "musicOn", "musicOff"})
            make(face);
        hud->soundOnBtn = objects["soundOn"];
        hud->soundOffBtn = objects["soundOff"];
        hud->musicOnBtn = objects["musicOn"];
        hud->musicOffBtn = objects["musicOff"];
        SceneObject& scoreObject = *make("score");
        hud->score = Ref<UI::Label>(scoreObject.AddComponent<UI::Label>());
        hud->dailyRewardBtnText = Ref<UI::Label>(objects["gift"]->AddComponent<UI::Label>());
        SceneObject& page = *make("rewardUI");
        gift = &page.AddComponent<Runner::RewardUIController>();
        hud->rewardUI = Ref<Runner::RewardUIController>(*gift);
    }
    static RigOptions Quiet() {
        RigOptions o;
        o.roadLength = 6;
        o.coinFrequency = 0;
        o.solidObstacles = false;
        return o;
    }
    std::string Shown() {
        std::string out;
        for (const auto& [name, o] : objects)
            if (o && o->activeSelf() && name.rfind("sound", 0) && name.rfind("music", 0) &&
                name != "rewardUI")
                out += name + " ";
        return out;
    }
    int coins() { return Runner::CoinManager::Instance()->Coins(); }
};

} // namespace

TEST(RunnerHud, PagesFollowTheRunState) {
    HudRig rig;
    rig.Step();
    EXPECT_EQ(rig.Shown(), "character gift header main menu play title ");
    rig.hud->StartGame();
    rig.Step();
    EXPECT_EQ(rig.Shown(), "header main score ");
    rig.game().GameOver();
    rig.tw.StepSeconds(0.9f, k_Frame);
    EXPECT_EQ(rig.Shown(), "header main score "); // the game-over page comes a second later
    rig.tw.StepSeconds(0.2f, k_Frame);
    EXPECT_EQ(rig.Shown(), "character gift header main menu restart score ");
    // After the first game the start page no longer offers the gift.
    rig.hud->Reset();
    rig.hud->ShowStartUI();
    EXPECT_EQ(rig.Shown(), "character header main menu play title ");
}

TEST(RunnerHud, ServicesShowTheirButtonsAndTheVideoOffer) {
    HudRig rig(true);
    rig.Step();
    EXPECT_EQ(rig.Shown(), "character gift header leaderboard main menu play storeButton title watch ");
    rig.game().GameOver();
    rig.tw.StepSeconds(1.1f, k_Frame);
    EXPECT_NE(rig.Shown().find("shareUI"), std::string::npos);
}

TEST(RunnerHud, DailyGiftAgainstTheClock) {
    HudRig rig;
    rig.Step();
    // Nothing stored: due at once.
    EXPECT_EQ(rig.hud->dailyRewardBtnText->text, UIManager::k_GrabText);
    // 47 is paid as 45, and the next gift is six hours away.
    Random::ScriptInts({47});
    rig.hud->GrabDailyReward();
    EXPECT_EQ(rig.coins(), 45);
    EXPECT_FALSE(DailyRewardController::Instance()->CanRewardNow());
    rig.Step();
    EXPECT_EQ(rig.hud->dailyRewardBtnText->text, "REWARD IN 06:00:00");
    // Not due: nothing happens.
    rig.hud->GrabDailyReward();
    EXPECT_EQ(rig.coins(), 45);
    // 1 h 5 min 9 s before it is due.
    rig.tw.SetUtcNow(Testing::TestWorld::k_Now + 6 * 3600 - (3600 + 5 * 60 + 9));
    rig.Step();
    EXPECT_EQ(rig.hud->dailyRewardBtnText->text, "REWARD IN 01:05:09");
    rig.tw.SetUtcNow(Testing::TestWorld::k_Now + 6 * 3600);
    EXPECT_TRUE(DailyRewardController::Instance()->CanRewardNow());
    // Garbage in the store counts as nothing stored.
    World::current().prefs().SetString(PreferenceKeys::MerroNextDailyRewardTime.name(), "soon");
    EXPECT_TRUE(DailyRewardController::Instance()->CanRewardNow());
    EXPECT_EQ(DailyRewardController::Instance()->TimeUntilReward().totalSeconds, 0);
}

TEST(RunnerHud, RewardsArrivingTogetherAreAllPaidAndAClosedPageKeepsThem) {
    HudRig rig;
    rig.Step();
    // An ad reward is playing when the gift is grabbed: both are paid, the gift's timer reset.
    EXPECT_TRUE(rig.hud->ShowRewardUI(50));
    rig.Step(10);
    EXPECT_TRUE(rig.gift->isRewarding);
    Random::ScriptInts({20});
    rig.hud->GrabDailyReward();
    EXPECT_EQ(rig.coins(), 70);
    EXPECT_EQ(rig.gift->queued(), 2);
    EXPECT_FALSE(DailyRewardController::Instance()->CanRewardNow());
    rig.hud->HideRewardUI(); // ignored while rewarding
    EXPECT_TRUE(rig.gift->sceneObject().activeSelf());
    // The page torn down mid-animation: the coins stay paid.
    Destroy(rig.gift->sceneObject());
    rig.Step();
    EXPECT_EQ(rig.coins(), 70);
    EXPECT_EQ(PreferenceKeys::MerroCoins.Get(), 70);
    // Without a page nothing is accepted, and the gift stays due.
    rig.tw.SetUtcNow(Testing::TestWorld::k_Now + 7 * 3600);
    rig.hud->GrabDailyReward();
    EXPECT_TRUE(DailyRewardController::Instance()->CanRewardNow());
}

TEST(RunnerHud, TheVideoListenerIsAddedOnceAndGoesWithTheHud) {
    HudRig rig(true);
    rig.Step();
    auto& settings = Mobile::MobileServices::instance().settings;
    settings.rewardedVideo = Mobile::Outcome::Complete;
    rig.hud->WatchRewardedAd();
    rig.hud->WatchRewardedAd(); // a second tap while the first video plays
    rig.tw.StepSeconds(1, k_Frame);
    EXPECT_EQ(rig.coins(), 50);
    EXPECT_EQ(rig.gift->queued(), 1);

    // A video still playing when the HUD goes pays nothing and calls nothing.
    rig.tw.StepSeconds(8, k_Frame);
    rig.hud->WatchRewardedAd();
    DestroyImmediate(rig.hud->sceneObject());
    rig.tw.StepSeconds(1, k_Frame);
    EXPECT_EQ(rig.coins(), 50);
}
