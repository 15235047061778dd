#pragma once
// The one mover for teleports within a scene; it survives scene loads. A teleport to an
// entrance (through a transition point) takes control away and fades to black and back; the
// other two forms move the object at once.

#include "adventure/world/TransitionPoint.h"
#include "engine/math/Vector.h"
#include "engine/scene/Routine.h"

class PlayerInput;

namespace Adventure {

class SceneObjectTeleporter : public Engine::Component {
public:
    static SceneObjectTeleporter& Instance();
    static bool Transitioning();
    static void Teleport(TransitionPoint& transitionPoint);
    static void Teleport(Engine::SceneObject& transitioningSceneObject,
                         Engine::Transform& destination);
    static void Teleport(Engine::SceneObject& transitioningSceneObject, Engine::Vector3 position);

protected:
    void OnCreate() override;

private:
    Engine::Routine Transition(Engine::Ref<Engine::SceneObject> object, bool releaseControl,
                               Engine::Vector3 position, bool fade);

    Engine::Ref<PlayerInput> m_PlayerInput;
    bool m_Transitioning = false;
    static inline Engine::Ref<SceneObjectTeleporter> s_Instance;
};

} // namespace Adventure
