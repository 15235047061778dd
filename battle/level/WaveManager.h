#pragma once
// Runs the level's waves in order: each wave's completion starts the next; after the last,
// spawningCompleted. The wave number stays on the last wave once spawning is over.

#include "battle/level/Wave.h"

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace TowerDefense::Level {

class WaveManager : public Engine::Component {
public:
    bool startWavesOnAwake = false;
    std::vector<Engine::Ref<Wave>> waves;

    /// Raised whenever a wave is started.
    Engine::Event<> waveChanged;
    /// Raised once no wave is left.
    Engine::Event<> spawningCompleted;

    int waveNumber() const { return m_CurrentIndex + 1; }
    int totalWaves() const { return int(waves.size()); }
    /// The current wave's progress; 0 without one.
    float waveProgress() const;

    virtual void StartWaves();

protected:
    void OnCreate() override;
    virtual void NextWave();
    virtual void InitCurrentWave();

private:
    int m_CurrentIndex = 0;
    Engine::Event<>::Subscription m_WaveSubscription;
};

} // namespace TowerDefense::Level
