#include "battle/ui/HudReadouts.h"

#include "battle/level/LevelManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <cstdio>

namespace TowerDefense::UI::HUD {

namespace {

void SetText(const Engine::Ref<Engine::UI::Label>& label, const std::string& text) {
    if (Engine::UI::Label* l = label.get())
        l->text = text;
}

// A health figure as the player reads it: whole numbers without decimals, a point otherwise.
std::string HealthText(float health) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(health));
    return buffer;
}

} // namespace

void WaveUI::Start() {
    if (Engine::UI::Canvas* c = canvas.get())
        c->SetEnabled(false);
    Level::LevelManager* level = Level::LevelManager::instance();
    Level::WaveManager* waves = level ? level->waveManager() : nullptr;
    if (!waves)
        return;
    m_TotalWaves = waves->totalWaves();
    waves->waveChanged.Subscribe(*this, [this] { UpdateWaveText(); });
}

void WaveUI::UpdateWaveText() {
    if (Engine::UI::Canvas* c = canvas.get())
        c->SetEnabled(true);
    Level::LevelManager* level = Level::LevelManager::instance();
    if (Level::WaveManager* waves = level ? level->waveManager() : nullptr)
        SetText(display, std::to_string(waves->waveNumber()) + "/" + std::to_string(m_TotalWaves));
}

void WaveUI::Update() {
    Level::LevelManager* level = Level::LevelManager::instance();
    Level::WaveManager* waves = level ? level->waveManager() : nullptr;
    if (Engine::UI::Image* fill = waveFillImage.get(); fill && waves)
        fill->fillAmount = waves->waveProgress();
}

void CurrencyUI::Start() {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level) {
        Engine::Log::Error("[UI] No level manager to get currency from");
        return;
    }
    m_Currency = level->currency().currencyChanged.Subscribe([this] { Show(); });
    Show();
}

void CurrencyUI::Show() {
    if (Level::LevelManager* level = Level::LevelManager::instance())
        SetText(display, currencySymbol + std::to_string(level->currency().currentCurrency()));
}

float PlayerBaseHealth::TotalHealth() {
    Level::LevelManager* level = Level::LevelManager::instance();
    return level ? level->GetAllHomeBasesHealth() : 0.0f;
}

void PlayerBaseHealth::Start() {
    if (Level::LevelManager* level = Level::LevelManager::instance())
        for (const Engine::Ref<Level::PlayerHomeBase>& ref : level->homeBases)
            if (Level::PlayerHomeBase* base = ref.get()) {
                m_Bases.push_back(base->configuration.healthChanged.Subscribe(
                    [this](const Core::Health::HealthChangeInfo&) { Show(); }));
            }
    Show();
}

void PlayerBaseHealth::Show() {
    SetText(display, HealthText(TotalHealth()));
}

} // namespace TowerDefense::UI::HUD
