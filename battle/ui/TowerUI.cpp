/*
 * Fills, places and fades the battle panels that describe towers. TowerUI follows GameUI's
 * selection, holds a reference to the chosen tower and rechecks its upgrade button whenever the
 * money changes. BuildInfoUI follows GameUI's state and runs a small fade state machine from
 * Update. Both pass the tower to a TowerInfoDisplay for the detailed texts, and button clicks go
 * back to GameUI, which is asked to do the upgrade or sale. Each panel hides itself in Start
 * before it subscribes, so it begins hidden even without a GameUI.
 */
#include "battle/ui/TowerUI.h"

#include "battle/level/LevelManager.h"

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace TowerDefense::UI {

namespace {

void SetText(const Engine::Ref<Engine::UI::Label>& label, const std::string& text) {
    if (Engine::UI::Label* l = label.get())
        l->text = text;
}

void SetShown(const Engine::Ref<Engine::UI::Button>& button, bool shown) {
    if (Engine::UI::Button* b = button.get())
        b->sceneObject().SetActive(shown);
}

// Gives null for an index out of range, an unset slot or a template without a TowerLevel. Callers
// can therefore ask for level + 1 freely: with three levels, asking for index 3 from index 2 gives
// null, which they read as no further upgrade.
const Towers::TowerLevel* LevelAt(const Towers::Tower& tower, int level) {
    if (level < 0 || level >= int(tower.levels.size()) || !tower.levels[size_t(level)])
        return nullptr;
    return tower.levels[size_t(level)]->InspectComponent<Towers::TowerLevel>();
}

std::string Upper(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string TwoDecimals(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", double(value));
    return buffer;
}

// %g drops trailing zeros, so 50 prints as "50" and 12.5 as "12.5". It keeps six significant
// digits: 1234567 would print as "1.23457e+06".
std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}

Core::Economy::Currency* LevelCurrency() {
    Level::LevelManager* level = Level::LevelManager::instance();
    return level ? &level->currency() : nullptr;
}

} // namespace

void TowerInfoDisplay::Show(const Towers::Tower& tower, int levelOfTower) {
    const Towers::TowerLevel* data = LevelAt(tower, levelOfTower);
    // Leaves before any label is touched, so the former texts stay as they were.
    if (!data)
        return;
    SetText(towerName, tower.towerName);
    SetText(description, data->description());
    // Damage per second needs the live level; a template's inert copy is not asked.
    if (Towers::TowerLevel* live = tower.currentTowerLevel();
        live && levelOfTower == tower.currentLevel())
        SetText(dps, TwoDecimals(live->GetTowerDps()));
    // The two halves have different sources: current health comes from the tower itself, the
    // maximum from the data of the level asked for.
    SetText(health,
            Number(tower.configuration.currentHealth()) + "/" + std::to_string(data->maxHealth()));
    SetText(level, std::to_string(levelOfTower + 1));
    SetText(dimensions,
            std::to_string(tower.dimensions.x) + ", " + std::to_string(tower.dimensions.y));
    if (const Towers::TowerLevel* next = LevelAt(tower, levelOfTower + 1))
        SetText(upgradeCost, std::to_string(next->cost()));
    SetText(sellPrice, std::to_string(tower.GetSellLevel(levelOfTower)));
}

void TowerUI::Start() {
    Hide();
    GameUI* ui = GameUI::instance();
    if (!ui)
        return;
    ui->selectionChanged.Subscribe(*this, [this](Towers::Tower* tower) {
        if (tower)
            Show(*tower);
        else
            Hide();
    });
    ui->stateChanged.Subscribe(*this, [this](GameUI::State, GameUI::State now) {
        if (now == GameUI::State::GameOver)
            Hide();
    });
}

bool TowerUI::shown() const {
    const Engine::UI::Canvas* c = canvas.get();
    return c && c->enabled();
}

void TowerUI::Show(Towers::Tower& tower) {
    m_Tower = tower;
    // Forgets the last placement, so the LateUpdate call below positions the panel even if the
    // point has not changed.
    m_Placed = false;
    if (Engine::UI::Canvas* c = canvas.get())
        c->SetEnabled(true);
    SetShown(sellButton, tower.GetSellLevel(tower.currentLevel()) > 0);
    SetText(towerName, tower.towerName);
    if (const Towers::TowerLevel* level = LevelAt(tower, tower.currentLevel()))
        SetText(description, level->description());
    const Towers::TowerLevel* next = LevelAt(tower, tower.currentLevel() + 1);
    // At the last level the text is emptied, otherwise the previous tower's upgrade description
    // would remain.
    SetText(upgradeDescription, next ? Upper(next->upgradeDescription()) : std::string());
    // Held in m_Currency until Hide resets it, so the button follows the money only while a tower
    // is shown.
    if (Core::Economy::Currency* currency = LevelCurrency())
        m_Currency = currency->currencyChanged.Subscribe([this] { UpdateUpgradeButton(); });
    // The event reports only changes, so the button's first state has to be set here.
    UpdateUpgradeButton();
    if (TowerInfoDisplay* info = towerInfoDisplay.get())
        info->Show(tower);
    // Places the panel at once instead of leaving it at the previous tower's spot until the next
    // LateUpdate.
    LateUpdate();
}

void TowerUI::UpdateUpgradeButton() {
    const Towers::Tower* tower = m_Tower.get();
    if (!tower)
        return;
    SetShown(upgradeButton, !tower->isAtMaxLevel());
    const Core::Economy::Currency* currency = LevelCurrency();
    // The maximum level is tested before the price, so GetCostForNextLevel is asked only when
    // there is a next level. Without a level manager there is no currency and the button stays
    // unusable.
    if (Engine::UI::Button* button = upgradeButton.get())
        button->interactable =
            !tower->isAtMaxLevel() && currency && currency->CanAfford(tower->GetCostForNextLevel());
}

void TowerUI::Hide() {
    m_Tower.Reset();
    m_Currency.Reset();
    if (Engine::UI::Canvas* c = canvas.get())
        c->SetEnabled(false);
}

void TowerUI::LateUpdate() {
    const Towers::Tower* tower = m_Tower.get();
    Engine::UI::RectTransform* panel = panelRectTransform.get();
    Engine::Camera* camera = Engine::Camera::main();
    if (!tower || !panel || !camera)
        return;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(tower->transform().position());
    // With the default offset, a tower at screen point (400, 300) puts the panel at (400, 390).
    const Engine::Vector2 at{screen.x + screenOffset.x, screen.y + screenOffset.y};
    const Engine::Vector2 size{float(Engine::Screen::width()), float(Engine::Screen::height())};
    // Exact comparison is enough: a still tower and camera yield the same numbers each frame, and
    // the slightest movement places the panel again.
    if (m_Placed && at == m_PlacedAt && size == m_PlacedOnScreen)
        return;
    panel->SetScreenPosition(at);
    m_Placed = true;
    m_PlacedAt = at;
    m_PlacedOnScreen = size;
}

// Works on GameUI's selection, not on m_Tower; a click with nothing selected does nothing.
void TowerUI::UpgradeButtonClick() {
    if (GameUI* ui = GameUI::instance(); ui && ui->currentSelectedTower())
        ui->UpgradeSelectedTower();
}

void TowerUI::SellButtonClick() {
    if (GameUI* ui = GameUI::instance(); ui && ui->currentSelectedTower())
        ui->SellSelectedTower();
}

void BuildInfoUI::Start() {
    HideEnd();
    GameUI* ui = GameUI::instance();
    if (!ui)
        return;
    ui->stateChanged.Subscribe(*this, [this](GameUI::State, GameUI::State now) {
        GameUI* display = GameUI::instance();
        // Read while the event is being handled, so GameUI must have set the tower before it
        // announces a building state; with a null tower the panel hides.
        const Towers::Tower* tower = display ? display->towerToBuild() : nullptr;
        if ((now == GameUI::State::Building || now == GameUI::State::BuildingWithDrag) && tower)
            Show(*tower);
        else
            Hide();
    });
}

void BuildInfoUI::Show(const Towers::Tower& tower) {
    // The texts are filled before the state is looked at, so switching towers while the panel is
    // fully shown updates it without replaying the fade.
    if (TowerInfoDisplay* info = towerInfoDisplay.get())
        info->Show(tower, 0);
    if (Engine::UI::Canvas* c = canvas.get())
        c->SetEnabled(true);
    if (m_State == AnimationState::Shown)
        return;
    if (m_State == AnimationState::Hiding)
        ShowEnd();
    else
        m_State = AnimationState::Showing;
}

void BuildInfoUI::Hide() {
    if (m_State == AnimationState::Hidden)
        return;
    // A Hide that comes before the first fade step finds nothing visible and ends at once.
    // Otherwise the fade runs down from its present value: from 0.4 with a 0.2 s clip it takes
    // about 0.08 s.
    if (m_Shown <= 0)
        HideEnd();
    else
        m_State = AnimationState::Hiding;
}

void BuildInfoUI::ShowEnd() {
    m_State = AnimationState::Shown;
    SetFade(1);
}

void BuildInfoUI::HideEnd() {
    m_State = AnimationState::Hidden;
    SetFade(0);
    // The canvas goes off only here, after the fade, since disabling it in Hide would cut the
    // fade-out short.
    if (Engine::UI::Canvas* c = canvas.get())
        c->SetEnabled(false);
}

void BuildInfoUI::SetFade(float shown) {
    // Clamping absorbs the last step's overshoot: 0.95 plus a step of 0.083 is stored as 1.
    m_Shown = std::clamp(shown, 0.0f, 1.0f);
    if (Engine::UI::CanvasGroup* group = fade.get())
        group->alpha = m_Shown;
}

// At 60 frames a second the default clip of 0.2 s gives steps of about 0.083, so a full fade takes
// about 12 frames. A clipLength of zero or less makes the step 1 and ends the fade in a single
// Update.
void BuildInfoUI::Update() {
    // Unscaled: the panel answers the player even while the battle is frozen.
    const float step = clipLength > 0 ? Engine::Time::unscaledDeltaTime() / clipLength : 1;
    if (m_State == AnimationState::Showing) {
        SetFade(m_Shown + step);
        if (m_Shown >= 1)
            ShowEnd();
    } else if (m_State == AnimationState::Hiding) {
        SetFade(m_Shown - step);
        if (m_Shown <= 0)
            HideEnd();
    }
}

} // namespace TowerDefense::UI
