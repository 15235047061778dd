/*
 * Runs the runner's HUD by switching scene objects on and off and filling their labels. Start
 * hides the pages and opens the start page; from then on game state events choose the view, with
 * the game over page coming after a delay. Update polls the managers for scores, coins, the gift
 * countdown and the sound buttons, so those need no events of their own. Button handlers pass
 * requests to the managers or services, and both the rewarded video and the daily gift pay out
 * through ShowRewardUI.
 */
#include "runner/UIManager.h"

#include "engine/platform/Device.h"
#include "engine/scene/SceneObject.h"
#include "packages/mobile/MobileServices.h"
#include "runner/AdDisplayer.h"
#include "runner/AppInfo.h"
#include "runner/CoinManager.h"
#include "runner/DailyRewardController.h"
#include "runner/GameManager.h"
#include "runner/RewardUIController.h"
#include "runner/ScoreManager.h"
#include "runner/ScreenshotSharer.h"
#include "runner/ShareUIController.h"
#include "runner/sound/SoundManager.h"

#include <algorithm>
#include <cstdio>

namespace Runner {

// An empty reference is skipped, so a scene may leave out any element switched through here.
void UIManager::SetActive(const Engine::Ref<Engine::SceneObject>& o, bool active) {
    if (Engine::SceneObject* object = o.get())
        object->SetActive(active);
}

bool UIManager::IsShown(const Engine::Ref<Engine::SceneObject>& o) {
    return o && o->activeInHierarchy();
}

// Update calls this each frame; comparing first leaves a label alone while its text is unchanged.
void UIManager::SetText(const Engine::Ref<Engine::UI::Label>& label, std::string_view text) {
    if (label && label->text != text)
        label->text.assign(text);
}

bool UIManager::MobileServicesEnabled() {
    return Mobile::MobileServices::instance().isInitialized();
}

// The returned view points into the caller's buffer and is valid only as long as that buffer is.
std::string_view UIManager::WriteCountdown(std::int64_t seconds, CountdownBuffer& text) {
    TimeSpan span{seconds};
    int n =
        std::snprintf(text.data(), text.size(), "REWARD IN %02lld:%02lld:%02lld",
                      static_cast<long long>(span.Hours()), static_cast<long long>(span.Minutes()),
                      static_cast<long long>(span.Seconds()));
    // snprintf returns the length the full text would have had, or a negative number on failure.
    // The clamp turns a failure into an empty view and keeps a cut text within the buffer, before
    // its terminator.
    return {text.data(), size_t(std::clamp(n, 0, int(text.size()) - 1))};
}

std::string UIManager::CountdownText(std::int64_t seconds) {
    CountdownBuffer text;
    return std::string(WriteCountdown(seconds, text));
}

void UIManager::OnEnable() {
    m_StateChanged = GameManager::GameStateChanged.Subscribe([this](GameState now, GameState) {
        if (now == GameState::GameOver) {
            // Cancelling the earlier call means a repeated GameOver restarts the delay instead of
            // opening the page twice.
            CancelInvoke(m_GameOverCall);
            m_GameOverCall = Invoke([this] { ShowGameOverUI(); }, k_GameOverDelay);
        } else if (now == GameState::Playing) {
            ShowGameUI();
        }
    });
    // The event only plays the animation; the number itself is written by Update.
    m_ScoreUpdated = ScoreManager::ScoreUpdated.Subscribe([this](std::int32_t) {
        if (Engine::Animator* animator = scoreAnimator.get())
            animator->Play("NewScore");
    });
}

void UIManager::OnDisable() {
    m_StateChanged.Reset();
    m_ScoreUpdated.Reset();
    // A video still playing pays nothing to a HUD that is gone.
    m_AdCompleted.Reset();
}

void UIManager::Start() {
    if (score)
        scoreAnimator = Engine::Ref<Engine::Animator>(score->GetComponent<Engine::Animator>());
    if (dailyRewardBtn)
        dailyRewardAnimator =
            Engine::Ref<Engine::Animator>(dailyRewardBtn->GetComponent<Engine::Animator>());
    // Reset must come first: it hides the elements that ShowStartUI then turns on again.
    Reset();
    ShowStartUI();
}

void UIManager::Update() {
    const ScoreManager* scores = ScoreManager::Instance();
    const CoinManager* coins = CoinManager::Instance();
    SetText(score, std::to_string(scores ? scores->Score() : 0));
    SetText(bestScore, std::to_string(scores ? scores->HighScore() : 0));
    SetText(coinText, std::to_string(coins ? coins->Coins() : 0));

    DailyRewardController* gift = DailyRewardController::Instance();
    // The countdown is worked out only while its button is visible.
    if (gift && !gift->disable && IsShown(dailyRewardBtn)) {
        const bool due = gift->CanRewardNow();
        // Written in place: the start page counts down every frame without touching the heap.
        CountdownBuffer countdown;
        SetText(dailyRewardBtnText,
                due ? std::string_view(k_GrabText)
                    : WriteCountdown(gift->TimeUntilReward().totalSeconds, countdown));
        if (Engine::Animator* animator = dailyRewardAnimator.get())
            animator->SetTrigger(due ? "activate" : "deactivate");
    }
    // One button of each pair is active at a time. Without a sound manager both count as on.
    if (IsShown(settingsUI)) {
        const SoundManager* sounds = SoundManager::Instance();
        const bool soundOff = sounds && sounds->IsSoundOff();
        const bool musicOff = sounds && sounds->IsMusicOff();
        SetActive(soundOffBtn, soundOff);
        SetActive(soundOnBtn, !soundOff);
        SetActive(musicOffBtn, musicOff);
        SetActive(musicOnBtn, !musicOff);
    }
}

void UIManager::Reset() {
    SetActive(mainCanvas, true);
    // The list holds pointers to the references, so none of them is copied.
    for (const auto* o :
         {&characterSelectionUI, &header, &title, &newBestScore, &playBtn, &menuButtons,
          &characterBtn, &dailyRewardBtn, &storeUI, &settingsUI, &shareUI, &watchRewardedAdBtn})
        SetActive(*o, false);
    // The score is held as a label, so it is hidden through the object that carries it.
    if (score)
        score->sceneObject().SetActive(false);
    const bool services = MobileServicesEnabled();
    SetActive(leaderboardBtn, services);
    SetActive(achievementBtn, services);
    SetActive(shareBtn, services);
    SetActive(storeBtn, services);
}

void UIManager::ShowStartUI() {
    SetActive(settingsUI, false);
    SetActive(restartBtn, false);
    SetActive(shareBtn, false);
    for (const auto* o : {&header, &title, &playBtn, &menuButtons, &characterBtn})
        SetActive(*o, true);
    // These offers join the start page only while the game count is zero; the game over page makes
    // them itself.
    if (GameManager::GameCount() == 0) {
        ShowWatchForCoinsBtn();
        ShowDailyRewardBtn();
    }
}

void UIManager::ShowGameUI() {
    SetActive(header, true);
    if (score)
        score->sceneObject().SetActive(true);
    for (const auto* o :
         {&title, &playBtn, &menuButtons, &characterBtn, &dailyRewardBtn, &watchRewardedAdBtn})
        SetActive(*o, false);
}

void UIManager::ShowGameOverUI() {
    SetActive(header, true);
    if (score)
        score->sceneObject().SetActive(true);
    for (const auto* o : {&restartBtn, &menuButtons, &characterBtn})
        SetActive(*o, true);
    // The flag reflects the last AddScore, so the badge depends on the final scoring step of the
    // run.
    const ScoreManager* scores = ScoreManager::Instance();
    SetActive(newBestScore, scores && scores->HasNewHighScore());
    SetActive(title, false);
    SetActive(playBtn, false);
    SetActive(settingsUI, false);
    // The gift button does not depend on the mobile services, unlike the share page and the video
    // offer below.
    ShowDailyRewardBtn();
    if (MobileServicesEnabled()) {
        ShowShareUI();
        ShowWatchForCoinsBtn();
    }
}

// The button is set either way, so calling this again also withdraws an offer whose video is no
// longer ready.
void UIManager::ShowWatchForCoinsBtn() {
    const AdDisplayer* ads = AdDisplayer::Instance();
    const bool offer =
        MobileServicesEnabled() && ads && ads->watchAdToEarnCoins && ads->IsRewardedAdReady();
    SetActive(watchRewardedAdBtn, offer);
    if (offer && watchRewardedAdBtn)
        if (auto* animator = watchRewardedAdBtn->GetComponent<Engine::Animator>())
            animator->SetTrigger("activate");
}

void UIManager::ShowDailyRewardBtn() {
    const DailyRewardController* gift = DailyRewardController::Instance();
    SetActive(dailyRewardBtn, gift && !gift->disable);
}

// No page is switched here: the view follows from the state event the game manager raises.
void UIManager::StartGame() {
    if (GameManager* game = GameManager::Instance())
        game->StartGame();
}

void UIManager::EndGame() {
    if (GameManager* game = GameManager::Instance())
        game->GameOver();
}

void UIManager::RestartGame() {
    if (GameManager* game = GameManager::Instance())
        game->RestartGame(k_RestartDelay);
}

void UIManager::ShowSettingsUI() {
    SetActive(settingsUI, true);
}
void UIManager::HideSettingsUI() {
    SetActive(settingsUI, false);
}
void UIManager::ShowStoreUI() {
    SetActive(storeUI, true);
}
void UIManager::HideStoreUI() {
    SetActive(storeUI, false);
}
// The page takes the picture and message before it is shown, so it does not appear with the last
// run's content. Without a sharer it still opens and says that there is no picture; only
// disableSharing keeps it closed.
void UIManager::ShowShareUI() {
    const ScreenshotSharer* sharer = ScreenshotSharer::Instance();
    if (sharer && sharer->disableSharing)
        return;
    if (ShareUIController* page = shareUIController.get())
        page->Receive(sharer);
    SetActive(shareUI, true);
}

void UIManager::HideShareUI() {
    SetActive(shareUI, false);
}

void UIManager::ShowLeaderboardUI() {
    Mobile::GameServices& services = Mobile::MobileServices::instance().gameServices();
    // A tap before the services are ready only starts their initialization; it does not open the
    // leaderboard.
    services.IsInitialized() ? services.ShowLeaderboards() : services.Init();
}

void UIManager::ShowAchievementsUI() {
    Mobile::GameServices& services = Mobile::MobileServices::instance().gameServices();
    services.IsInitialized() ? services.ShowAchievements() : services.Init();
}

void UIManager::RateApp() {
    if (const AppInfo* info = AppInfo::Instance(); info && !info->storeUrl.empty())
        Mobile::MobileServices::instance().advertising().OpenStoreLink(info->storeUrl);
}

void UIManager::OpenTwitterPage() {
    if (const AppInfo* info = AppInfo::Instance(); info && !info->twitterUrl.empty())
        Engine::Application::OpenURL(info->twitterUrl);
}

void UIManager::OpenFacebookPage() {
    if (const AppInfo* info = AppInfo::Instance(); info && !info->facebookUrl.empty())
        Engine::Application::OpenURL(info->facebookUrl);
}

// The main canvas and the character selection are switched as opposites, here and in
// CloseCharacterSelectionScene.
void UIManager::ShowCharacterSelectionScene() {
    SetActive(mainCanvas, false);
    SetActive(characterSelectionUI, true);
}

void UIManager::CloseCharacterSelectionScene() {
    SetActive(mainCanvas, true);
    SetActive(characterSelectionUI, false);
}

void UIManager::WatchRewardedAd() {
    AdDisplayer* ads = AdDisplayer::Instance();
    // One video at a time: a tap while one plays changes nothing.
    if (!ads || m_AdCompleted.isActive())
        return;
    SetActive(watchRewardedAdBtn, false);
    // Subscribing before the video is requested also catches a completion raised during that call.
    // The subscription ends itself when it fires, so one tap pays at most once, and its active
    // state doubles as the marker that a video is playing.
    m_AdCompleted = AdDisplayer::CompleteRewardedAdToEarnCoins.Subscribe([this] {
        m_AdCompleted.Reset();
        if (AdDisplayer* displayer = AdDisplayer::Instance())
            ShowRewardUI(displayer->rewardedCoins);
    });
    // Without a started video the subscription must go, or the check above would turn away later
    // taps.
    if (!ads->ShowRewardedAdToEarnCoins())
        m_AdCompleted.Reset();
}

// Integer division rounds the gift down to a multiple of five: 47 / 5 * 5 is 45, and anything from
// 0 to 4 becomes 0. The next reward time is reset only when the reward page accepts the amount, so
// a missing page or a refusal leaves the gift due.
void UIManager::GrabDailyReward() {
    DailyRewardController* gift = DailyRewardController::Instance();
    if (!gift || !gift->CanRewardNow())
        return;
    // Gifts come in fives.
    if (ShowRewardUI(gift->GetRandomReward() / 5 * 5))
        gift->ResetNextRewardTime();
}

// Returns the page's own answer, or false without a page; GrabDailyReward relies on it to decide
// whether the gift is used up.
bool UIManager::ShowRewardUI(std::int32_t reward) {
    RewardUIController* page = rewardUI.get();
    if (!page)
        return false;
    page->sceneObject().SetActive(true);
    return page->Reward(reward);
}

void UIManager::HideRewardUI() {
    if (RewardUIController* page = rewardUI.get())
        page->Close();
}

// Only the sound manager's state changes here; Update switches the matching buttons while the
// settings are shown.
void UIManager::ToggleSound() {
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->ToggleSound();
}

void UIManager::ToggleMusic() {
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->ToggleMusic();
}

void UIManager::ButtonClickSound() {
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlaySound(sounds->button);
}

} // namespace Runner
