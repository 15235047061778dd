/*
 * Moves settings between the page's controls and their stores. Refresh carries stored values into
 * the controls, and the bound handlers carry changes back out. The volumes travel as a set of
 * three, so a change to one slider sends the other two along. Setting a control can run its
 * handler, which makes the order of steps in Refresh matter.
 */
#include "ui/menus/modes/OptionsMenu.h"

#include "data/GameManager.h"
#include "data/PreferenceKeys.h"
#include "engine/platform/Device.h"

namespace TowerDefense::UI {

namespace {
// The drop-down shows quality 2 when nothing is stored; the level applied reads 0.
constexpr std::int32_t k_DropDownQualityDefault = 2;

float ValueOr1(const Engine::Ref<Engine::UI::Slider>& slider) {
    return slider ? slider->value() : 1.0f;
}

void SetIfAssigned(const Engine::Ref<Engine::UI::Slider>& slider, float value) {
    if (slider)
        slider->SetValue(value);
}
} // namespace

void OptionsMenu::Start() {
    Refresh();
}

// Refreshes first, so the controls already hold the stored values when the base page is shown.
void OptionsMenu::Show() {
    Refresh();
    SimpleMainMenuPage::Show();
}

void OptionsMenu::Hide() {
    const Volumes v = ReadSliders();
    if (Game::GameManager* manager = Game::GameManager::instance())
        manager->SetVolumes(v.master, v.sfx, v.music, true);
    SimpleMainMenuPage::Hide();
}

void OptionsMenu::UpdateVolumes() {
    const Volumes v = ReadSliders();
    if (Game::GameManager* manager = Game::GameManager::instance())
        manager->SetVolumes(v.master, v.sfx, v.music, false);
}

void OptionsMenu::LookSensitivity(float value) {
    PreferenceKeys::LookSensitivity.Set(value);
}

void OptionsMenu::PostProcessingToggle(bool value) {
    PreferenceKeys::PostProcessing.Set(value ? 1 : 0);
}

void OptionsMenu::QuailtySettings(int value) {
    Engine::QualitySettings::SetQualityLevel(value);
    PreferenceKeys::Quality.Set(value);
}

// The order must match the fields of Volumes: master, sfx, music. With only a master slider at
// 0.4, the result is 0.4, 1, 1.
OptionsMenu::Volumes OptionsMenu::ReadSliders() const {
    return {ValueOr1(masterSlider), ValueOr1(sfxSlider), ValueOr1(musicSlider)};
}

void OptionsMenu::Refresh() {
    Game::GameManager* manager = Game::GameManager::instance();
    if (!manager)
        return;
    Volumes stored{};
    // All three volumes are copied out before a slider moves, because a moved slider can run
    // UpdateVolumes while the others still hold old positions. With 0.5, 0.8, 0.3 stored and all
    // sliders at 1, the first change sends 0.5, 1, 1, and the later ones correct the rest.
    manager->GetVolumes(stored.master, stored.sfx, stored.music);
    SetIfAssigned(masterSlider, stored.master);
    SetIfAssigned(sfxSlider, stored.sfx);
    SetIfAssigned(musicSlider, stored.music);
    if (quailtyDropDown)
        quailtyDropDown->SetValue(PreferenceKeys::Quality.Get(k_DropDownQualityDefault));
    // Read after the drop-down is set, so a level its handler has just stored is the one applied.
    Engine::QualitySettings::SetQualityLevel(PreferenceKeys::Quality.Get());
    SetIfAssigned(touchSensitivitySlider, PreferenceKeys::LookSensitivity.Get());
}

} // namespace TowerDefense::UI
