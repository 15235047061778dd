#pragma once
// The one controller of scene transitions; it survives scene loads. A transition fades out
// with the loading overlay, saves what persists, loads the scene, places the heroine at the
// entrance, restores what persists and fades back in; the heroine has no control from the start
// of the fade-out to the end of the fade-in. It also restarts the current zone.
//
// Contracts: one transition at a time (another asked for while one runs is refused with a
// warning). A scene that cannot be loaded (an empty or unknown name) is logged as an error,
// and the old scene fades back in with control given back. A zone restart before any zone was
// recorded reloads the active scene. A controller placed in a scene that is loaded from
// outside the kit (the main menu's mode page) starts a new run there: that scene becomes the
// zone to restart and the persisted state of the last run is forgotten.

#include "adventure/world/SceneTransitionDestination.h"
#include "adventure/world/TransitionPoint.h"
#include "engine/scene/Routine.h"

#include <string>

class PlayerInput;

namespace Adventure {

class SceneController : public Engine::Component {
public:
    Engine::Ref<SceneTransitionDestination> initialSceneTransitionDestination;

    /// The existing controller, else one found in the scene, else a new object
    /// "SceneController" carrying one.
    static SceneController& Instance();
    static bool Transitioning();
    static void TransitionToScene(TransitionPoint& transitionPoint);
    /// Loads a scene by name (a pause menu's way home); the same routine and guards.
    static void TransitionToScene(const std::string& sceneName, DestinationTag tag,
                                  TransitionPoint::TransitionType type);
    /// The flag is accepted and changes nothing.
    static void RestartZone(bool resetHealth = true);
    static void RestartZoneWithDelay(float delay, bool resetHealth = true);
    /// The first entrance with that tag, or null with a warning.
    static SceneTransitionDestination* GetDestinationFromTag(DestinationTag tag);

    const std::string& currentZoneScene() const { return m_CurrentZoneScene; }
    DestinationTag zoneRestartDestinationTag() const { return m_ZoneRestartDestinationTag; }

protected:
    void OnCreate() override;
    void Start() override;

private:
    bool Refuse(const std::string& what) const;
    Engine::Routine Transition(std::string newSceneName, DestinationTag destinationTag,
                               TransitionPoint::TransitionType transitionType);
    Engine::Routine RestartAfter(float delay);
    void FindPlayerInput();
    static void SetEnteringGameObjectLocation(SceneTransitionDestination* entrance);
    void SetupNewScene(TransitionPoint::TransitionType type, SceneTransitionDestination* entrance);

    std::string m_CurrentZoneScene;
    DestinationTag m_ZoneRestartDestinationTag = DestinationTag::A;
    Engine::Ref<PlayerInput> m_PlayerInput;
    bool m_Transitioning = false;
    static inline Engine::Ref<SceneController> s_Instance;
};

/// Forwarders for scene events (a fall zone, a button).
class SceneControllerWrapper : public Engine::Component {
public:
    void RestartZone(bool resetHealth) { SceneController::RestartZone(resetHealth); }
    void TransitionToScene(TransitionPoint& point) { SceneController::TransitionToScene(point); }
    void RestartZoneWithDelay(float delay) { SceneController::RestartZoneWithDelay(delay, false); }
    void RestartZoneWithDelayAndHealthReset(float delay) {
        SceneController::RestartZoneWithDelay(delay, true);
    }
};

} // namespace Adventure
