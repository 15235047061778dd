#pragma once
// The battle's end screen: opens once when the level is won or lost, shows the stars earned
// (through the score panel, which pays their coins), records the level with the game manager
// and offers the way on: the menu, a restart, or the next level of the list after a victory.
//
// Contract:
// - Opens at most once per scene, whatever the level raises afterwards.
// - Stars from the home bases' health left (sum of current over sum of maximum): all of it
//   3, half or more 2, any 1, none 0 (and 0 without bases).
// - A level of the list is recorded with its stars, a defeat too (with 0); the headline is the
//   outcome text with the level's name (else the scene's) in upper case.
// - Opening puts the battle display in GameOver (time frozen); each way out sets the time
//   scale back to 1 before loading.

#include "missions/ScorePanel.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <memory>
#include <string>

namespace TowerDefense::UI::HUD {

/// Stars for a ratio of health left in [0, 1].
int32_t StarsForHealthRatio(float ratio);

class EndGameScreen : public Engine::Component {
public:
    // Scene data.
    std::shared_ptr<const Engine::AudioClip> victorySound;
    std::shared_ptr<const Engine::AudioClip> defeatSound;
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<Engine::UI::Canvas> endGameCanvas;
    Engine::Ref<Engine::UI::Label> endGameMessageText;
    Engine::Ref<ScorePanel> scorePanel;
    std::string menuSceneName = "LevelSelect";
    std::string levelCompleteText = "{0} COMPLETE!";
    std::string levelFailedText = "{0} FAILED!";
    Engine::Ref<Engine::UI::Image> background;
    Engine::Color winBackgroundColor;
    Engine::Color loseBackgroundColor;
    Engine::Ref<Engine::SceneObject> nextLevelButton;

    bool opened() const { return m_Opened; }
    int32_t starsEarned() const { return m_Stars; }
    /// The stars the home bases' health left is worth now.
    static int32_t CalculateStars();

    void GoToMainMenu();
    void RestartLevel();
    void GoToNextLevel();

protected:
    void Start() override;

private:
    void Victory();
    void Defeat();
    void Open(const std::string& resultText);
    void Play(const std::shared_ptr<const Engine::AudioClip>& clip);
    void StopListening();

    bool m_Opened = false;
    int32_t m_Stars = 0;
    Engine::Event<>::Subscription m_Completed;
    Engine::Event<>::Subscription m_Failed;
};

} // namespace TowerDefense::UI::HUD
