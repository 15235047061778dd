#pragma once
// Plays the world's audio through an SDL2 audio device: float stereo at 44.1 kHz, queued from
// the main thread after each frame. Each frame mixes as much sound as the frame lasted, from
// where every voice is now, so consecutive frames join up; a short reserve keeps the device
// fed through a slow frame, and a queue that has grown too long is cut back.
//
// No sound device (or SDL_AUDIODRIVER=dummy) is not an error: it is logged once and the game
// stays silent.

#include "engine/scene/World.h"

#include <cstdint>
#include <vector>

namespace Engine::Desktop {

class AudioOutput {
public:
    static constexpr int k_Rate = 44100;
    static constexpr double k_Reserve = 0.05; // seconds kept queued ahead
    static constexpr double k_MaxQueued = 0.25;

    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool playing() const { return m_device != 0; }
    /// Mixes and queues the sound of a frame that lasted `unscaledDt` seconds.
    void Pump(World& world, double unscaledDt);

private:
    uint32_t m_device = 0;
    bool m_subsystem = false;
    double m_carry = 0; // fractions of a sample frame left over
    std::vector<float> m_buffer;
};

} // namespace Engine::Desktop
