/*
 * Turns the level's first outcome event into the closing screen of a battle. Start hides the
 * canvas and subscribes; Victory or Defeat then runs Open for the shared part (stars, headline,
 * recording, freezing the battle) before adding its own sound, colour and next-level button.
 * Opening drops both subscriptions, and so does each way out, so a late level event cannot open
 * the screen while the scene is being left. The exits go through Load, because the frozen time
 * scale has to be undone first.
 */
#include "battle/ui/EndGameScreen.h"

#include "battle/level/LevelManager.h"
#include "battle/ui/GameUI.h"

#include "data/GameManager.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cctype>

namespace TowerDefense::UI::HUD {

namespace {

using Game::GameManager;

std::string Upper(std::string text) {
    // toupper is undefined for negative values other than EOF, so each byte is taken as an
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Format(std::string pattern, const std::string& value) {
    // The search resumes after the inserted text, so a value that itself holds {0} is not expanded
    // again and the loop ends. The pattern "{0} FAILED!" with MEADOW gives "MEADOW FAILED!".
    for (size_t at = pattern.find("{0}"); at != std::string::npos;
         at = pattern.find("{0}", at + value.size()))
        pattern.replace(at, 3, value);
    return pattern;
}

const Core::Game::LevelItem* CurrentLevel() {
    const GameManager* manager = GameManager::instance();
    return manager ? manager->GetLevelForCurrentScene() : nullptr;
}

// The entry after the current scene's level in the list, or null (also on the last level).
const Core::Game::LevelItem* NextLevel() {
    const GameManager* manager = GameManager::instance();
    const Core::Game::LevelList* list = manager ? manager->levelList : nullptr;
    if (!list)
        return nullptr;
    const int index = list->IndexOf(manager->GetLevelForCurrentScene());
    // In a list of five, index 3 leads to entry 4 and index 4 to null; a negative index, for a
    // level not found, gives null as well.
    return index >= 0 && index + 1 < list->Count() ? &(*list)[index + 1] : nullptr;
}

void Load(const std::string& scene) {
    Engine::Time::SetTimeScale(1); // the screen froze the battle; the next scene must run
    Engine::World::current().LoadScene(scene);
}

} // namespace

int32_t StarsForHealthRatio(float ratio) {
    if (!(ratio > 0)) // NaN counts as nothing left
        return 0;
    // The tolerance accepts a ratio that rounding left just under 1. Further down, 0.5 gives 2
    // stars and 0.49 gives 1.
    if (Engine::Mathf::Approximately(ratio, 1) || ratio >= 1)
        return 3;
    return ratio >= 0.5f ? 2 : 1;
}

int32_t EndGameScreen::CalculateStars() {
    const Level::LevelManager* level = Level::LevelManager::instance();
    if (!level)
        return 0;
    float current = 0;
    float maximum = 0;
    // Health is pooled across the bases before dividing: 50 of 100 and 100 of 100 make 150 of 200,
    // a ratio of 0.75 and so 2 stars. A ref that resolves to null adds to neither sum.
    for (const Engine::Ref<Level::PlayerHomeBase>& ref : level->homeBases)
        if (const Level::PlayerHomeBase* base = ref.get()) {
            current += base->configuration.currentHealth();
            maximum += base->configuration.maxHealth;
        }
    return maximum > 0 ? StarsForHealthRatio(current / maximum) : 0;
}

void EndGameScreen::Start() {
    if (Engine::UI::Canvas* canvas = endGameCanvas.get())
        canvas->SetEnabled(false);
    if (Engine::SceneObject* next = nextLevelButton.get())
        next->SetActive(false);
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level) {
        Engine::Log::Warning("[GAME] Battle end screen without a level manager: it never opens");
        return;
    }
    m_Completed = level->levelCompleted.Subscribe([this] { Victory(); });
    m_Failed = level->levelFailed.Subscribe([this] { Defeat(); });
}

void EndGameScreen::StopListening() {
    m_Completed.Reset();
    m_Failed.Reset();
}

void EndGameScreen::Open(const std::string& resultText) {
    // Set before the rest, so an outcome raised from within the calls below finds the screen
    // opened and returns.
    m_Opened = true;
    StopListening();
    if (Engine::UI::Canvas* canvas = endGameCanvas.get())
        canvas->SetEnabled(true);
    m_Stars = CalculateStars();
    if (ScorePanel* panel = scorePanel.get())
        panel->SetStars(m_Stars, 0);
    const Core::Game::LevelItem* level = CurrentLevel();
    const std::string name = level ? level->name : Engine::World::current().activeSceneName();
    if (Engine::UI::Label* message = endGameMessageText.get())
        message->text = Format(resultText, Upper(name));
    // A level found here proves that the game manager exists, because CurrentLevel returns null
    // without one; hence instance() is used unchecked.
    if (level)
        GameManager::instance()->CompleteLevel(level->id, m_Stars, 0);
    if (GameUI* ui = GameUI::instance()) {
        // The ghost goes first: once the display is in GameOver, SetState refuses the change to
        // Normal that cancelling relies on.
        if (ui->state() == GameUI::State::Building)
            ui->CancelGhostPlacement();
        ui->GameOver();
    }
}

void EndGameScreen::Victory() {
    if (m_Opened)
        return;
    Open(levelCompleteText);
    Play(victorySound);
    if (Engine::UI::Image* image = background.get())
        image->color = winBackgroundColor;
    // After a victory on the last level NextLevel is null, and the button stays hidden.
    if (Engine::SceneObject* next = nextLevelButton.get())
        next->SetActive(NextLevel() != nullptr);
}

void EndGameScreen::Defeat() {
    if (m_Opened)
        return;
    Open(levelFailedText);
    if (Engine::SceneObject* next = nextLevelButton.get())
        next->SetActive(false);
    Play(defeatSound);
    if (Engine::UI::Image* image = background.get())
        image->color = loseBackgroundColor;
}

void EndGameScreen::Play(const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (Engine::AudioSource* source = audioSource.get(); source && clip)
        source->PlayOneShot(clip);
}

void EndGameScreen::GoToMainMenu() {
    StopListening();
    Load(menuSceneName);
}

void EndGameScreen::RestartLevel() {
    StopListening();
    Load(Engine::World::current().activeSceneName());
}

void EndGameScreen::GoToNextLevel() {
    StopListening();
    // Without a next level nothing is loaded and the time scale stays as it is.
    if (const Core::Game::LevelItem* next = NextLevel())
        Load(next->sceneName);
}

} // namespace TowerDefense::UI::HUD
