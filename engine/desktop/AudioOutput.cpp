/*
 * Opens an SDL audio device and feeds its queue from Pump, which mixes one frame's worth of sound
 * and carries the fraction of a sample frame to the next call. If opening fails, m_device stays 0
 * and Pump returns at once.
 */
#include "engine/desktop/AudioOutput.h"

#include "engine/audio/AudioMixdown.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <span>

namespace Engine::Desktop {

AudioOutput::AudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[DESKTOP] No sound: ") + SDL_GetError());
        return;
    }
    m_subsystem = true;
    SDL_AudioSpec want{};
    want.freq = k_Rate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixdown::k_Channels;
    want.samples = 1024;
    SDL_AudioSpec got{};
    // With no callback set, SDL plays what is queued. Allowing no changes (the last 0) makes SDL
    // convert for the hardware, so Pump can count on the requested rate and format.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (m_device == 0) {
        Log::Warning(std::string("[DESKTOP] No sound device: ") + SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(m_device, 0);
}

AudioOutput::~AudioOutput() {
    if (m_device)
        SDL_CloseAudioDevice(m_device);
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Pump(World& world, double unscaledDt) {
    if (!m_device)
        return;
    constexpr size_t k_FrameBytes = sizeof(float) * AudioMixdown::k_Channels;
    const double queued = double(SDL_GetQueuedAudioSize(m_device)) / double(k_FrameBytes) / k_Rate;
    if (queued > k_MaxQueued) {
        // Far ahead (the game stalled, then caught up): start afresh rather than lag.
        SDL_ClearQueuedAudio(m_device);
        m_carry = 0;
        return;
    }
    double seconds = std::clamp(unscaledDt, 0.0, 0.1);
    // With 0.03 s queued this adds 0.02 s. It comes after the clamp, so one call mixes at most
    // about 0.15 s.
    if (queued < k_Reserve)
        seconds += k_Reserve - queued; // top the reserve up after a slow frame
    // For 0.0167 s and a full reserve this is 736.47: 736 frames are mixed and 0.47 is carried.
    const double exact = seconds * k_Rate + m_carry;
    const int frames = int(std::floor(exact));
    m_carry = exact - frames;
    if (frames <= 0)
        return;
    m_buffer.resize(size_t(frames) * AudioMixdown::k_Channels);
    world.GetSystem<AudioSystem>().Mix(std::span<float>(m_buffer), frames, k_Rate);
    SDL_QueueAudio(m_device, m_buffer.data(), Uint32(m_buffer.size() * sizeof(float)));
}

} // namespace Engine::Desktop
