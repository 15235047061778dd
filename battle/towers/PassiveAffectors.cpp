/*
 * Runs two tower effects that fire nothing: slowing agents in range and earning currency over
 * time. The slow affector follows its targetter's enter and exit events and lists whom it has
 * slowed, so that each slow is taken back once, on exit or when the affector is disabled or
 * destroyed. The currency affector ticks a gainer bound to the level's currency and answers each
 * gain with sound and particles.
 */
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
    for (const auto& c : agent.sceneObject().components())
        if (auto* s = dynamic_cast<Agents::AgentSlower*>(c.get()); s && !s->isPendingDestroy())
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

// Agents already in range get no new enter event, so they are picked up here, without the enter
// sound and particles.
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

// An agent object can be removed and used again at the same address, so the pointer alone proves
// nothing. An entry made at count 3 is dead once the agent's count reads 4.
bool SlowAffector::Slowed::live() const {
    const Agents::Agent* a = agent.get();
    return a && a->removals() == removals;
}

std::vector<SlowAffector::Slowed>::iterator SlowAffector::Find(const Agents::Agent& agent) {
    return std::find_if(m_Slowed.begin(), m_Slowed.end(),
                        [&](const Slowed& e) { return e.live() && e.agent.get() == &agent; });
}

void SlowAffector::Slow(Agents::Agent& agent) {
    std::erase_if(m_Slowed, [](const Slowed& e) { return !e.live(); });
    // An agent may be reported both by OnEnable and by an enter event; it must be slowed once,
    // since only one slow is taken back.
    if (Find(agent) != m_Slowed.end())
        return;
    Agents::AgentSlower* slower = LiveSlower(agent);
    if (!slower)
        slower = &agent.sceneObject().AddComponent<Agents::AgentSlower>();
    // Removal passes slowFactor again, so its value must not change while agents are listed.
    slower->Initialize(slowFactor, slowFxTemplate, agent.appliedEffectOffset,
                       agent.appliedEffectScale);
    m_Slowed.push_back({&agent, agent.removals()});
}

void SlowAffector::Unslow(Agents::Agent& agent) {
    auto it = Find(agent);
    if (it == m_Slowed.end())
        return;
    // Erased before the slow is removed, so a call coming back in no longer finds the agent.
    m_Slowed.erase(it);
    if (Agents::AgentSlower* slower = LiveSlower(agent))
        slower->RemoveSlow(slowFactor);
}

void SlowAffector::UnslowAll() {
    // Taking a slow back may reach back into this affector: work on the list taken out.
    m_Unslowing.swap(m_Slowed);
    // After the swap this holds the other list's old contents. Swapping and clearing lets both
    // keep their storage.
    m_Slowed.clear();
    for (const Slowed& s : m_Unslowing)
        if (s.live())
            if (Agents::AgentSlower* slower = LiveSlower(*s.agent))
                slower->RemoveSlow(slowFactor);
    m_Unslowing.clear();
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
        // When the configured values are rejected, a second try passes 0 as the last argument, and
        // the affector still counts as initialized.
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
    // Without a level manager the flag stays false and the gainer never ticks.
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
