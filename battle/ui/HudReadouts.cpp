/*
 * Fills the battle's read-out labels from the level manager, which is looked up anew at each use
 * and may be absent. Start subscribes to the level's events, and the handlers read the current
 * value again rather than take it from the event, then pass it to SetText. The wave's progress is
 * instead polled each frame, as it moves between events.
 */
#include "battle/ui/HudReadouts.h"

#include "battle/level/LevelManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <span>
#include <string_view>

namespace TowerDefense::UI::HUD {

namespace {

// Into the label's own string: the read-outs change many times a second (money comes with every
// kill) and should not make a string each time.
void SetText(const Engine::Ref<Engine::UI::Label>& label, std::string_view text) {
    // An unset label is passed over, and equal text is not assigned again.
    if (Engine::UI::Label* l = label.get(); l && l->text != text)
        l->text.assign(text);
}

// A health figure as the player reads it: whole numbers without decimals, a point otherwise.
// Written into `buffer`; the view is valid while it is.
std::string_view HealthText(float health, std::span<char, 32> buffer) {
    const int n = std::snprintf(buffer.data(), buffer.size(), "%g", double(health));
    // snprintf returns the length it wanted to write, or a negative number on failure; the clamp
    // to 0..31 keeps the view inside the buffer in both cases. 20 reads "20" and 2.5 reads "2.5".
    return {buffer.data(), size_t(std::clamp(n, 0, int(buffer.size()) - 1))};
}

} // namespace

void WaveUI::Start() {
    if (Engine::UI::Canvas* c = canvas.get())
        c->SetEnabled(false);
    Level::LevelManager* level = Level::LevelManager::instance();
    Level::WaveManager* waves = level ? level->waveManager() : nullptr;
    if (!waves)
        return;
    // Read once, so the total shown is the one the level had at the start. With no wave manager
    // the canvas stays hidden and nothing is subscribed.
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
    // The event tells of changes alone, so the opening amount needs its own call.
    Show();
}

void CurrencyUI::Show() {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level)
        return;
    char digits[16];
    // Sixteen characters hold any 32-bit amount, which takes 11 at most with its sign. to_chars
    // writes no terminator, so the text ends at written.ptr.
    const auto written =
        std::to_chars(std::begin(digits), std::end(digits), level->currency().currentCurrency());
    m_Text.assign(currencySymbol);
    m_Text.append(digits, written.ptr);
    SetText(display, m_Text);
}

float PlayerBaseHealth::TotalHealth() {
    Level::LevelManager* level = Level::LevelManager::instance();
    return level ? level->GetAllHomeBasesHealth() : 0.0f;
}

void PlayerBaseHealth::Start() {
    if (Level::LevelManager* level = Level::LevelManager::instance())
        for (const Engine::Ref<Level::PlayerHomeBase>& ref : level->homeBases)
            if (Level::PlayerHomeBase* base = ref.get()) {
                // The hit's details are ignored: Show sums all the bases again, so the order of
                // hits on different bases does not matter.
                m_Bases.push_back(base->configuration.healthChanged.Subscribe(
                    [this](const Core::Health::HealthChangeInfo&) { Show(); }));
            }
    Show();
}

void PlayerBaseHealth::Show() {
    std::array<char, 32> buffer;
    SetText(display, HealthText(TotalHealth(), buffer));
}

} // namespace TowerDefense::UI::HUD
