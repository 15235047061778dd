#pragma once
// What makes a battle read at a glance, added to the level's own agents, towers and shots as
// they come into play: a crown per kind of tower, wings on flying agents and a helmet on walking
// ones, a health bar over every agent and tower (shown once it is hurt), a trail behind every
// flying shot, and a burst of sparks wherever an agent is hit.
//
// Contract: each object is dressed once (pooled copies keep their dressing); a shot's trail is
// cleared every time it is fired, so a reused shot never draws a streak from where it last
// landed. Works on scaled time like the effects themselves (nothing moves while paused).

#include "engine/math/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace TowerDefense::Content {

/// A particle burst under `parent`, started by code (looping: a steady stream while playing).
Engine::ParticleSystem& Sparks(Engine::SceneObject& parent, const char* name, Engine::Color color,
                               bool loop);

class BattleDressing : public Engine::Component {
public:
    /// Sparks per hit.
    int sparksPerHit = 8;

    int dressedAgents() const { return m_DressedAgents; }

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    void Dress(Engine::SceneObject& object);

    Engine::Ref<Engine::ParticleSystem> m_HitSparks;
    std::vector<Engine::SceneObject*> m_Fresh; // this frame's undressed objects
    int m_DressedAgents = 0;
};

} // namespace TowerDefense::Content
