/*
 * Builds the end-of-mission screen from code and hands its parts to the components that run it.
 * BuildEndScreen makes a disabled root canvas, then the shade, the card and the score panel,
 * storing them in MyEndGameScreen or ScorePanel as it goes; BuildStarRow fills the panel's star
 * list. The stars set is kept by pointer, so it must outlive the screen. Button clicks go straight
 * to methods of the returned screen.
 */
#include "content/missions/EndScreen.h"

#include "content/modes/ModeScenes.h"
#include "content/style/MenuStyle.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"

namespace Content::Missions {

using namespace Content::Menu;
using Engine::SceneObject;

void BuildStarRow(SceneObject& panelObject, ScorePanel& panel) {
    // The three stars sit 130 apart around the middle: x is -130, 0 and 130 for k of 0, 1 and 2.
    for (int k = 0; k < 3; ++k) {
        const float x = -130.0f + 130.0f * static_cast<float>(k);
        TextBox(panelObject, "StarSlot" + std::to_string(k), "\u2605", {0.5f, 1}, {120, 120},
                {x, -4}, 110, Colors::Stone);
        auto& lit = TextBox(panelObject, "Star" + std::to_string(k), "\u2605", {0.5f, 1},
                            {120, 120}, {x, -4}, 110, Colors::Sun);
        // The lit star shares the slot's place and size, so switching it on covers the grey one;
        // pushing in loop order makes starImages[0] the leftmost.
        lit.sceneObject().SetActive(false);
        panel.starImages.emplace_back(lit.sceneObject());
    }
}

MyEndGameScreen& BuildEndScreen(StarsRuntimeSet& stars) {
    SceneObject& root = Modes::ScreenCanvas("EndScreen", 20);
    auto& screen = root.AddComponent<MyEndGameScreen>();
    // Dereferenced without a check, so ScreenCanvas must return an object that already carries a
    // Canvas.
    auto& canvas = *root.GetComponent<Engine::UI::Canvas>();
    canvas.SetEnabled(false);         // until the mission ends
    canvas.keyboardNavigation = true; // arrows / D-pad and Enter / A work the buttons
    screen.endGameCanvas = canvas;
    screen.StarSet = &stars;
    screen.menuSceneName = "LevelSelect";
    screen.audioSource = root.AddComponent<Engine::AudioSource>();
    screen.victorySound = Engine::AudioClip::Chirp("Victory", 523, 1046, 0.8f, 0.7f);
    screen.defeatSound = Engine::AudioClip::Chirp("Defeat", 440, 196, 0.9f, 0.7f);

    auto& shade = Fill(root, "Shade").AddComponent<Engine::UI::Image>();
    shade.color = Colors::Shade;
    screen.background = shade;
    screen.winBackgroundColor = {0.10f, 0.35f, 0.15f, 0.6f};
    screen.loseBackgroundColor = {0.45f, 0.08f, 0.10f, 0.6f};

    SceneObject& card = Panel(root, "Card", {0.5f, 0.5f}, {680, 500}, {0, 0}, Colors::Card);
    screen.endGameMessageText =
        TextBox(card, "Headline", "", {0.5f, 1}, {640, 60}, {0, -24}, 40, Colors::Ink, true);

    SceneObject& panelObject = Place(card, "ScorePanel", {0.5f, 1}, {640, 300}, {0, -90});
    auto& panel = panelObject.AddComponent<ScorePanel>();
    BuildStarRow(panelObject, panel);
    TextBox(panelObject, "ScoreCaption", "Score", {0.5f, 1}, {200, 40}, {-110, -150}, 26,
            Colors::Ink, true);
    panel.ScoreText = TextBox(panelObject, "Score", "0", {0.5f, 1}, {200, 40}, {110, -150}, 30,
                              Colors::Ink, true);
    TextBox(panelObject, "CoinsCaption", "Coins", {0.5f, 1}, {200, 40}, {-110, -200}, 26,
            Colors::Ink, true);
    panel.RewardedCoins = TextBox(panelObject, "Coins", "0", {0.5f, 1}, {200, 40}, {110, -200}, 30,
                                  Colors::Sun, true);
    screen.scorePanel = panel;

    // The button hangs under a holder that starts inactive, which hides the button with it. The
    // three buttons are 200 wide at x -215, 0 and 215, leaving 15 between them.
    SceneObject& next = Place(card, "NextLevel", {0.5f, 0}, {200, 70}, {-215, 30});
    screen.nextLevelButton = next.AddComponent<Engine::UI::Canvas>();
    next.SetActive(false);
    MakeButton(next, "NextLevelButton", "Next Level", {0.5f, 0.5f}, {200, 70}, {0, 0},
               Colors::Grass, On(screen, &MyEndGameScreen::GoToNextLevel));
    MakeButton(card, "RestartButton", "Restart", {0.5f, 0}, {200, 70}, {0, 30}, Colors::Sun,
               On(screen, &MyEndGameScreen::RestartLevel));
    MakeButton(card, "MenuButton", "Level Select", {0.5f, 0}, {200, 70}, {215, 30}, Colors::Sky,
               On(screen, &MyEndGameScreen::GoToMainMenu));
    return screen;
}

} // namespace Content::Missions
