#pragma once
// The adventure's pause: the pause button of PlayerInput toggles it. Pausing stops the time
// (scale 0), pauses the playing timeline directors, takes control from the heroine, stops camera
// shakes and shows the pause canvas; resuming undoes it and hides the pause, options, controls
// and audio canvases.
//
// Contracts: a resume asked for while the time already runs, or a pause asked for while the
// screen fades, is ignored; so is a pause asked for while a scene transition or a teleport runs
// or while the heroine has no control (a pause entered during a load would stop the next
// scene's fade-in for good). Works without a PlayerInput in the scene.
//
// The cursor: on its first frame it is held in the window and hidden, or, with
// `alwaysDisplayMouse`, free and shown; unless `alwaysDisplayMouse`, a pause frees and shows it
// and a resume holds and hides it again. When the StartUI goes (the zone is left, the game
// ends) the cursor is freed and shown, so no menu after it finds the cursor held.

#include "adventure/world/TimelineDirector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Adventure {

class StartUI : public Engine::Component {
public:
    bool alwaysDisplayMouse = false;
    Engine::Ref<Engine::SceneObject> pauseCanvas, optionsCanvas, controlsCanvas, audioCanvas;

    /// Resumes (the pause menu's Resume); nothing when not paused.
    void ExitPause();
    /// Resumes, then restarts the current zone with health reset.
    void RestartLevel();
    /// Ends the game.
    void Quit();

    bool inPause() const { return m_InPause; }

protected:
    /// Sets the cursor up and collects the scene's timeline directors.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SwitchPauseState();
    /// Held and hidden for play, free and shown for menus.
    static void HoldCursor(bool held);

    bool m_InPause = false;
    std::vector<Engine::Ref<TimelineDirector>> m_Directors;
};

} // namespace Adventure
