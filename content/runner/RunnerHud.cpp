/*
 * Builds the runner's whole HUD in code: one canvas with a main page for the header, start and
 * game-over widgets, and full-screen pages laid over it. BuildRunnerHud creates the UIManager
 * first; the helpers then add widgets, store references to them in it and bind buttons to its
 * operations. From then on UIManager decides what is shown, together with the page controllers
 * added here. Most overlay pages are switched off at the end of their helper, after their
 * references are stored. The later a page is built, the higher it lies, so the order of the calls
 * matters.
 */
#include "content/runner/RunnerHud.h"

#include "content/runner/RunnerAdPage.h"
#include "content/runner/RunnerCharacterPage.h"
#include "content/runner/RunnerGlue.h"
#include "content/runner/RunnerServicesPage.h"
#include "content/runner/RunnerStorePage.h"
#include "content/runner/RunnerTemplates.h"
#include "content/style/MenuStyle.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "runner/RewardUIController.h"
#include "runner/ShareUIController.h"
#include "runner/UIManager.h"
#include "ui/menus/modes/SceneLoader.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace Content::Runner {

using namespace Content::Menu;
using Engine::Ref;
using Engine::SceneObject;
using ::Runner::UIManager;

namespace {

// Every button of the HUD clicks, then does its job.
template <class T> std::function<void()> Press(UIManager& hud, T& target, void (T::*operation)()) {
    // The sound comes first because the operation may hide the button or leave its page.
    return [click = On(hud, &UIManager::ButtonClickSound), call = On(target, operation)] {
        click();
        call();
    };
}

// For the HUD's own operations, where the same object plays the click and does the job.
std::function<void()> Press(UIManager& hud, void (UIManager::*operation)()) {
    return Press(hud, hud, operation);
}

// "#RRGGBB" for a sprite description.
std::string Hex(Engine::Color c) {
    // Room for the hash sign, six digits and the terminator.
    char text[8];
    // Rounds to the nearest byte, so 0.5 becomes 128, written 80. The clamp keeps a channel at two
    // digits: 1.2 would otherwise give 306, which is 132 in hex and breaks the seven-character
    // form.
    auto byte = [](float v) { return int(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// The HUD's button fields mostly hold scene objects, which can be switched on and off, rather than
// button components.
Ref<SceneObject> ObjectOf(Engine::UI::Button& button) {
    return Ref<SceneObject>(button.sceneObject());
}

// The HUD gets the container as well as its three number labels, so the header can be handled as
// one. The zeros are placeholders until the HUD writes its values.
void BuildHeader(SceneObject& main, UIManager& hud) {
    SceneObject& header = Fill(main, "Header");
    hud.header = Ref<SceneObject>(header);
    hud.score = Ref<Engine::UI::Label>(
        TextBox(header, "Score", "0", {0.5f, 1}, {300, 80}, {0, -54}, 64, Colors::White, true));
    SceneObject& best = Panel(header, "BestBar", {0, 1}, {220, 60}, {130, -50}, Colors::Counter);
    TextBox(best, "Caption", "Best", {0, 0.5f}, {80, 50}, {16, 0}, 26, Colors::Sun, true);
    hud.bestScore = Ref<Engine::UI::Label>(
        TextBox(best, "BestScore", "0", {1, 0.5f}, {100, 50}, {-16, 0}, 30, Colors::White, true));
    SceneObject& coins = Panel(header, "CoinBar", {1, 1}, {200, 60}, {-120, -50}, Colors::Counter);
    Picture(coins, "CoinIcon", {0, 0.5f}, {44, 44}, {34, 0}, k_CoinSprite);
    hud.coinText = Ref<Engine::UI::Label>(
        TextBox(coins, "Coins", "0", {0.5f, 0.5f}, {120, 50}, {24, 0}, 34, Colors::White, true));
}

// Start and game-over widgets share the main page. Nothing is hidden here; which of them shows is
// left to the HUD through the references stored below.
void BuildStartAndEnd(SceneObject& main, UIManager& hud, TowerDefense::UI::SceneLoader& menu) {
    SceneObject& title = Place(main, "Title", {0.5f, 0.5f}, {1000, 200}, {0, 150});
    TextBox(title, "Name", "Runner", {0.5f, 1}, {900, 110}, {0, -55}, 84, Colors::White, true);
    TextBox(title, "Controls", "Drag, or use the arrow keys, to steer. Dodge the blocks!",
            {0.5f, 0}, {1000, 40}, {0, 20}, 24, Colors::White);
    hud.title = Ref<SceneObject>(title);

    // Play and Restart have the same place and size, so they are meant to be shown one at a time.
    auto& play = MakeButton(main, "PlayButton", "Play", {0.5f, 0.5f}, {320, 100}, {0, 30},
                            Colors::Grass, Press(hud, &UIManager::StartGame));
    auto& restart = MakeButton(main, "RestartButton", "Restart", {0.5f, 0.5f}, {320, 100}, {0, 30},
                               Colors::Grass, Press(hud, &UIManager::RestartGame));
    hud.playBtn = ObjectOf(play);
    hud.restartBtn = ObjectOf(restart);
    // Gets the same two buttons, so a key press runs their click handlers, sound included. It
    // tests which one is active at that moment, and needs no word from the HUD when they change.
    auto& keys = main.AddComponent<StartWithKeys>();
    keys.play = Ref<Engine::UI::Button>(play);
    keys.restart = Ref<Engine::UI::Button>(restart);

    hud.newBestScore = Ref<SceneObject>(TextBox(main, "NewBest", "New best!", {0.5f, 0.5f},
                                                {400, 60}, {0, 90}, 48, Colors::Sun, true)
                                            .sceneObject());

    // The three buttons share a parent, so hiding it through hud.menuButtons hides them together.
    SceneObject& buttons = Place(main, "MenuButtons", {0.5f, 0}, {700, 80}, {0, 70});
    hud.menuButtons = Ref<SceneObject>(buttons);
    // Leaves the runner through the scene loader given to BuildRunnerHud, which is why this
    // handler pairs the HUD's click with another object's operation.
    MakeButton(buttons, "MenuButton", "Menu", {0, 0.5f}, {200, 72}, {0, 0}, Colors::Stone,
               [click = On(hud, &UIManager::ButtonClickSound),
                load = On(menu, &TowerDefense::UI::SceneLoader::LoadScene)] {
                   click();
                   load();
               });
    // Of the three, this is the one the HUD also holds by itself, so it can be switched without
    // its neighbours.
    hud.characterBtn = ObjectOf(MakeButton(buttons, "CharactersButton", "Characters", {0.5f, 0.5f},
                                           {220, 72}, {0, 0}, Colors::Berry,
                                           Press(hud, &UIManager::ShowCharacterSelectionScene)));
    MakeButton(buttons, "SettingsButton", "Settings", {1, 0.5f}, {200, 72}, {0, 0}, Colors::Sky,
               Press(hud, &UIManager::ShowSettingsUI));

    auto& gift =
        MakeButton(main, "DailyRewardButton", UIManager::k_GrabText, {0.5f, 0.5f}, {420, 64},
                   {0, -65}, Colors::Berry, Press(hud, &UIManager::GrabDailyReward));
    hud.dailyRewardBtn = ObjectOf(gift);
    // Reaches the caption by the child name k_ButtonLabel and uses the result unchecked, so
    // MakeButton must give its label that name. The HUD needs the label apart from the button to
    // change the wording.
    hud.dailyRewardBtnText = Ref<Engine::UI::Label>(gift.sceneObject()
                                                        .transform()
                                                        .Find(k_ButtonLabel)
                                                        ->sceneObject()
                                                        .GetComponent<Engine::UI::Label>());
    // The amount in the caption is fixed text and follows no value of the HUD.
    hud.watchRewardedAdBtn =
        ObjectOf(MakeButton(main, "WatchAdButton", "Watch a video: +50", {0.5f, 0.5f}, {420, 64},
                            {0, -140}, Colors::Sun, Press(hud, &UIManager::WatchRewardedAd)));
}

// A switch: the "on" and "off" faces, each a button that flips it.
void Switch(SceneObject& card, const char* name, float y, Ref<SceneObject>& on,
            Ref<SceneObject>& off, UIManager& hud, void (UIManager::*toggle)()) {
    const std::string n = name;
    // Both faces lie on the same spot and call the same toggle; the caller's two references let
    // the HUD show the one that matches the state. The name "Sound" yields SoundOnButton, reading
    // "Sound: On", and SoundOffButton.
    on = ObjectOf(MakeButton(card, n + "OnButton", n + ": On", {0.5f, 0.5f}, {360, 72}, {0, y},
                             Colors::Grass, Press(hud, toggle)));
    off = ObjectOf(MakeButton(card, n + "OffButton", n + ": Off", {0.5f, 0.5f}, {360, 72}, {0, y},
                              Colors::Stone, Press(hud, toggle)));
}

void BuildSettings(SceneObject& root, UIManager& hud) {
    SceneObject& panel = Fill(root, "SettingsPanel");
    // The shade is created before the card so that it lies behind it and over the main page.
    Fill(panel, "Shade").AddComponent<Engine::UI::Image>().color = Colors::Shade;
    SceneObject& card = Panel(panel, "Card", {0.5f, 0.5f}, {520, 400}, {0, 0}, Colors::Card);
    TextBox(card, "Heading", "Settings", {0.5f, 1}, {480, 70}, {0, -50}, 48, Colors::Ink, true);
    // The rows are 90 apart and 72 high, which leaves 18 between the two switches.
    Switch(card, "Sound", 40, hud.soundOnBtn, hud.soundOffBtn, hud, &UIManager::ToggleSound);
    Switch(card, "Music", -50, hud.musicOnBtn, hud.musicOffBtn, hud, &UIManager::ToggleMusic);
    MakeButton(card, "CloseButton", "Close", {0.5f, 0}, {220, 68}, {0, 60}, Colors::Sky,
               Press(hud, &UIManager::HideSettingsUI));
    hud.settingsUI = Ref<SceneObject>(panel);
}

void BuildGiftPage(SceneObject& root, UIManager& hud) {
    SceneObject& page = Fill(root, "RewardPage");
    Fill(page, "Shade").AddComponent<Engine::UI::Image>().color = Colors::Shade;
    // The controller sits on the page itself, so it is inactive while the page is hidden.
    auto& gift = page.AddComponent<::Runner::RewardUIController>();
    gift.sunburst = Ref<SceneObject>(Picture(page, "Sunburst", {0.5f, 0.5f}, {420, 420}, {0, 20},
                                             "circle gradient:#FFF3B0:#FFB300")
                                         .sceneObject());
    SceneObject& box = Panel(page, "GiftBox", {0.5f, 0.5f}, {20, 20}, {0, 20}, Colors::Berry);
    gift.animatedGiftBox = Ref<SceneObject>(box);
    // Groups the coin and the number, so that the controller handles both through one reference.
    SceneObject& reward = Place(page, "Reward", {0.5f, 0.5f}, {400, 160}, {0, 20});
    Picture(reward, "Coin", {0.5f, 0.5f}, {110, 110}, {-90, 0}, k_CoinSprite);
    gift.rewardText = Ref<Engine::UI::Label>(TextBox(reward, "RewardText", "0", {0.5f, 0.5f},
                                                     {200, 110}, {70, 0}, 80, Colors::White, true));
    gift.reward = Ref<SceneObject>(reward);
    gift.congratsText = Ref<SceneObject>(TextBox(page, "Congrats", "Congratulations!", {0.5f, 1},
                                                 {800, 80}, {0, -90}, 56, Colors::Sun, true)
                                             .sceneObject());
    MakeButton(page, "CloseButton", "Collect", {0.5f, 0}, {240, 72}, {0, 60}, Colors::Grass,
               Press(hud, &UIManager::HideRewardUI));
    // Switched off after its children and controller are in place; the HUD keeps the controller
    // and can bring the page back through it.
    page.SetActive(false);
    hud.rewardUI = Ref<::Runner::RewardUIController>(gift);
}

// The carousel's previews are plain objects outside the canvas; the page's cards follow them.
void BuildCharacterPage(SceneObject& root, UIManager& hud) {
    // Created outside the HUD's root, so hiding a page of the canvas does not hide it. Its
    // transforms are the layout that CharacterPage::Update converts to pixels.
    SceneObject& stage = Engine::CreateObject("CharacterCarousel");
    // The carousel must exist before the page's controller and arrow buttons, which are bound to
    // it.
    auto& scroller = stage.AddComponent<::Runner::CharacterScroller>();
    SceneObject& page = Fill(root, "CharacterPage");
    Fill(page, "Shade").AddComponent<Engine::UI::Image>().color = Colors::Shade;
    auto& controller = page.AddComponent<CharacterPage>();
    controller.scroller = Ref<::Runner::CharacterScroller>(scroller);
    controller.hud = Ref<UIManager>(hud);
    TextBox(page, "Heading", "Characters", {0.5f, 1}, {800, 80}, {0, -60}, 56, Colors::White, true);
    SceneObject& coins = Panel(page, "CoinBar", {1, 1}, {200, 60}, {-120, -50}, Colors::Counter);
    Picture(coins, "CoinIcon", {0, 0.5f}, {44, 44}, {34, 0}, k_CoinSprite);
    controller.coinsText = Ref<Engine::UI::Label>(
        TextBox(coins, "Coins", "0", {0.5f, 0.5f}, {120, 50}, {24, 0}, 34, Colors::White, true));
    SceneObject& strip = Place(page, "Cards", {0.5f, 0.5f}, {1200, 240}, {0, 60});
    // One pass adds a preview and a card for each look, giving both the same index.
    // CharacterPage::Update pairs them by that index, so neither list may be filled or reordered
    // alone.
    for (const CharacterLook& look : CharacterLooks()) {
        scroller.previews.emplace_back(stage.CreateChild(std::string("Preview") + look.name));
        // Fades from white to the look's own colour: red 1, green 0.5, blue 0 ends the description
        // with #FF8000.
        const std::string colour = "circle gradient:#FFFFFF:" + Hex(look.color);
        // The size and position are starting values; CharacterPage::Update overwrites both from
        // the preview while the page is open.
        controller.cards.emplace_back(Picture(strip, std::string("Card") + look.name, {0.5f, 0.5f},
                                              {120, 120}, {0, 0}, colour)
                                          .sceneObject()
                                          .GetComponent<Engine::UI::RectTransform>());
    }
    controller.nameText = Ref<Engine::UI::Label>(
        TextBox(page, "Name", "", {0.5f, 0.5f}, {600, 60}, {0, -100}, 44, Colors::White, true));
    controller.stateText = Ref<Engine::UI::Label>(
        TextBox(page, "State", "", {0.5f, 0.5f}, {700, 44}, {0, -150}, 28, Colors::Sun));
    MakeButton(page, "PreviousButton", "<", {0, 0.5f}, {90, 90}, {80, 60}, Colors::Sky,
               Press(hud, scroller, &::Runner::CharacterScroller::Previous));
    MakeButton(page, "NextButton", ">", {1, 0.5f}, {90, 90}, {-80, 60}, Colors::Sky,
               Press(hud, scroller, &::Runner::CharacterScroller::Next));
    // Unlock and Ride take the same spot. CharacterPage::Update shows Unlock for a locked model
    // and Ride for an unlocked one, so they do not cover each other.
    controller.unlockButton = Ref<Engine::UI::Button>(
        MakeButton(page, "UnlockButton", "Unlock", {0.5f, 0}, {240, 72}, {130, 70}, Colors::Sun,
                   Press(hud, controller, &CharacterPage::Unlock)));
    controller.rideButton = Ref<Engine::UI::Button>(
        MakeButton(page, "RideButton", "Ride", {0.5f, 0}, {240, 72}, {130, 70}, Colors::Grass,
                   Press(hud, controller, &CharacterPage::Ride)));
    MakeButton(page, "BackButton", "Back", {0.5f, 0}, {240, 72}, {-130, 70}, Colors::Stone,
               Press(hud, &UIManager::CloseCharacterSelectionScene));
    hud.characterSelectionUI = Ref<SceneObject>(page);
    page.SetActive(false);
    // The stage is no child of the page and needs its own switch. Later, CharacterPage's OnEnable
    // and OnDisable turn it on and off with the page, so the HUD has to handle the page alone.
    stage.SetActive(false);
}

// The game services' two buttons on the start and game-over pages, and their desktop page.
void BuildServicesPage(SceneObject& root, SceneObject& main, UIManager& hud) {
    // The two buttons belong to the main page, while the page they open hangs from the root, so
    // hiding the main page would leave it alone.
    hud.leaderboardBtn =
        ObjectOf(MakeButton(main, "LeaderboardButton", "Leaderboard", {0, 0.5f}, {240, 64},
                            {30, 40}, Colors::Sky, Press(hud, &UIManager::ShowLeaderboardUI)));
    hud.achievementBtn =
        ObjectOf(MakeButton(main, "AchievementsButton", "Achievements", {0, 0.5f}, {240, 64},
                            {30, -40}, Colors::Sky, Press(hud, &UIManager::ShowAchievementsUI)));
    SceneObject& page = Fill(root, "ServicesPage");
    Fill(page, "Shade").AddComponent<Engine::UI::Image>().color = Colors::Shade;
    SceneObject& card = Panel(page, "Card", {0.5f, 0.5f}, {560, 460}, {0, 0}, Colors::Card);
    // Added to the root rather than to the page it controls, so it stays active while that page is
    // hidden.
    auto& services = root.AddComponent<ServicesPage>();
    services.page = Ref<SceneObject>(page);
    // Heading and list start empty because one card serves both the leaderboard and the
    // achievements.
    services.heading = Ref<Engine::UI::Label>(
        TextBox(card, "Heading", "", {0.5f, 1}, {520, 70}, {0, -50}, 44, Colors::Ink, true));
    services.list = Ref<Engine::UI::Label>(
        TextBox(card, "List", "", {0.5f, 0.5f}, {500, 240}, {0, 10}, 30, Colors::Ink));
    MakeButton(card, "CloseButton", "Close", {0.5f, 0}, {220, 68}, {0, 50}, Colors::Sky,
               Press(hud, services, &ServicesPage::Close));
    page.SetActive(false);
}

// The coin store: three packs of runner coins, the store and social links, and its Store button
// beside the services' buttons.
void BuildStorePage(SceneObject& root, SceneObject& main, UIManager& hud) {
    // Third in the column of the two services buttons: the centres are at 40, -40 and -120, and
    // the height of 64 leaves gaps of 16.
    hud.storeBtn =
        ObjectOf(MakeButton(main, "StoreButton", "Store", {0, 0.5f}, {240, 64}, {30, -120},
                            Colors::Sky, Press(hud, &UIManager::ShowStoreUI)));
    auto& store = root.AddComponent<StorePage>();
    // Must be filled before the buttons are made: the loop below runs over this list, and a button
    // remembers its pack by position in it.
    store.packs = {{"runner_coins_500", "500 coins", 500},
                   {"runner_coins_3000", "3000 coins", 3000},
                   {"runner_coins_8000", "8000 coins", 8000}};
    // Matched to the packs by position. A new pack needs a price here as well, or the loop reads
    // past the end of the array.
    const char* prices[] = {"$0.99", "$3.99", "$7.99"};
    SceneObject& page = Fill(root, "StorePage");
    Fill(page, "Shade").AddComponent<Engine::UI::Image>().color = Colors::Shade;
    SceneObject& card = Panel(page, "Card", {0.5f, 0.5f}, {720, 640}, {0, 0}, Colors::Card);
    TextBox(card, "Heading", "Store", {0.5f, 1}, {400, 70}, {0, -50}, 48, Colors::Ink, true);
    SceneObject& coins = Panel(card, "CoinBar", {0.5f, 0.5f}, {190, 56}, {0, 182}, Colors::Counter);
    Picture(coins, "CoinIcon", {0, 0.5f}, {40, 40}, {30, 0}, k_CoinSprite);
    store.coinsText = Ref<Engine::UI::Label>(
        TextBox(coins, "Coins", "0", {0.5f, 0.5f}, {110, 48}, {22, 0}, 30, Colors::White, true));
    for (std::size_t i = 0; i < store.packs.size(); ++i) {
        // The first button reads "500 coins", three spaces, then "$0.99".
        const std::string caption = store.packs[i].caption + "   " + prices[i];
        // The rows stand at y 100, 20 and -60; 68 high, they leave gaps of 12. The handler keeps a
        // copy of the index and a Ref to the store, so a click after the store is gone plays the
        // sound and buys nothing. Reordering the packs later would make the buttons buy something
        // other than their captions say.
        MakeButton(card, "PackButton" + std::to_string(i + 1), caption, {0.5f, 0.5f}, {460, 68},
                   {0, 100 - 80 * float(i)}, Colors::Grass,
                   [click = On(hud, &UIManager::ButtonClickSound), ref = Ref<StorePage>(store), i] {
                       click();
                       if (StorePage* s = ref.get())
                           s->Buy(i);
                   });
    }
    store.status = Ref<Engine::UI::Label>(
        TextBox(card, "Status", "", {0.5f, 0.5f}, {640, 44}, {0, -115}, 26, Colors::Ink));
    // The three link buttons call the HUD, not the store component, which handles the purchases.
    MakeButton(card, "RateButton", "Rate us", {0.5f, 0.5f}, {200, 60}, {-215, -175}, Colors::Sky,
               Press(hud, &UIManager::RateApp));
    MakeButton(card, "UpdatesButton", "Updates", {0.5f, 0.5f}, {200, 60}, {0, -175}, Colors::Sky,
               Press(hud, &UIManager::OpenTwitterPage));
    MakeButton(card, "CommunityButton", "Community", {0.5f, 0.5f}, {200, 60}, {215, -175},
               Colors::Sky, Press(hud, &UIManager::OpenFacebookPage));
    MakeButton(card, "CloseButton", "Close", {0.5f, 0}, {220, 64}, {0, 45}, Colors::Stone,
               Press(hud, &UIManager::HideStoreUI));
    hud.storeUI = Ref<SceneObject>(page);
    page.SetActive(false);
}

// The share page over the game-over page: the run's screenshot and the Share button.
void BuildSharePage(SceneObject& root, SceneObject& main, UIManager& hud) {
    // This button opens the share page; the one of the same name on the card below does the
    // sharing.
    hud.shareBtn =
        ObjectOf(MakeButton(main, "ShareButton", "Share", {1, 0.5f}, {200, 64}, {-30, 40},
                            Colors::Sky, Press(hud, &UIManager::ShowShareUI)));
    SceneObject& page = Fill(root, "SharePage");
    Fill(page, "Shade").AddComponent<Engine::UI::Image>().color = Colors::Shade;
    SceneObject& card = Panel(page, "Card", {0.5f, 0.5f}, {640, 560}, {0, 0}, Colors::Card);
    auto& share = page.AddComponent<::Runner::ShareUIController>();
    TextBox(card, "Heading", "Share", {0.5f, 1}, {400, 70}, {0, -48}, 48, Colors::Ink, true);
    // The frame is 16 larger than the picture in both directions, so a border of 8 shows around
    // the screenshot.
    SceneObject& frame = Panel(card, "Frame", {0.5f, 0.5f}, {500, 290}, {0, 40}, Colors::Ink);
    share.picture =
        Ref<Engine::UI::Image>(Picture(frame, "Screenshot", {0.5f, 0.5f}, {484, 274}, {0, 0}, ""));
    share.status = Ref<Engine::UI::Label>(
        TextBox(card, "Status", "", {0.5f, 0.5f}, {600, 70}, {0, -150}, 22, Colors::Ink));
    share.status->richText = false; // it shows file paths
    // Bound to the page's controller instead of the HUD. The controller also keeps the button's
    // object, so it can switch the button itself.
    share.shareButton =
        ObjectOf(MakeButton(card, "ShareButton", "Share", {0.5f, 0}, {220, 64}, {-125, 45},
                            Colors::Grass, Press(hud, share, &::Runner::ShareUIController::Share)));
    MakeButton(card, "CloseButton", "Close", {0.5f, 0}, {220, 64}, {125, 45}, Colors::Stone,
               Press(hud, &UIManager::HideShareUI));
    hud.shareUI = Ref<SceneObject>(page);
    // The HUD holds the page and its controller separately: one to show and hide, the other to
    // work with the share page's contents.
    hud.shareUIController = Ref<::Runner::ShareUIController>(share);
    page.SetActive(false);
}

// The simulated advertisement, over everything else.
void BuildAdPage(SceneObject& root) {
    // Sits on the root because its Update is what switches the page on; on the hidden page itself
    // it would not run and the ad could not appear.
    auto& ads = root.AddComponent<AdPage>();
    SceneObject& page = Fill(root, "AdPage");
    page.AddComponent<Engine::UI::Image>().color = Colors::Ink;
    TextBox(page, "Caption", "Advertisement", {0.5f, 1}, {600, 60}, {0, -50}, 34, Colors::Stone,
            true);
    SceneObject& poster = Panel(page, "Poster", {0.5f, 0.5f}, {760, 360}, {0, 10}, Colors::Sky);
    TextBox(poster, "Title", "Manehaven", {0.5f, 0.5f}, {700, 100}, {0, 60}, 80, Colors::White,
            true);
    TextBox(poster, "Line", "Ride to Adventure!", {0.5f, 0.5f}, {700, 60}, {0, -40}, 40,
            Colors::White);
    // Starts empty; AdPage::Update writes the countdown for an interstitial or the fixed line for
    // a rewarded video.
    ads.countdown = Ref<Engine::UI::Label>(
        TextBox(page, "Countdown", "", {0.5f, 0}, {700, 50}, {0, 60}, 30, Colors::White, true));
    ads.page = Ref<SceneObject>(page);
    page.SetActive(false);
}

} // namespace

// Expects a scene loader that the Menu button can call later. Nothing is returned: the objects
// live in the scene, and the components find one another through the references set here.
void BuildRunnerHud(TowerDefense::UI::SceneLoader& menu) {
    SceneObject& root = Engine::CreateObject("RunnerHud");
    root.AddComponent<Engine::UI::RectTransform>().StretchToParent();
    // The whole 1280 × 720 layout fits any window; the canvas grows along the longer side.
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    // In a window of 1600 by 720 the scale stays 1 and the canvas becomes 1600 wide. Widgets
    // anchored to the sides move outwards with it, while centred ones keep their distances.
    canvas.referenceResolution = {1280, 720};
    canvas.scaleMode = Engine::UI::CanvasScaleMode::Expand;
    // On the root, so the crash is heard whichever page is open.
    root.AddComponent<EndRunOnCrash>();
    // Comes before the helpers, which write their references into it and bind their buttons to it.
    auto& hud = root.AddComponent<UIManager>();
    SceneObject& main = Fill(root, "Main");
    hud.mainCanvas = Ref<SceneObject>(main);
    BuildHeader(main, hud);
    BuildStartAndEnd(main, hud, menu);
    BuildSettings(root, hud);
    BuildGiftPage(root, hud);
    BuildCharacterPage(root, hud);
    BuildServicesPage(root, main, hud);
    BuildStorePage(root, main, hud);
    BuildSharePage(root, main, hud);
    // Built after the other pages so that an ad covers whichever of them is open.
    BuildAdPage(root);
    // On the root rather than on the character page, so its subscription does not depend on that
    // page being open when the choice is announced.
    root.AddComponent<SwapRunnerOnChoice>();
}

} // namespace Content::Runner
