#pragma once
// The loading page: shown over whatever page is on show (not through the page stack), it
// loads a scene asynchronously and shows the progress on its slider. The engine switches to
// the new scene when the load is done, and this page goes with the menu scene.
//
// Contract:
// - Load(name) shows the page and starts the load at once. A load is never cancelled; a
//   second Load replaces the first (the latest request wins).
// - While loading, every 0.1 s of scaled time the progress is logged and set on the slider;
//   without a slider the load goes on with no display.
// - An unknown scene name is logged by the engine; the page hides again and nothing loads.

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Slider.h"
#include "ui/menus/SimpleMainMenuPage.h"

#include <memory>
#include <string>

namespace TowerDefense::UI {

class LoadingMenu : public SimpleMainMenuPage {
public:
    static constexpr float k_RefreshSeconds = 0.1f;

    // Scene data; may be left unset.
    Engine::Ref<Engine::UI::Slider> loadingSlider;
    /// The load under way (null before the first Load, or after an unknown name).
    std::shared_ptr<Engine::AsyncOperation> progress;

    void Load(const std::string& levelName);

private:
    Engine::Routine LoadingRoutine(std::string levelName);
};

} // namespace TowerDefense::UI
