#pragma once
// One wave of enemies: spawn instructions run in order, each `delayToSpawn` seconds after the
// previous spawn (after the wave's start for the first; a first delay of 0 becomes the timers'
// 0.1 s). Later instructions without delay spawn in the same frame as the one before them.
// A Wave is complete once its last instruction spawned; a TimedWave hands over to the next
// wave `timeToNextWave` seconds after its start and keeps spawning what is left.

#include "battle/agents/AgentConfiguration.h"
#include "battle/agents/Node.h"

#include "core/TimedBehaviour.h"

#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace TowerDefense::Level {

struct SpawnInstruction {
    const Agents::Data::AgentConfiguration* agentConfiguration = nullptr; // a world data asset
    float delayToSpawn = 0;
    Engine::Ref<Nodes::Node> startingNode;
};

class Wave : public Core::Utilities::TimedBehaviour {
public:
    std::vector<SpawnInstruction> spawnInstructions;

    /// The wave is over for the wave manager.
    Engine::Event<> waveCompleted;

    /// Share of the instructions spawned; 1 for a wave without instructions.
    virtual float progress() const;
    /// Starts (or restarts) the wave from its first instruction.
    virtual void Init();

protected:
    /// Spawns the current instruction and every instruction without delay after it, in order.
    void SpawnCurrent();
    /// The last instruction has spawned: a plain wave completes.
    virtual void OnSpawnsFinished();
    virtual void SpawnAgent(const Agents::Data::AgentConfiguration* agentConfiguration,
                            Nodes::Node* node);
    void StopSpawning();

    int instructionIndex() const { return m_CurrentIndex; }

private:
    enum class NextSpawn { None, Timed, Now };
    void Spawn();
    NextSpawn TrySetupNextSpawn();

    int m_CurrentIndex = 0;
    std::unique_ptr<Core::Utilities::RepeatingTimer> m_SpawnTimer;
};

class TimedWave : public Wave {
public:
    float timeToNextWave = 10;

    /// The wave timer's progress; 0 before the wave started.
    float progress() const override;
    void Init() override;

protected:
    /// Spawns run out: only the spawn timer stops; the wave timer does the handing over.
    void OnSpawnsFinished() override;

private:
    std::unique_ptr<Core::Utilities::Timer> m_WaveTimer;
};

} // namespace TowerDefense::Level
