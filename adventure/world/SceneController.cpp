/*
 * Moves the game from one scene to another as a single coroutine: save state, take control from
 * the player, fade out, load, place the arriving object at the tagged entrance, fade in and give
 * control back. One controller outlives the scenes and remembers the zone and entrance that a
 * restart returns to. m_Transitioning spans the whole coroutine, and new transitions and restarts
 * are refused while it is set. State crosses the load through PersistentDataManager, whose calls
 * here depend on their order.
 */
#include "adventure/world/SceneController.h"

#include "adventure/ScreenFader.h"
#include "adventure/player/PlayerInput.h"
#include "adventure/world/PersistentDataManager.h"
#include "engine/platform/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"

namespace Adventure {

const char* ToString(DestinationTag tag) {
    static const char* const names[] = {"A", "B", "C", "D", "E", "F", "G"};
    const int i = int(tag);
    // A value outside the seven tags, such as one cast from an integer, gives "?" instead of
    // reading past the array.
    return i >= 0 && i < 7 ? names[i] : "?";
}

SceneController& SceneController::Instance() {
    if (SceneController* c = s_Instance.get())
        return *c;
    if (SceneController* found = Engine::FindObjectOfType<SceneController>()) {
        s_Instance = found;
        return *found;
    }
    auto& controller = Engine::CreateObject("SceneController").AddComponent<SceneController>();
    s_Instance = controller;
    return controller;
}

bool SceneController::Transitioning() {
    // Reads s_Instance directly, so merely asking does not create a controller.
    SceneController* c = s_Instance.get();
    return c && c->m_Transitioning;
}

void SceneController::OnCreate() {
    if (SceneController* existing = s_Instance.get(); existing && existing != this) {
        // This scene came from outside the kit (the mode page after a quit to the menu): a new
        // run of the adventure starts here, with nothing of the last one kept, and this is the
        // zone a restart comes back to.
        if (!existing->m_Transitioning) {
            // Skipped during a transition: SetupNewScene records the zone then, and the store has
            // to keep its records for the LoadAllData that follows the load.
            existing->m_CurrentZoneScene = Engine::SceneManager::activeSceneName();
            existing->m_ZoneRestartDestinationTag = DestinationTag::A;
            PersistentDataManager::ClearStore();
        }
        Engine::Destroy(sceneObject());
        return;
    }
    s_Instance = this;
    // Transition runs on this component across the load, so its object must outlive the scene
    // being left.
    Engine::DontDestroyOnLoad(sceneObject());
    FindPlayerInput();
    // When an entrance is set the zone is not recorded here; RestartZone falls back to the active
    // scene while the name is empty.
    if (!initialSceneTransitionDestination) {
        m_CurrentZoneScene = Engine::SceneManager::activeSceneName();
        m_ZoneRestartDestinationTag = DestinationTag::A;
    }
}

void SceneController::Start() {
    // On the first frame rather than at creation: the fader may have to be made from its
    // template, which is no job for a scene still being built.
    SceneTransitionDestination* entrance = initialSceneTransitionDestination.get();
    if (!entrance)
        return;
    SetEnteringGameObjectLocation(entrance);
    if (ScreenFader* fader = ScreenFader::Instance(); fader && fader->faderCanvasGroup) {
        fader->faderCanvasGroup->sceneObject().SetActive(true);
        // Covers the screen before the fade-in begins, so the scene is not shown at full
        // brightness first.
        ScreenFader::SetAlpha(1);
    }
    // Not awaited: OnReachDestination is raised without waiting for the fade to end.
    ScreenFader::FadeSceneIn();
    entrance->OnReachDestination.Invoke();
}

void SceneController::FindPlayerInput() {
    // Looks the input up only when none is held. After a load, Transition assigns it directly
    // instead.
    if (!m_PlayerInput)
        m_PlayerInput = PlayerInput::Instance();
}

// True means the caller must stop. `what` is used only to word the warning.
bool SceneController::Refuse(const std::string& what) const {
    if (!m_Transitioning)
        return false;
    Engine::Log::Warning("[ADVENTURE] A scene transition is running; " + what + " is refused");
    return true;
}

void SceneController::TransitionToScene(TransitionPoint& point) {
    TransitionToScene(point.newSceneName, point.transitionDestinationTag, point.transitionType);
}

void SceneController::TransitionToScene(const std::string& sceneName, DestinationTag tag,
                                        TransitionPoint::TransitionType type) {
    SceneController& c = Instance();
    if (c.Refuse("the transition to \"" + sceneName + "\""))
        return;
    c.StartRoutine(c.Transition(sceneName, tag, type));
}

void SceneController::RestartZone(bool) {
    SceneController& c = Instance();
    if (c.Refuse("the zone restart"))
        return;
    const std::string zone = c.m_CurrentZoneScene.empty() ? Engine::SceneManager::activeSceneName()
                                                          : c.m_CurrentZoneScene;
    // DifferentZone makes SetupNewScene record the same zone and entrance again once the scene is
    // back.
    c.StartRoutine(c.Transition(zone, c.m_ZoneRestartDestinationTag,
                                TransitionPoint::TransitionType::DifferentZone));
}

void SceneController::RestartZoneWithDelay(float delay, bool) {
    SceneController& c = Instance();
    // No refusal check at this point. RestartZone makes it when the delay is over, so a restart
    // that falls due during a transition is dropped, not postponed.
    c.StartRoutine(c.RestartAfter(delay));
}

Engine::Routine SceneController::RestartAfter(float delay) {
    co_await Engine::WaitForSeconds{delay};
    RestartZone(true);
}

SceneTransitionDestination* SceneController::GetDestinationFromTag(DestinationTag tag) {
    std::vector<SceneTransitionDestination*> entrances;
    Engine::FindObjectsOfType(entrances);
    // The first match wins, so a tag should be unique within a scene. Entrances already marked for
    // destruction are passed over.
    for (SceneTransitionDestination* e : entrances)
        if (e->destinationTag == tag && !e->isPendingDestroy())
            return e;
    Engine::Log::Warning(std::string("No entrance was found with the ") + Adventure::ToString(tag) +
                         " tag.");
    return nullptr;
}

void SceneController::SetEnteringGameObjectLocation(SceneTransitionDestination* entrance) {
    if (!entrance) {
        Engine::Log::Warning("Entering Transform's location has not been set.");
        return;
    }
    // An entrance with no object assigned moves nothing and gives no warning.
    if (Engine::SceneObject* o = entrance->transitioningSceneObject.get()) {
        o->transform().SetPositionAndRotation(entrance->transform().position(),
                                              entrance->transform().rotation());
        Engine::Log::Info("[ADVENTURE] " + o->name + " enters " +
                          Engine::SceneManager::activeSceneName() + " at " +
                          entrance->sceneObject().name);
    }
}

void SceneController::SetupNewScene(TransitionPoint::TransitionType type,
                                    SceneTransitionDestination* entrance) {
    if (!entrance) {
        Engine::Log::Warning("Restart information has not been set.");
        return;
    }
    // Other transition types leave the restart point alone: after entering a zone at B and then
    // moving on by another type, a restart still goes back to B.
    if (type == TransitionPoint::TransitionType::DifferentZone) {
        m_CurrentZoneScene = Engine::SceneManager::activeSceneName();
        m_ZoneRestartDestinationTag = entrance->destinationTag;
    }
}

// The name is taken by value because the coroutine goes on after its caller has returned; a
// reference could dangle after the first co_await.
Engine::Routine SceneController::Transition(std::string newSceneName, DestinationTag destinationTag,
                                            TransitionPoint::TransitionType transitionType) {
    m_Transitioning = true;
    // Saved while the old scene's persisters still exist and before anything changes during the
    // fade.
    PersistentDataManager::SaveAllData();
    FindPlayerInput();
    if (PlayerInput* input = m_PlayerInput.get())
        input->ReleaseControl();
    // Awaited, so the load starts only after the fade-out has finished.
    co_await ScreenFader::FadeSceneOut(ScreenFader::FadeType::Loading);

    std::shared_ptr<Engine::AsyncOperation> load;
    // An empty or unregistered name leaves `load` null, which leads into the recovery path below.
    if (!newSceneName.empty() && Engine::SceneRegistry::Contains(newSceneName))
        load = Engine::SceneManager::LoadSceneAsync(newSceneName);
    if (!load) {
        // The old scene stays: its persisters stay registered and it fades back in.
        Engine::Log::Error("[ADVENTURE] Cannot load the scene \"" + newSceneName +
                           "\"; staying in " + Engine::SceneManager::activeSceneName());
        co_await ScreenFader::FadeSceneIn();
        FindPlayerInput();
        if (PlayerInput* input = m_PlayerInput.get())
            input->GainControl();
        // This early exit must undo everything the start did: a flag left set would refuse each
        // later transition.
        m_Transitioning = false;
        co_return;
    }
    // Comes after the failure path, which still needs the old set. The stored records are
    // untouched and wait for the new scene.
    PersistentDataManager::ClearPersisters();
    co_await load;

    // Assigned outright rather than through FindPlayerInput, which would keep an input it already
    // holds. The new scene's input then has to be released as well, so the player cannot act
    // during the fade-in.
    m_PlayerInput = PlayerInput::Instance();
    if (PlayerInput* input = m_PlayerInput.get())
        input->ReleaseControl();
    // This only queues the load. The placement and OnReachDestination below happen first, and
    // persisters get their records at the manager's next Update, so restored state lands on top of
    // both.
    PersistentDataManager::LoadAllData();
    SceneTransitionDestination* entrance = GetDestinationFromTag(destinationTag);
    SetEnteringGameObjectLocation(entrance);
    SetupNewScene(transitionType, entrance);
    // Without a matching entrance nothing is moved and the restart point stays as it was, but the
    // fade-in and the return of control still take place.
    if (entrance)
        entrance->OnReachDestination.Invoke();
    co_await ScreenFader::FadeSceneIn();

    if (PlayerInput* input = m_PlayerInput.get())
        input->GainControl();
    // Cleared last, so requests made during the fade-in are refused too.
    m_Transitioning = false;
}

} // namespace Adventure
