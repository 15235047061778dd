#pragma once
// A swing trail: shown for the length of its legacy animation's clip (0 without one), with
// its light on meanwhile. The object starts hidden.

#include "engine/animation/Animation.h"
#include "engine/render/Light.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Adventure {

class TimeEffect : public Engine::Component {
public:
    Engine::Ref<Engine::Light> staffLight;

    void Activate();

protected:
    void OnCreate() override;

private:
    Engine::Routine DisableAtEnd(float seconds);

    Engine::Ref<Engine::Animation> m_Animation;
};

} // namespace Adventure
