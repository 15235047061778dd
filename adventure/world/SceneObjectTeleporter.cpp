/*
 * Moves one object inside the loaded scene from a coroutine that runs on a single shared
 * component. Each Teleport() form works out a target position, gets that component from Instance()
 * and starts Transition(), which can wrap the move in a loss of control and a fade. While the
 * coroutine waits on a fade, Transitioning() reports true, and StartUI reads that to refuse a
 * pause.
 */
#include "adventure/world/SceneObjectTeleporter.h"

#include "adventure/ScreenFader.h"
#include "adventure/player/PlayerInput.h"
#include "adventure/world/SceneController.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"

namespace Adventure {

SceneObjectTeleporter& SceneObjectTeleporter::Instance() {
    // The cached reference answers first; the search then picks up a teleporter placed in the
    // scene, and a new object is made when both fail.
    if (SceneObjectTeleporter* t = s_Instance.get())
        return *t;
    if (SceneObjectTeleporter* found = Engine::FindObjectOfType<SceneObjectTeleporter>()) {
        s_Instance = found;
        return *found;
    }
    auto& teleporter =
        Engine::CreateObject("SceneObjectTeleporter").AddComponent<SceneObjectTeleporter>();
    s_Instance = teleporter;
    return teleporter;
}

bool SceneObjectTeleporter::Transitioning() {
    // Reads s_Instance rather than calling Instance(), so merely asking does not create the
    // object.
    SceneObjectTeleporter* t = s_Instance.get();
    return t && t->m_Transitioning;
}

void SceneObjectTeleporter::OnCreate() {
    // A second teleporter, such as one in a newly loaded scene, destroys its own object and leaves
    // the first in charge.
    if (SceneObjectTeleporter* existing = s_Instance.get(); existing && existing != this) {
        Engine::Destroy(sceneObject());
        return;
    }
    s_Instance = this;
    Engine::DontDestroyOnLoad(sceneObject());
}

void SceneObjectTeleporter::Teleport(TransitionPoint& point) {
    SceneTransitionDestination* entrance =
        SceneController::GetDestinationFromTag(point.transitionDestinationTag);
    if (!entrance) {
        Engine::Log::Warning("Entering Transform's location has not been set.");
        return;
    }
    Engine::SceneObject* traveller = point.transitioningSceneObject.get();
    if (!traveller)
        return;
    SceneObjectTeleporter& t = Instance();
    // The entrance gives only its position, so the traveller keeps its rotation.
    t.StartRoutine(t.Transition(*traveller, true, entrance->transform().position(), true));
}

void SceneObjectTeleporter::Teleport(Engine::SceneObject& object, Engine::Transform& destination) {
    SceneObjectTeleporter& t = Instance();
    t.StartRoutine(t.Transition(object, false, destination.position(), false));
}

void SceneObjectTeleporter::Teleport(Engine::SceneObject& object, Engine::Vector3 position) {
    SceneObjectTeleporter& t = Instance();
    t.StartRoutine(t.Transition(object, false, position, false));
}

Engine::Routine SceneObjectTeleporter::Transition(Engine::Ref<Engine::SceneObject> object,
                                                  bool releaseControl, Engine::Vector3 position,
                                                  bool fade) {
    m_Transitioning = true;
    if (releaseControl) {
        if (!m_PlayerInput)
            m_PlayerInput = PlayerInput::Instance();
        if (PlayerInput* input = m_PlayerInput.get())
            input->ReleaseControl();
    }
    if (fade)
        co_await ScreenFader::FadeSceneOut(ScreenFader::FadeType::Black);
    // Tested after the fade, since the object may have gone while the coroutine waited; control
    // and the fade-in still follow.
    if (object)
        object->transform().SetPosition(position);
    if (fade)
        co_await ScreenFader::FadeSceneIn();
    if (releaseControl)
        if (PlayerInput* input = m_PlayerInput.get())
            input->GainControl();
    m_Transitioning = false;
}

} // namespace Adventure
