/*
 * Spawns a wave's agents from its instruction list, driven by a repeating timer. Init sets the
 * timer to the first delay; each tick runs SpawnCurrent, which spawns, advances m_CurrentIndex
 * through TrySetupNextSpawn and then loops on, re-times the timer or ends in OnSpawnsFinished. The
 * timed variant overrides that end and raises waveCompleted from a second timer instead.
 */
#include "battle/level/Wave.h"

#include "battle/agents/Agent.h"

#include "core/IListExtensions.h"
#include "core/Poolable.h"

#include "engine/platform/Log.h"

namespace TowerDefense::Level {

namespace Lists = Core::Extensions::IListExtensions;

float Wave::progress() const {
    if (spawnInstructions.empty())
        return 1;
    // At index 1 of 4 this gives 0.25; it reaches 1 only because OnSpawnsFinished moves the index
    // to the list's size.
    return float(m_CurrentIndex) / float(spawnInstructions.size());
}

void Wave::Init() {
    m_CurrentIndex = 0;
    if (spawnInstructions.empty()) {
        Engine::Log::Warning("[LEVEL] Empty Wave");
        // Completion is raised from within this call, so a listener has to be subscribed before
        // Init.
        waveCompleted.Raise();
        return;
    }
    const float firstDelay = spawnInstructions.front().delayToSpawn;
    // A restart reuses the timer: it is stopped, then set back to the first delay, since the
    // previous run may have left a later instruction's delay on it.
    if (m_SpawnTimer) {
        StopTimer(*m_SpawnTimer);
        m_SpawnTimer->SetTime(firstDelay);
    } else {
        m_SpawnTimer = std::make_unique<Core::Utilities::RepeatingTimer>(
            firstDelay, [this] { SpawnCurrent(); });
    }
    StartTimer(*m_SpawnTimer);
}

void Wave::Spawn() {
    if (m_CurrentIndex < 0 || size_t(m_CurrentIndex) >= spawnInstructions.size())
        return;
    const SpawnInstruction& instruction = spawnInstructions[size_t(m_CurrentIndex)];
    SpawnAgent(instruction.agentConfiguration, instruction.startingNode.get());
}

void Wave::SpawnCurrent() {
    // A chain of instructions without delay runs here as a loop; a spawn's callbacks may start
    // this same chain again (through a new Init), which then runs inside the loop it started.
    for (;;) {
        // With delays 2, 0 and 3, the tick at 2 s spawns the first two agents in this loop, then
        // sets the timer to 3 s and returns.
        Spawn();
        switch (TrySetupNextSpawn()) {
        case NextSpawn::None:
            OnSpawnsFinished();
            return;
        case NextSpawn::Timed:
            return;
        case NextSpawn::Now:
            break;
        }
    }
}

Wave::NextSpawn Wave::TrySetupNextSpawn() {
    if (!Lists::Next(spawnInstructions, m_CurrentIndex, false))
        return NextSpawn::None;
    const float delay = spawnInstructions[size_t(m_CurrentIndex)].delayToSpawn;
    // Zero and negative delays both count as no delay and bypass the timer.
    if (delay <= 0)
        return NextSpawn::Now;
    if (m_SpawnTimer)
        m_SpawnTimer->SetTime(delay);
    return NextSpawn::Timed;
}

void Wave::OnSpawnsFinished() {
    waveCompleted.Raise();
    // One past the last entry makes progress() return 1 and Spawn() do nothing.
    m_CurrentIndex = int(spawnInstructions.size());
    StopSpawning();
}

void Wave::StopSpawning() {
    if (m_SpawnTimer)
        StopTimer(*m_SpawnTimer);
}

void Wave::SpawnAgent(const Agents::Data::AgentConfiguration* agentConfiguration,
                      Nodes::Node* node) {
    if (!agentConfiguration || !node) {
        Engine::Log::Error("[LEVEL] Spawn instruction without agent or starting node");
        return;
    }
    const Engine::Vector3 point = node->GetRandomPointInNodeArea();
    Engine::SceneObject* copy =
        Core::Utilities::Poolable::TryGetPoolable(agentConfiguration->agentTemplate);
    if (!copy)
        return;
    auto* agent = copy->GetComponent<Agents::Agent>();
    if (!agent) {
        Engine::Log::Error("[LEVEL] Agent template " + agentConfiguration->agentName +
                           " has no Agent");
        // The unusable copy is handed to the pool instead of being left in the scene.
        Core::Utilities::Poolable::TryPool(*copy);
        return;
    }
    agent->transform().SetPosition(point);
    agent->Initialize();
    agent->SetNode(*node);
    // Set last, so the node's rotation wins over any rotation the calls above may have given the
    // agent.
    agent->transform().SetRotation(node->transform().rotation());
}

float TimedWave::progress() const {
    return m_WaveTimer ? m_WaveTimer->normalizedProgress() : 0.0f;
}

void TimedWave::Init() {
    Wave::Init();
    // An empty wave has already completed inside Wave::Init; starting the timer would complete it
    // a second time.
    if (spawnInstructions.empty())
        return;
    if (m_WaveTimer)
        StopTimer(*m_WaveTimer);
    else
        m_WaveTimer = std::make_unique<Core::Utilities::Timer>(timeToNextWave,
                                                               [this] { waveCompleted.Raise(); });
    StartTimer(*m_WaveTimer);
}

// Raising waveCompleted here would hand over early: with spawns done at 4 s and timeToNextWave 10,
// the next wave still waits for 10 s.
void TimedWave::OnSpawnsFinished() {
    StopSpawning();
}

} // namespace TowerDefense::Level
