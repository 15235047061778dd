#pragma once
// What makes a battle read at a glance, added to the level's own agents, towers and shots as
// they come into play: a crown per kind of tower, wings on flying agents and a helmet on walking
// ones, a health bar over every agent and tower (shown once it is hurt), a trail behind every
// flying shot, and a burst of sparks wherever an agent is hit.
//
// Contract: the level's templates carry DressEveryCopy as their hook, so each copy is dressed
// once, as it comes to life (pooled copies keep their dressing; nothing looks for undressed
// objects frame by frame). A copy made while no dressing is in the world stays plain. A shot's
// trail is cleared every time it is fired, so a reused shot never draws a streak from where it
// last landed. Works on scaled time like the effects themselves (nothing moves while paused).

#include "core/Singleton.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace TowerDefense::Content {

class BattleDressing : public Core::Utilities::Singleton<BattleDressing> {
public:
    /// Sparks per hit.
    int sparksPerHit = 8;

    /// A template hook: every live copy of the template is dressed by the world's dressing as
    /// it comes to life (the template's inert copy is not).
    static void DressEveryCopy(Engine::SceneObject& root);

    int dressedAgents() const { return m_DressedAgents; }
    /// Dresses an agent, tower or flying shot by what it is; once per object.
    void Dress(Engine::SceneObject& object);

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::ParticleSystem> m_HitSparks;
    int m_DressedAgents = 0;
};

} // namespace TowerDefense::Content
