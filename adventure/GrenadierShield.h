#pragma once
// The grenadier's shield: while it is up, each frame it hurts every player collider inside its
// sphere (radius scaled by the object's local x scale), as a throwing hit.

#include "engine/physics/Colliders.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Adventure {

class GrenadierShield : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> particleSystem;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Engine::Ref<Engine::SphereCollider> m_Collider;
    uint32_t m_PlayerMask = 0;
};

} // namespace Adventure
