#pragma once
// The runner's heads-up display: the start page (play, menu, settings, the daily gift and a
// rewarded video for coins), the in-run header with the live score and runner coins, and the
// game-over page (best score, new-best badge, restart) one second after a run ends; the
// settings panel with the sound and music switches; the gift-opening page.
//
// Contract:
// - Driven by the runner game state: Playing shows the run page at once, GameOver the
//   game-over page 1 s later; other states change nothing.
// - The daily gift resets its timer only when the gift page accepted the gift; the coins go to
//   the runner wallet as it accepts them.
// - The one-shot rewarded-video listener is added once per request and removed when the HUD is
//   disabled or destroyed.
// - Buttons of the mobile services show only while the services are running.

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "runner/GameState.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Runner {

class RewardUIController;
class ShareUIController;

class UIManager : public Engine::Component {
public:
    static constexpr float k_GameOverDelay = 1;
    static constexpr float k_RestartDelay = 0.2f;
    static constexpr const char* k_GrabText = "GRAB YOUR REWARD!";

    // Scene data.
    Engine::Ref<Engine::SceneObject> mainCanvas, characterSelectionUI, header, title;
    Engine::Ref<Engine::UI::Label> score, bestScore, coinText;
    Engine::Ref<Engine::SceneObject> newBestScore;
    Engine::Ref<Engine::SceneObject> playBtn, restartBtn, characterBtn, menuButtons;
    Engine::Ref<Engine::SceneObject> dailyRewardBtn;
    Engine::Ref<Engine::UI::Label> dailyRewardBtnText;
    Engine::Ref<RewardUIController> rewardUI;
    Engine::Ref<Engine::SceneObject> settingsUI;
    Engine::Ref<Engine::SceneObject> soundOnBtn, soundOffBtn, musicOnBtn, musicOffBtn;
    Engine::Ref<Engine::SceneObject> watchRewardedAdBtn;
    Engine::Ref<Engine::SceneObject> leaderboardBtn, achievementBtn, shareBtn;
    Engine::Ref<Engine::SceneObject> storeUI, shareUI;
    Engine::Ref<ShareUIController> shareUIController;
    /// The buttons that open the store page; shown, like the services' buttons, only while the
    /// mobile services run.
    Engine::Ref<Engine::SceneObject> storeBtn;
    /// Looked up on the first frame on `score` and `dailyRewardBtn`.
    Engine::Ref<Engine::Animator> scoreAnimator, dailyRewardAnimator;

    void StartGame();
    void EndGame();
    void RestartGame();
    void ShowSettingsUI();
    void HideSettingsUI();
    void ShowStoreUI();
    void HideStoreUI();
    void ShowCharacterSelectionScene();
    void CloseCharacterSelectionScene();
    void WatchRewardedAd();
    void GrabDailyReward();
    /// True when the gift page accepted the reward.
    bool ShowRewardUI(std::int32_t reward);
    void HideRewardUI();
    /// Unless sharing is off: the share page with the run's screenshot.
    void ShowShareUI();
    void HideShareUI();
    /// Open the game services' views once signed in; before that, start signing in.
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    /// The links of the scene's AppInfo: its store page, its social pages.
    void RateApp();
    void OpenTwitterPage();
    void OpenFacebookPage();
    void ToggleSound();
    void ToggleMusic();
    void ButtonClickSound();

    void Reset();
    void ShowStartUI();
    void ShowGameUI();
    void ShowGameOverUI();
    void ShowWatchForCoinsBtn();
    void ShowDailyRewardBtn();

    /// "REWARD IN hh:mm:ss" for a span of seconds.
    static std::string CountdownText(std::int64_t seconds);
    static bool MobileServicesEnabled();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static void SetActive(const Engine::Ref<Engine::SceneObject>& o, bool active);
    static bool IsShown(const Engine::Ref<Engine::SceneObject>& o);
    static void SetText(const Engine::Ref<Engine::UI::Label>& label, std::string_view text);
    using CountdownBuffer = std::array<char, 48>;
    static std::string_view WriteCountdown(std::int64_t seconds, CountdownBuffer& text);

    Engine::Event<Runner::GameState, Runner::GameState>::Subscription m_StateChanged;
    Engine::Event<std::int32_t>::Subscription m_ScoreUpdated;
    Engine::Event<>::Subscription m_AdCompleted;
    Engine::DelayedCallId m_GameOverCall;
};

} // namespace Runner
