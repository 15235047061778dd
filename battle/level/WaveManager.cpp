/*
 * Steps through the waves by chaining completions. StartWaves starts the wave at m_CurrentIndex;
 * its waveCompleted calls NextWave, which advances the index and starts the following wave, or
 * raises spawningCompleted at the end. Only the current wave is listened to.
 */
#include "battle/level/WaveManager.h"

#include "core/IListExtensions.h"

#include "engine/platform/Log.h"

namespace TowerDefense::Level {

float WaveManager::waveProgress() const {
    if (m_CurrentIndex < 0 || size_t(m_CurrentIndex) >= waves.size())
        return 0;
    const Wave* wave = waves[size_t(m_CurrentIndex)].get();
    return wave ? wave->progress() : 0.0f;
}

void WaveManager::OnCreate() {
    if (startWavesOnAwake)
        StartWaves();
}

void WaveManager::StartWaves() {
    if (waves.empty()) {
        Engine::Log::Warning("[LEVEL] No Waves on wave manager. Calling spawningCompleted");
        spawningCompleted.Raise();
        return;
    }
    InitCurrentWave();
}

void WaveManager::InitCurrentWave() {
    Wave* wave = waves[size_t(m_CurrentIndex)].get();
    // An empty reference is logged and skipped, so the chain does not stall on it.
    if (!wave) {
        Engine::Log::Error("[LEVEL] Missing wave " + std::to_string(waveNumber()));
        NextWave();
        return;
    }
    // Subscribing comes before Init because an empty wave completes inside Init and moves the
    // chain on from there.
    m_WaveSubscription = wave->waveCompleted.Subscribe([this] { NextWave(); });
    wave->Init();
    waveChanged.Raise();
}

void WaveManager::NextWave() {
    // The finished wave is let go first, so nothing it raises later can advance the index again.
    m_WaveSubscription.Reset();
    if (Core::Extensions::IListExtensions::Next(waves, m_CurrentIndex, false))
        InitCurrentWave();
    else
        spawningCompleted.Raise();
}

} // namespace TowerDefense::Level
