#pragma once
// The end-of-mission screen: opens on the level manager's first outcome, turns the stars
// collected and the seconds left into a score, records the level, pays the stars' coins
// through the score panel, tints the background, plays the outcome's sound and offers the next
// level, a restart or the main menu.
//
// Contract:
// - Hidden (canvas and next-level button) from its first frame until an outcome arrives.
// - Only the first outcome counts: a mission lost and then won pays and records once.
// - Stars = 3 - stars still in StarSet, kept within [0, 3]; score = seconds left on the
//   scene's ThingMonitor × stars × 2.
// - A scene outside the level list shows its own name in the headline and records nothing;
//   the coins are still paid.
// - Missing collaborators (level manager, monitor, game manager, score panel) are logged as
//   warnings and skipped.
// - Every button stops listening, sets the time scale to 1 and loads; then the runner's run,
//   when one lives, is ended. The next-level button does nothing on the last level.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "missions/LevelManagerNew.h"
#include "missions/ScorePanel.h"
#include "missions/Star.h"

#include <cstdint>
#include <string>

class MyEndGameScreen : public Engine::Component {
public:
    static constexpr std::int32_t k_StarsPerMission = 3;

    // Scene data.
    StarsRuntimeSet* StarSet = nullptr;
    Engine::AudioClipPtr victorySound;
    Engine::AudioClipPtr defeatSound;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<Engine::UI::Canvas> endGameCanvas;
    Engine::Ref<Engine::UI::Label> endGameMessageText;
    Engine::Ref<ScorePanel> scorePanel;
    std::string menuSceneName = "MainMenu";
    std::string levelCompleteText = "{0} COMPLETE!";
    std::string levelFailedText = "{0} FAILED!";
    Engine::Ref<Engine::UI::Image> background;
    Engine::Color winBackgroundColor = Engine::Color::white();
    Engine::Color loseBackgroundColor = Engine::Color::white();
    Engine::Ref<Engine::UI::Canvas> nextLevelButton;
    Engine::BoundEvent<> OnEndGameScreenOpen;
    Engine::Ref<Engine::UI::Label> RewardedCoins; // kept for scene data; not driven

    void GoToMainMenu();
    void RestartLevel();
    void GoToNextLevel();

    /// An outcome has opened the screen.
    bool opened() const { return m_Opened; }

protected:
    void Start() override;
    void OnDestroy() override;

    Engine::Ref<LevelManagerNew> m_LevelManager;

private:
    void Victory();
    void Defeat();
    void OpenEndGameScreen(const std::string& endResultText);
    std::int32_t CalculateScore() const;
    std::int32_t CalculateFinalScore() const;
    void LazyLoad();
    void SafelyUnsubscribe();
    void ShowNextLevelButton(bool shown);
    void Load(const std::string& scene);

    Engine::Event<>::Subscription m_Completed;
    Engine::Event<>::Subscription m_Failed;
    bool m_Opened = false;
};
