/*
 * Turns a mission's outcome into an end screen, a score and a recorded result. Start subscribes
 * Victory and Defeat to the level manager's two events; both go through OpenEndGameScreen, which
 * sets m_Opened and drops the subscriptions, so a later outcome changes nothing. Stars and score
 * are worked out at that moment from the star set and the scene's ThingMonitor, then handed to the
 * score panel and the game manager. The button methods drop the subscriptions too, since they can
 * be called before any outcome.
 */
#include "missions/MyEndGameScreen.h"

#include "data/GameManager.h"
#include "engine/platform/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "missions/RunnerLink.h"
#include "missions/ThingMonitor.h"

#include <algorithm>
#include <cctype>

namespace {

using TowerDefense::Game::GameManager;

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, so the lambda takes unsigned char:
    // where char is signed, bytes above 127 would otherwise arrive negative.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Format(std::string pattern, const std::string& value) {
    // The search resumes behind the inserted value, so a value that itself contains {0} is not
    // expanded again and the loop ends. With the value FOREST, "{0} COMPLETE!" becomes "FOREST
    // COMPLETE!".
    for (std::size_t at = pattern.find("{0}"); at != std::string::npos;
         at = pattern.find("{0}", at + value.size()))
        pattern.replace(at, 3, value);
    return pattern;
}

// The next entry of the level list after the current scene's level, or null.
const Core::Game::LevelItem* NextLevel(const GameManager& manager) {
    const Core::Game::LevelList* list = manager.levelList;
    if (!list)
        return nullptr;
    const int index = list->IndexOf(manager.GetLevelForCurrentScene());
    // A negative index means the scene has no place in the list. With 5 levels, index 4 gives 5 >=
    // 5, so the last level has no successor.
    if (index < 0 || index + 1 >= list->Count())
        return nullptr;
    return &(*list)[index + 1];
}

} // namespace

void MyEndGameScreen::LazyLoad() {
    if (!m_LevelManager)
        m_LevelManager = LevelManagerNew::instance();
}

void MyEndGameScreen::Start() {
    LazyLoad();
    if (endGameCanvas)
        endGameCanvas->SetEnabled(false);
    ShowNextLevelButton(false);
    if (LevelManagerNew* manager = m_LevelManager.get()) {
        // Both callbacks capture this, so the subscriptions must be reset before the component
        // goes away; OnDestroy does so when neither an outcome nor a button has.
        m_Completed = manager->levelCompleted.Subscribe([this] { Victory(); });
        m_Failed = manager->levelFailed.Subscribe([this] { Defeat(); });
    } else {
        Engine::Log::Warning("[GAME] End screen without a mission level manager: it never opens");
    }
    RunnerLink::StartGame();
}

void MyEndGameScreen::OnDestroy() {
    SafelyUnsubscribe();
}

void MyEndGameScreen::SafelyUnsubscribe() {
    m_Completed.Reset();
    m_Failed.Reset();
}

void MyEndGameScreen::ShowNextLevelButton(bool shown) {
    if (Engine::UI::Canvas* button = nextLevelButton.get()) {
        button->SetEnabled(shown);
        button->sceneObject().SetActive(shown);
    }
}

std::int32_t MyEndGameScreen::CalculateScore() const {
    const auto left = StarSet ? static_cast<std::int32_t>(StarSet->Items.size()) : 0;
    // With 1 star left the result is 2; with 5 left, 3 - 5 = -2 is raised to 0. Without a StarSet
    // nothing counts as left, which gives the full 3.
    return std::clamp(k_StarsPerMission - left, 0, k_StarsPerMission);
}

std::int32_t MyEndGameScreen::CalculateFinalScore() const {
    const ThingMonitor* monitor = Engine::FindObjectOfType<ThingMonitor>();
    if (!monitor) {
        Engine::Log::Warning("[GAME] No mission monitor in the scene: the score counts no time");
        return 0;
    }
    // 40 seconds left and 2 stars give 40 * 2 * 2 = 160. No stars give 0 whatever the time left.
    return std::max(0, monitor->totalRem) * CalculateScore() * 2;
}

void MyEndGameScreen::OpenEndGameScreen(const std::string& endResultText) {
    // Set before the open event is raised, so an outcome that one of its listeners causes returns
    // early in Victory or Defeat.
    m_Opened = true;
    SafelyUnsubscribe();
    GameManager* manager = GameManager::instance();
    if (!manager)
        Engine::Log::Warning("[GAME] No game manager: the mission is not recorded");
    const Core::Game::LevelItem* level = manager ? manager->GetLevelForCurrentScene() : nullptr;

    if (endGameCanvas)
        endGameCanvas->SetEnabled(true);
    OnEndGameScreenOpen.Invoke();

    const std::int32_t stars = CalculateScore();
    const std::int32_t score = CalculateFinalScore();
    if (ScorePanel* panel = scorePanel.get())
        panel->SetStars(stars, score);
    else
        Engine::Log::Warning("[GAME] End screen without a score panel: no stars shown or paid");

    const std::string name = level ? level->name : Engine::World::current().activeSceneName();
    if (endGameMessageText)
        endGameMessageText->text = Format(endResultText, Upper(name));
    // level can be non-null only when manager is, so this one test covers both pointers.
    if (level)
        manager->CompleteLevel(level->id, stars, score);
}

void MyEndGameScreen::Victory() {
    if (m_Opened)
        return;
    OpenEndGameScreen(levelCompleteText);
    if (audioSource && victorySound)
        audioSource->PlayOneShot(victorySound);
    if (background)
        background->color = winBackgroundColor;
    // Start has hidden the button. A win brings it back when NextLevel finds an entry, so the last
    // level and an unlisted scene leave it hidden.
    if (nextLevelButton) {
        const GameManager* manager = GameManager::instance();
        ShowNextLevelButton(manager && NextLevel(*manager));
    }
}

void MyEndGameScreen::Defeat() {
    if (m_Opened)
        return;
    OpenEndGameScreen(levelFailedText);
    ShowNextLevelButton(false);
    if (audioSource && defeatSound)
        audioSource->PlayOneShot(defeatSound);
    if (background)
        background->color = loseBackgroundColor;
}

void MyEndGameScreen::Load(const std::string& scene) {
    Engine::World::current().LoadScene(scene);
    RunnerLink::GameOver();
}

void MyEndGameScreen::GoToMainMenu() {
    SafelyUnsubscribe();
    Engine::Time::SetTimeScale(1);
    Load(menuSceneName);
}

void MyEndGameScreen::RestartLevel() {
    SafelyUnsubscribe();
    Engine::Time::SetTimeScale(1);
    // The scene name is used rather than the level entry, so a scene outside the level list can be
    // restarted as well.
    Load(Engine::World::current().activeSceneName());
}

void MyEndGameScreen::GoToNextLevel() {
    Engine::Time::SetTimeScale(1);
    SafelyUnsubscribe();
    // The next level is looked up again here, not remembered from Victory, so the call does not
    // depend on the button having been shown.
    const GameManager* manager = GameManager::instance();
    if (const Core::Game::LevelItem* next = manager ? NextLevel(*manager) : nullptr)
        Load(next->sceneName);
}
