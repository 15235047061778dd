#pragma once
// The options page: master, effects and music volumes (kept in the game manager's save file),
// look sensitivity, graphics quality and the post-processing switch (kept in preferences).
//
// Contract:
// - Refresh, on the page's first frame and at every Show, only with a game manager: the
//   volume sliders take the stored volumes, the drop-down the stored quality (default 2), the
//   stored quality (default 0) is applied, and the sensitivity slider takes the stored value
//   (default 5). A control that changes runs its bound handler, which stores what it gets.
// - Moving a volume slider (UpdateVolumes) changes the mixer at once and saves nothing;
//   Hide saves the three volumes once. An unassigned volume slider counts as 1.
// - Without a game manager no volume is read or written.

#include "engine/scene/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "ui/menus/SimpleMainMenuPage.h"

namespace TowerDefense::UI {

class OptionsMenu : public SimpleMainMenuPage {
public:
    // Scene data. The volume sliders may be left unset.
    Engine::Ref<Engine::UI::Slider> masterSlider;
    Engine::Ref<Engine::UI::Slider> sfxSlider;
    Engine::Ref<Engine::UI::Slider> musicSlider;
    Engine::Ref<Engine::UI::Slider> touchSensitivitySlider;
    Engine::Ref<Engine::UI::Dropdown> quailtyDropDown;

    void Show() override;
    void Hide() override;

    // Bound to the page's controls.
    void UpdateVolumes();
    void LookSensitivity(float value);
    void PostProcessingToggle(bool value);
    void QuailtySettings(int value);

protected:
    void Start() override;

private:
    struct Volumes {
        float master, sfx, music;
    };
    Volumes ReadSliders() const;
    void Refresh();
};

} // namespace TowerDefense::UI
