#pragma once
// The heroine's respawn shimmer: a burst of particles and a ring that grows and fades around
// her feet. It waits disabled until the respawn enables and starts it, and disables itself
// when done.

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Adventure {

class RespawnEffect : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> particles;
    Engine::Ref<Engine::SceneObject> ring;
    float duration = 1.2f;
    float ringRadius = 1.6f;

    void StartEffect();
    bool running() const { return m_Left > 0; }

protected:
    void Update() override;

private:
    float m_Left = 0;
};

} // namespace Adventure
