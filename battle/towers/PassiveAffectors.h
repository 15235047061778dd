#pragma once
// Affectors that do not fire: the slow on every agent in range, and a tower's own income.

#include "battle/agents/Agent.h"
#include "battle/level/CurrencyGainer.h"
#include "battle/towers/AttackAffector.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class ParticleSystem;
} // namespace Engine

namespace TowerDefense::Affectors {

/// Slows every agent that enters its targetter's range until it leaves. When the affector is
/// switched off or destroyed (the tower sold, upgraded or killed) it takes its slow back from
/// every agent it slowed, so no agent stays slowed for good; switched on again it slows the
/// agents already in range.
class SlowAffector : public PassiveAffector {
public:
    float slowFactor = 0.5f;
    std::string slowFactorFormat = "<b>Slow Factor:</b> {0}";
    Engine::Ref<Engine::ParticleSystem> enterParticleSystem;
    Engine::TemplateRef slowFxTemplate;
    Engine::Ref<Engine::AudioSource> audioSource;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTargetEntersRange(Targetting::Targetable& target);
    void OnTargetExitsRange(Targetting::Targetable& target);
    void Slow(Agents::Agent& agent);
    void Unslow(Agents::Agent& agent);
    void UnslowAll();

    struct Slowed {
        Engine::Ref<Agents::Agent> agent;
        // The agent's removal count when it was slowed. A removed agent's slows go with it:
        // its entry no longer counts, so it is slowed afresh when it comes back from its pool.
        uint64_t removals = 0;
        bool live() const;
    };
    std::vector<Slowed>::iterator Find(const Agents::Agent& agent);

    std::vector<Slowed> m_Slowed;
    std::vector<Slowed> m_Unslowing; // kept for its capacity
    Engine::Event<Targetting::Targetable&>::Subscription m_EnterSubscription;
    Engine::Event<Targetting::Targetable&>::Subscription m_ExitSubscription;
};

/// Pays its gainer's income into the level's currency while it is switched on.
class CurrencyAffector : public Affector {
public:
    Economy::CurrencyGainer currencyGainer;
    std::string descriptionFormat = "<b>Produces</b> {1} at {2} units per second";
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::Ref<Engine::ParticleSystem> currencyParticleSystem;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGain();

    bool m_Initialized = false;
    Engine::Event<const Economy::CurrencyChangeInfo&>::Subscription m_GainSubscription;
};

} // namespace TowerDefense::Affectors
