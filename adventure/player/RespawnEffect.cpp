/*
 * Runs a countdown that StartEffect arms and Update drains, sizing the ring by the time elapsed.
 */
#include "adventure/player/RespawnEffect.h"

#include "engine/time/Time.h"

namespace Adventure {

void RespawnEffect::StartEffect() {
    m_Left = duration;
    if (Engine::ParticleSystem* p = particles.get()) {
        p->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
        p->Play(true);
    }
    if (Engine::SceneObject* r = ring.get())
        r->SetActive(true);
}

void RespawnEffect::Update() {
    if (m_Left <= 0)
        return;
    m_Left -= Engine::Time::deltaTime();
    // Clamping keeps the last frame's overshoot from growing the ring past full size. With 0.6 of
    // 1.2 left, grown is 0.5 and size 1.8.
    const float grown = 1 - std::max(m_Left, 0.0f) / duration;
    if (Engine::SceneObject* r = ring.get()) {
        const float size = 0.2f + grown * ringRadius * 2;
        r->transform().SetLocalScale({size, 0.02f, size});
        if (m_Left <= 0)
            r->SetActive(false);
    }
    if (m_Left <= 0)
        SetEnabled(false);
}

} // namespace Adventure
