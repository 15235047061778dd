#pragma once
// A base the enemies attack; the level manager counts its death as a lost base. It shows what
// happens at it: a charge effect and sound while attackers stand in its trigger, an attack
// effect and sound on every hit it takes.

#include "battle/health/DamageableBehaviour.h"

#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class ParticleSystem;
}
namespace ActionGameFramework::Audio {
class RandomAudioSource;
}
namespace TowerDefense::Agents {
class Agent;
}

namespace TowerDefense::Level {

class PlayerHomeBase : public Core::Health::DamageableBehaviour {
public:
    /// Plays while attackers are inside; stops when the last one has gone.
    Engine::Ref<Engine::ParticleSystem> chargePfx;
    /// Plays on every hit.
    Engine::Ref<Engine::ParticleSystem> attackPfx;
    Engine::Ref<ActionGameFramework::Audio::RandomAudioSource> chargeSound;
    Engine::Ref<ActionGameFramework::Audio::RandomAudioSource> attackSound;

    /// Attackers in its trigger now.
    int agentsInside() const { return int(m_CurrentAgentsInside.size()); }

protected:
    void Start() override;
    /// An object carrying a HomeBaseAttacker comes in: it charges here.
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    struct Inside {
        Engine::Ref<Agents::Agent> agent;
        Engine::Event<Core::Health::DamageableBehaviour&>::Subscription removed;
    };
    void OnDamaged();
    void Leave(const Core::Health::DamageableBehaviour& agent);

    std::vector<Inside> m_CurrentAgentsInside;
    Engine::Event<const Core::Health::HealthChangeInfo&>::Subscription m_DamagedSubscription;
};

} // namespace TowerDefense::Level
