#include "battle/towers/PassiveAffectors.h"

#include "battle/agents/AgentSlower.h"
#include "battle/level/LevelManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Errors.h"
#include "engine/platform/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace TowerDefense::Affectors {

namespace {
Agents::AgentSlower* LiveSlower(Agents::Agent& agent) {
    std::vector<Agents::AgentSlower*> slowers;
    agent.GetComponents(slowers);
    for (Agents::AgentSlower* s : slowers)
        if (!s->isPendingDestroy())
            return s;
    return nullptr;
}
} // namespace

void SlowAffector::OnCreate() {
    Targetting::Targetter* t = towerTargetter.get();
    if (!t)
        return;
    m_EnterSubscription = t->targetEntersRange().Subscribe(
        [this](Targetting::Targetable& target) { OnTargetEntersRange(target); });
    m_ExitSubscription = t->targetExitsRange().Subscribe(
        [this](Targetting::Targetable& target) { OnTargetExitsRange(target); });
}

void SlowAffector::OnEnable() {
    if (Targetting::Targetter* t = towerTargetter.get())
        for (Targetting::Targetable* target : t->GetAllTargets())
            if (auto* agent = dynamic_cast<Agents::Agent*>(target))
                Slow(*agent);
}

void SlowAffector::OnDisable() {
    UnslowAll();
}

void SlowAffector::OnDestroy() {
    UnslowAll();
}

void SlowAffector::OnTargetEntersRange(Targetting::Targetable& target) {
    auto* agent = dynamic_cast<Agents::Agent*>(&target);
    if (!agent)
        return;
    Slow(*agent);
    if (Engine::ParticleSystem* ps = enterParticleSystem.get())
        ps->Play();
    if (Engine::AudioSource* audio = audioSource.get())
        audio->Play();
}

void SlowAffector::OnTargetExitsRange(Targetting::Targetable& target) {
    if (auto* agent = dynamic_cast<Agents::Agent*>(&target))
        Unslow(*agent);
}

namespace {
template <class List> auto FindAgent(List& list, const Agents::Agent& agent) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& e) { return e.agent.get() == &agent; });
}
} // namespace

void SlowAffector::Slow(Agents::Agent& agent) {
    if (FindAgent(m_Slowed, agent) != m_Slowed.end())
        return;
    Agents::AgentSlower* slower = LiveSlower(agent);
    if (!slower)
        slower = &agent.sceneObject().AddComponent<Agents::AgentSlower>();
    slower->Initialize(slowFactor, slowFxTemplate, agent.appliedEffectOffset,
                       agent.appliedEffectScale);
    Slowed entry{
        &agent, agent.removed.Subscribe([this](Core::Health::DamageableBehaviour& removed) {
            auto it = std::find_if(m_Slowed.begin(), m_Slowed.end(),
                                   [&](const Slowed& e) { return e.agent.get() == &removed; });
            if (it != m_Slowed.end())
                m_Slowed.erase(it);
        })};
    m_Slowed.push_back(std::move(entry));
}

void SlowAffector::Unslow(Agents::Agent& agent) {
    auto it = FindAgent(m_Slowed, agent);
    if (it == m_Slowed.end())
        return;
    m_Slowed.erase(it);
    if (Agents::AgentSlower* slower = LiveSlower(agent))
        slower->RemoveSlow(slowFactor);
}

void SlowAffector::UnslowAll() {
    std::vector<Slowed> slowed;
    slowed.swap(m_Slowed);
    for (const Slowed& s : slowed)
        if (Agents::Agent* agent = s.agent.get())
            if (Agents::AgentSlower* slower = LiveSlower(*agent))
                slower->RemoveSlow(slowFactor);
}

void CurrencyAffector::Start() {
    Level::LevelManager* level = Level::LevelManager::instance();
    if (!level) {
        Engine::Log::Error("[TOWER] No level manager for the currency affector");
        return;
    }
    try {
        currencyGainer.Initialize(level->currency());
    } catch (const Engine::ArgumentOutOfRangeError& e) {
        Engine::Log::Error(std::string("[TOWER] ") + e.what() +
                           " Parameter name: " + e.paramName());
        currencyGainer.Initialize(level->currency(), currencyGainer.constantCurrencyAddition, 0);
    }
    m_Initialized = true;
}

void CurrencyAffector::OnEnable() {
    m_GainSubscription = currencyGainer.currencyChanged.Subscribe(
        [this](const Economy::CurrencyChangeInfo&) { OnGain(); });
}

void CurrencyAffector::OnDisable() {
    m_GainSubscription.Reset();
}

void CurrencyAffector::Update() {
    if (m_Initialized)
        currencyGainer.Tick(Engine::Time::deltaTime());
}

void CurrencyAffector::OnGain() {
    if (Engine::AudioSource* audio = audioSource.get())
        audio->Play();
    if (Engine::ParticleSystem* ps = currencyParticleSystem.get())
        ps->Play();
}

} // namespace TowerDefense::Affectors
