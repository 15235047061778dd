/*
 * Shows its object, light and animation for the length of a clip and then hides them, ready for
 * the next Activate.
 */
#include "adventure/TimeEffect.h"

#include "engine/scene/SceneObject.h"

namespace Adventure {

void TimeEffect::OnCreate() {
    m_Animation = GetComponent<Engine::Animation>();
    sceneObject().SetActive(false);
}

void TimeEffect::Activate() {
    // Comes first, because OnCreate and the end of each run leave the object inactive.
    sceneObject().SetActive(true);
    if (Engine::Light* light = staffLight.get())
        light->SetEnabled(true);
    float length = 0;
    if (Engine::Animation* animation = m_Animation.get()) {
        animation->Play();
        if (animation->clip)
            length = animation->clip->length();
    }
    StartRoutine(DisableAtEnd(length));
}

Engine::Routine TimeEffect::DisableAtEnd(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    if (Engine::Light* light = staffLight.get())
        light->SetEnabled(false);
    sceneObject().SetActive(false);
}

} // namespace Adventure
