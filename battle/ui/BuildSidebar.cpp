/*
 * Turns the level's tower list into tappable buttons and passes each tap on to the battle display.
 * The sidebar copies one template per tower, hands the copy its tower and listens to its tap
 * event; a tap then travels from the widget through the spawn button to BuildTower, which puts
 * GameUI into build mode. No money is taken here: the currency only drives the price colour, and
 * GameUI takes the payment when the tower is placed.
 */
#include "battle/ui/BuildSidebar.h"

#include "battle/level/LevelManager.h"
#include "battle/towers/Tower.h"
#include "battle/ui/GameUI.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace TowerDefense::UI {

void TowerSpawnButton::InitializeButton(const Engine::TemplateRef& tower) {
    m_Tower = tower;
    const Towers::Tower* t = tower ? tower->InspectComponent<Towers::Tower>() : nullptr;
    if (Engine::UI::Label* label = buttonText.get(); label && t)
        label->text = t->towerName;
    if (Engine::UI::Label* price = priceText.get(); price && t)
        price->text = std::to_string(t->purchaseCost());
    if (Engine::UI::Button* button = buyButton.get())
        button->onClick.AddWiredListener(*this, &TowerSpawnButton::OnClick);
    if (Level::LevelManager* level = Level::LevelManager::instance())
        m_Currency = level->currency().currencyChanged.Subscribe([this] { UpdateAffordability(); });
    // The subscription reports later changes only, so the first colour is set by hand.
    UpdateAffordability();
}

// Needs label, tower and level together; with one missing the colour stays as it is. The button
// remains tappable either way, so a tower priced 50 can be picked with 40 in hand.
void TowerSpawnButton::UpdateAffordability() {
    const Towers::Tower* t = m_Tower ? m_Tower->InspectComponent<Towers::Tower>() : nullptr;
    Level::LevelManager* level = Level::LevelManager::instance();
    if (Engine::UI::Label* price = priceText.get(); price && t && level)
        price->color = level->currency().CanAfford(t->purchaseCost()) ? energyDefaultColor
                                                                      : energyInvalidColor;
}

void TowerSpawnButton::OnClick() {
    buttonTapped.Raise(m_Tower);
}

void BuildSidebar::Start() {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level) {
        Engine::Log::Error("[UI] No level manager for tower list");
        return;
    }
    // Subscribed before the template check below, so the start-wave button follows the level's
    // phase even when no tower buttons can be made.
    level->levelStateChanged.Subscribe(*this, [this](Level::LevelState, Level::LevelState now) {
        if (Engine::SceneObject* button = startWaveButton.get())
            button->SetActive(now == Level::LevelState::Intro ||
                              now == Level::LevelState::Building);
    });
    if (!towerSpawnButton)
        return;
    Engine::Transform* parent = buttonParent ? &buttonParent->transform() : &transform();
    for (const Engine::TemplateRef& tower : towers) {
        Engine::SceneObject& copy = towerSpawnButton->Instantiate(parent);
        auto* button = copy.GetComponent<TowerSpawnButton>();
        // A copy without the component stays in the scene but gets no tower, no listener and no
        // entry in m_Buttons.
        if (!button)
            continue;
        const Towers::Tower* t = tower ? tower->InspectComponent<Towers::Tower>() : nullptr;
        copy.name = t ? t->towerName + "Button" : copy.name;
        button->InitializeButton(tower);
        button->buttonTapped.Subscribe(
            *this, [this](const Engine::TemplateRef& picked) { BuildTower(picked); });
        m_Buttons.emplace_back(*button);
    }
}

void BuildSidebar::BuildTower(const Engine::TemplateRef& tower) {
    GameUI* ui = GameUI::instance();
    // SetToBuildMode throws outside Normal, so the frozen states leave here and a running
    // placement is cancelled below, which brings the display back to Normal.
    if (!ui || ui->state() == GameUI::State::Paused || ui->state() == GameUI::State::GameOver)
        return;
    if (ui->isBuilding())
        ui->CancelGhostPlacement();
    ui->SetToBuildMode(tower);
}

void BuildSidebar::StartWaveButtonPressed() {
    if (Level::LevelManager* level = Level::LevelManager::instance())
        level->BuildingCompleted();
}

} // namespace TowerDefense::UI
