/*
 * Builds the battle's screens out of canvases, panels, labels and buttons, and hands those widgets
 * to the components that drive them. BuildBattleHud creates the main canvas and calls the other
 * builders; the wave read-out, tower panel, build info and touch cards get child canvases of their
 * own, while the end screen is a separate canvas drawn above. A component is added before the
 * buttons that call it, because a click handler is bound to an existing target. MoneyFeedback is
 * the one behaviour defined here: it listens to GameUI and answers purchases with sounds and a
 * flash.
 */
#include "content/battle/BattleHud.h"

#include "battle/ui/EndGameScreen.h"
#include "battle/ui/GameUI.h"
#include "battle/ui/HudReadouts.h"
#include "battle/ui/TowerUI.h"

#include "content/missions/EndScreen.h"
#include "content/modes/ModeScenes.h"
#include "content/style/MenuStyle.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"

#include <functional>

#include "ui/menus/modes/SceneLoader.h"

namespace TowerDefense::Content {

namespace {

using namespace ::Content::Menu;
using Engine::SceneObject;
using Engine::Vector2;

const Engine::Color k_Bar{0.10f, 0.16f, 0.25f, 0.78f};

// The sound of every spend and payout of the display, and a red flash of the money read-out
// when it cannot pay.
class MoneyFeedback : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> source;
    Engine::Ref<Engine::UI::Label> coins;
    // Written back when a flash ends, so it has to match the colour ReadOut gives the value label.
    Engine::Color normal = Colors::Sun;
    Engine::Color refused{1, 0.3f, 0.3f, 1};

protected:
    void Start() override {
        // Without a GameUI at this moment nothing is subscribed, and the component stays silent
        // for its whole life.
        UI::GameUI* ui = UI::GameUI::instance();
        if (!ui)
            return;
        // The clips are function statics, so the handlers below can use them without capturing
        // them, and a display built for a later battle reuses them.
        static const Engine::AudioClipPtr build =
            Engine::AudioClip::Chirp("Build", 330, 660, 0.15f, 0.6f);
        static const Engine::AudioClipPtr upgrade =
            Engine::AudioClip::Chirp("Upgrade", 440, 990, 0.25f, 0.6f);
        static const Engine::AudioClipPtr sell =
            Engine::AudioClip::Chirp("Sell", 880, 440, 0.2f, 0.6f);
        static const Engine::AudioClipPtr refuse =
            Engine::AudioClip::Noise("Refused", 0.15f, 0.4f, 3);
        ui->towerPlaced.Subscribe(*this, [this](Towers::Tower&) { Play(build); });
        ui->towerUpgraded.Subscribe(*this, [this](Towers::Tower&) { Play(upgrade); });
        ui->towerSold.Subscribe(*this, [this](int32_t) { Play(sell); });
        ui->purchaseRefused.Subscribe(*this, [this] {
            Play(refuse);
            // A new refusal restarts the 0.4 seconds rather than adding to what is left.
            m_Flash = 0.4f;
        });
    }
    void Update() override {
        // At rest the label is left alone. The frame in which the timer crosses zero still gets
        // past this test and restores the colour: with steps of 0.15 the timer goes 0.25, 0.10,
        // -0.05, which shows red, red, normal.
        if (m_Flash <= 0)
            return;
        // Unscaled: the flash answers the player while the battle is frozen too.
        m_Flash -= Engine::Time::unscaledDeltaTime();
        if (Engine::UI::Label* label = coins.get())
            label->color = m_Flash > 0 ? refused : normal;
    }

private:
    void Play(const Engine::AudioClipPtr& clip) {
        // A missing source drops the sound without affecting the flash.
        if (Engine::AudioSource* s = source.get())
            s->PlayOneShot(clip);
    }
    // Seconds of flash left; zero or below means none is running.
    float m_Flash = 0;
};

// The name and price labels start blank and are handed to TowerSpawnButton together with the
// button, which gets no click handler here.
Engine::TemplateRef SpawnButtonTemplate() {
    return Engine::MakeTemplate("TowerButton", [](SceneObject& root) {
        TemplateCard(root, {190, 64}, k_Bar);
        auto& spawn = root.AddComponent<UI::TowerSpawnButton>();
        auto& buy = MakeButton(root, "BuyButton", "", {0, 0.5f}, {120, 52}, {6, 0}, Colors::Sky);
        spawn.buyButton = buy;
        // MakeButton returns the button alone, so its caption label has to be looked up among the
        // children.
        spawn.buttonText = buy.sceneObject().GetComponentInChildren<Engine::UI::Label>();
        spawn.priceText =
            TextBox(root, "Price", "", {1, 0.5f}, {56, 40}, {-6, 0}, 24, Colors::White, true);
        spawn.energyDefaultColor = Colors::Sun;
        spawn.energyInvalidColor = {1, 0.35f, 0.35f, 1};
    });
}

// Caption and value in one bar along the top.
Engine::UI::Label& ReadOut(SceneObject& hud, const std::string& name, const std::string& caption,
                           float x) {
    // Bars are 220 wide and placed by their left edge; the callers use 16, 252 and 488, a step of
    // 236 that leaves gaps of 16. A wider bar means moving its neighbours too.
    SceneObject& bar = Panel(hud, name, {0, 1}, {220, 56}, {x, -16}, k_Bar);
    TextBox(bar, "Caption", caption, {0, 0.5f}, {100, 40}, {8, 0}, 20, Colors::White);
    return TextBox(bar, "Value", "", {1, 0.5f}, {110, 40}, {-8, 0}, 28, Colors::Sun, true);
}

void BuildReadOuts(SceneObject& hud) {
    // The wave read-out has a canvas of its own, so WaveUI can switch it without touching the
    // coins and base health, which sit directly on the main display.
    SceneObject& waveRoot = hud.CreateChild("Wave");
    waveRoot.AddComponent<Engine::UI::RectTransform>().StretchToParent();
    auto& waveCanvas = waveRoot.AddComponent<Engine::UI::Canvas>();
    auto& wave = waveRoot.AddComponent<UI::HUD::WaveUI>();
    wave.canvas = waveCanvas;
    wave.display = ReadOut(waveRoot, "WaveBar", "Wave", 16);
    // A thin strip inside the lower edge of the wave bar: the bar covers 16 to 72 below the top
    // and the strip 64 to 70, inset by 10 at both sides.
    auto& fill =
        Place(waveRoot, "WaveFill", {0, 1}, {200, 6}, {26, -64}).AddComponent<Engine::UI::Image>();
    fill.color = Colors::Grass;
    fill.filled = true;
    // Purely a picture, so it must not catch clicks.
    fill.raycastTarget = false;
    wave.waveFillImage = fill;

    auto& coins = hud.AddComponent<UI::HUD::CurrencyUI>();
    coins.display = ReadOut(hud, "CoinsBar", "Coins", 252);
    auto& feedback = hud.AddComponent<MoneyFeedback>();
    feedback.source = hud.AddComponent<Engine::AudioSource>();
    // Takes the label from the currency display, so that display must have been given its read-out
    // first.
    feedback.coins = coins.display;
    auto& health = hud.AddComponent<UI::HUD::PlayerBaseHealth>();
    health.display = ReadOut(hud, "BaseBar", "Stable", 488);
}

void BuildTowerPanel(SceneObject& hud) {
    SceneObject& root = hud.CreateChild("TowerPanel");
    root.AddComponent<Engine::UI::RectTransform>().StretchToParent();
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    // Above the main display at 0 and below the end screen at 20, so an open panel does not cover
    // the result.
    canvas.sortOrder = 5;
    auto& panel = root.AddComponent<UI::TowerUI>();
    panel.canvas = canvas;
    SceneObject& card = Panel(root, "Card", {0.5f, 0.5f}, {320, 196}, {0, 0}, Colors::Card);
    panel.panelRectTransform = card.GetComponent<Engine::UI::RectTransform>();
    panel.screenOffset = {0, 150}; // above the tower, clear of it and its neighbours
    panel.towerName =
        TextBox(card, "Name", "", {0.5f, 1}, {300, 34}, {0, -8}, 26, Colors::Ink, true);
    auto& info = card.AddComponent<UI::TowerInfoDisplay>();
    // A caption and its value, in the left or the right half of a row.
    auto field = [&](const char* name, const char* caption, float row, bool right) {
        // Values start 78 to the right of their captions, at 90 in the left half and 243 in the
        // right, where a width of 70 ends at 313 inside the 320 wide card.
        const float x = right ? 165.0f : 12.0f;
        TextBox(card, std::string(name) + "Caption", caption, {0, 1}, {80, 26}, {x, row}, 16);
        // A plain return would deduce a Label by value and copy it. The reference wrapper keeps
        // the label in the card, and the callers unwrap it with get().
        return std::ref(
            TextBox(card, name, "", {0, 1}, {70, 26}, {x + 78, row}, 18, Colors::Ink, true));
    };
    info.level = field("Level", "Level", -44, false).get();
    info.dps = field("Dps", "Damage/s", -44, true).get();
    info.health = field("Health", "Health", -72, false).get();
    info.sellPrice = field("SellPrice", "Sells for", -72, true).get();
    panel.upgradeDescription =
        TextBox(card, "UpgradeText", "", {0.5f, 1}, {300, 24}, {0, -100}, 15);
    panel.towerInfoDisplay = info;
    // Both buttons call methods of the panel component, which in turn keeps references to them, so
    // the two sides are linked in both directions.
    auto& upgrade =
        MakeButton(card, "UpgradeButton", "Upgrade (U)", {0, 0}, {140, 48}, {12, 12}, Colors::Grass,
                   ::Content::Menu::On(panel, &UI::TowerUI::UpgradeButtonClick));
    auto& sell =
        MakeButton(card, "SellButton", "Sell (X)", {1, 0}, {140, 48}, {-12, 12}, Colors::Berry,
                   ::Content::Menu::On(panel, &UI::TowerUI::SellButtonClick));
    panel.upgradeButton = upgrade;
    panel.sellButton = sell;
}

void BuildBuildInfo(SceneObject& hud) {
    SceneObject& root = hud.CreateChild("BuildInfo");
    root.AddComponent<Engine::UI::RectTransform>().StretchToParent();
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    auto& build = root.AddComponent<UI::BuildInfoUI>();
    build.canvas = canvas;
    // The group sits on the root, so fading it takes in the whole card with its texts.
    build.fade = root.AddComponent<Engine::UI::CanvasGroup>();
    SceneObject& card = Panel(root, "Card", {0.5f, 1}, {600, 56}, {40, -96}, k_Bar);
    // The same display component as in the tower panel, but given just a name and a size; its
    // level, damage, health and price labels stay unset here.
    auto& info = card.AddComponent<UI::TowerInfoDisplay>();
    info.towerName =
        TextBox(card, "Name", "", {0, 0.5f}, {140, 40}, {10, 0}, 24, Colors::Sun, true);
    TextBox(card, "SizeCaption", "Size", {0, 0.5f}, {50, 40}, {150, 0}, 18, Colors::White);
    info.dimensions =
        TextBox(card, "Size", "", {0, 0.5f}, {50, 40}, {200, 0}, 20, Colors::White, true);
    TextBox(card, "Hint", "Click a cell (or arrows, Enter)  |  Right click: cancel", {1, 0.5f},
            {340, 40}, {-10, 0}, 16, Colors::White);
    build.towerInfoDisplay = info;
}

// A small card that follows the finger: the confirm buttons (build, cancel) or the invalid
// ones (a note and cancel).
UI::MovingCanvas& TouchCard(SceneObject& hud, const char* name, bool valid,
                            Input::TowerDefenseTouchInput& touch) {
    SceneObject& root = hud.CreateChild(name);
    root.AddComponent<Engine::UI::RectTransform>().StretchToParent();
    auto& moving = root.AddComponent<UI::MovingCanvas>();
    moving.canvasEnabled = root.AddComponent<Engine::UI::Canvas>();
    // Lifts the card 110 from the point it follows, so the finger does not hide the buttons.
    moving.offset = {0, 110};
    SceneObject& card = Panel(root, "Card", {0.5f, 0.5f}, {250, 70}, {0, 0}, k_Bar);
    // The card is what moves; the root stays stretched over the screen.
    moving.content = card.GetComponent<Engine::UI::RectTransform>();
    // The left half depends on the card's kind, while cancel sits on the right of both. Two widths
    // of 115 with margins of 7 leave a gap of 6 in the 250 wide card.
    if (valid)
        MakeButton(card, "ConfirmButton", "Build", {0, 0.5f}, {115, 56}, {7, 0}, Colors::Grass,
                   On(touch, &Input::TowerDefenseTouchInput::OnConfirm));
    else
        TextBox(card, "Note", "Not here", {0, 0.5f}, {115, 56}, {7, 0}, 20, Colors::White, true);
    MakeButton(card, "CancelButton", "Cancel", {1, 0.5f}, {115, 56}, {-7, 0}, Colors::Berry,
               On(touch, &Input::TowerDefenseTouchInput::OnCancel));
    return moving;
}

void BuildTouchButtons(SceneObject& hud, Input::TowerDefenseTouchInput& touch) {
    touch.confirmationButtons = TouchCard(hud, "ConfirmButtons", true, touch);
    touch.invalidButtons = TouchCard(hud, "InvalidButtons", false, touch);
}

void BuildEndScreen() {
    // Order 20 puts the result above the main display and the tower panel.
    SceneObject& root = ::Content::Modes::ScreenCanvas("EndScreen", 20);
    auto& screen = root.AddComponent<UI::HUD::EndGameScreen>();
    // Dereferenced without a test: ScreenCanvas has to deliver an object that already carries a
    // Canvas.
    auto& canvas = *root.GetComponent<Engine::UI::Canvas>();
    canvas.keyboardNavigation = true; // arrows / D-pad and Enter / A work the buttons
    screen.endGameCanvas = canvas;
    screen.menuSceneName = "LevelSelect";
    screen.audioSource = root.AddComponent<Engine::AudioSource>();
    screen.victorySound = Engine::AudioClip::Chirp("Victory", 523, 1046, 0.8f, 0.7f);
    screen.defeatSound = Engine::AudioClip::Chirp("Defeat", 440, 196, 0.9f, 0.7f);
    auto& shade = Fill(root, "Shade").AddComponent<Engine::UI::Image>();
    shade.color = Colors::Shade;
    screen.background = shade;
    screen.winBackgroundColor = {0.10f, 0.35f, 0.15f, 0.6f};
    screen.loseBackgroundColor = {0.45f, 0.08f, 0.10f, 0.6f};

    SceneObject& card = Panel(root, "Card", {0.5f, 0.5f}, {680, 440}, {0, 0}, Colors::Card);
    screen.endGameMessageText =
        TextBox(card, "Headline", "", {0.5f, 1}, {640, 60}, {0, -24}, 40, Colors::Ink, true);
    SceneObject& panelObject = Place(card, "ScorePanel", {0.5f, 1}, {640, 240}, {0, -90});
    auto& panel = panelObject.AddComponent<ScorePanel>();
    ::Content::Missions::BuildStarRow(panelObject, panel);
    TextBox(panelObject, "CoinsCaption", "Coins", {0.5f, 1}, {200, 40}, {-110, -160}, 26,
            Colors::Ink, true);
    panel.RewardedCoins = TextBox(panelObject, "Coins", "0", {0.5f, 1}, {200, 40}, {110, -160}, 30,
                                  Colors::Sun, true);
    screen.scorePanel = panel;

    SceneObject& next = Place(card, "NextLevel", {0.5f, 0}, {200, 70}, {-215, 30});
    // The screen is given the holder, not the button inside it, so switching the holder off
    // removes the button with its caption.
    screen.nextLevelButton = next;
    MakeButton(next, "NextLevelButton", "Next Level", {0.5f, 0.5f}, {200, 70}, {0, 0},
               Colors::Grass, On(screen, &UI::HUD::EndGameScreen::GoToNextLevel));
    // The three buttons are 200 wide with centres 215 apart, which leaves gaps of 15 and a row of
    // 630 in the 680 wide card. The row keeps its places when the next-level holder is hidden.
    MakeButton(card, "RestartButton", "Restart", {0.5f, 0}, {200, 70}, {0, 30}, Colors::Sun,
               On(screen, &UI::HUD::EndGameScreen::RestartLevel));
    MakeButton(card, "MenuButton", "Level Select", {0.5f, 0}, {200, 70}, {215, 30}, Colors::Sky,
               On(screen, &UI::HUD::EndGameScreen::GoToMainMenu));
}

} // namespace

UI::BuildSidebar& BuildBattleHud(const std::string& scene,
                                 const std::vector<Engine::TemplateRef>& towers,
                                 Input::TowerDefenseTouchInput& touch) {
    SceneObject& hud = ::Content::Modes::ScreenCanvas("PlayHud", 0);
    const std::string title = ::Content::Modes::TitleOf(scene, scene);
    TextBox(hud, "Title", title, {0, 1}, {400, 40}, {16, -84}, 28, Colors::White, true);
    BuildReadOuts(hud);

    // The height fits five cards of 64 with four gaps of 10, 360 in all. It has to follow the card
    // height in SpawnButtonTemplate, the spacing below and the number of towers.
    SceneObject& list = Place(hud, "BuildList", {0, 0.5f}, {190, 5 * 64 + 4 * 10}, {111, -10});
    auto& layout = list.AddComponent<Engine::UI::VerticalLayoutGroup>();
    layout.spacing = 10;
    auto& sidebar = list.AddComponent<UI::BuildSidebar>();
    // The list gets the template, the parent for its buttons and the towers here; no tower button
    // is made in this function itself.
    sidebar.towerSpawnButton = SpawnButtonTemplate();
    sidebar.buttonParent = list;
    sidebar.towers = towers;

    // The offset of 204 clears the pause button in the corner: a margin of 24, its width of 160
    // and a gap of 20.
    sidebar.startWaveButton =
        MakeButton(hud, "StartWaveButton", "Start Waves", {1, 1}, {200, 64}, {-204, -24},
                   Colors::Grass, On(sidebar, &UI::BuildSidebar::StartWaveButtonPressed))
            .sceneObject();
    // The loader comes before the pause menu, which takes it as the way out to the level
    // selection, and the menu comes before the pause button that opens it.
    auto& loader =
        Engine::CreateObject("SceneLoader").AddComponent<TowerDefense::UI::SceneLoader>();
    loader.sceneToLoadName = "LevelSelect";
    auto& pause = ::Content::Modes::BuildPauseMenu(title, "Level Select", loader);
    MakeButton(hud, "PauseButton", "Pause", {1, 1}, {160, 64}, {-24, -24}, Colors::Stone,
               On(pause, &TowerDefense::UI::PauseMenu::Pause));
    TextBox(hud, "Controls",
            "1-5: build  |  Tab: next tower, U: upgrade, X: sell  |  WASD, right drag: move  |  "
            "Q/E, wheel: zoom  |  N: start",
            {0.5f, 0}, {1100, 30}, {0, 14}, 18, Colors::White);

    BuildTowerPanel(hud);
    BuildBuildInfo(hud);
    BuildTouchButtons(hud, touch);
    BuildEndScreen();
    return sidebar;
}

} // namespace TowerDefense::Content
