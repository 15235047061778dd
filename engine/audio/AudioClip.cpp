/*
 * Synthesises tones, noise and sweeps as sample arrays, or wraps samples supplied by the caller,
 * and measures the result. Each generator sizes its buffer through SampleCount, limits its volume,
 * fills the buffer and fades the ends before handing the data to a clip that is const from then
 * on. A refused length gives a zero-sized buffer, which the fill loops and the fades pass over
 * without a special case.
 */
#include "engine/audio/AudioClip.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr double k_TwoPi = 6.283185307179586;

// Sample count for a requested length, or 0 (with an error) when the length is unusable.
size_t SampleCount(const std::string& name, float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        Log::Error("[AUDIO] Clip " + name + " needs a positive, finite length; it is empty");
        return 0;
    }
    if (seconds > AudioClip::k_MaxSeconds) {
        Log::Warning("[AUDIO] Clip " + name + " is longer than the limit; cut to " +
                     std::to_string(static_cast<int>(AudioClip::k_MaxSeconds)) + " s");
        seconds = AudioClip::k_MaxSeconds;
    }
    // Half a second gives 22050 samples. A positive length below half a sample period rounds to 0
    // and also yields an empty clip, without a log entry.
    return static_cast<size_t>(std::lround(double(seconds) * AudioClip::k_SampleRate));
}

// Non-finite volume becomes silence, which keeps NaN out of the sample data.
float SafeVolume(float volume) {
    return std::isfinite(volume) ? Mathf::Clamp01(volume) : 0.0f;
}

float SafeFrequency(float hz) {
    return std::isfinite(hz) ? Mathf::Clamp(hz, 0.0f, AudioClip::k_SampleRate * 0.5f) : 0.0f;
}

// Linear ramps at both ends so the waveform starts and stops at zero.
void ApplyFades(std::vector<float>& data) {
    // The fade is 220 samples at the generator rate. Capping it at half the clip keeps the two
    // ramps from overlapping, which would scale the middle samples twice.
    size_t fade = std::min(static_cast<size_t>(AudioClip::k_FadeSeconds * AudioClip::k_SampleRate),
                           data.size() / 2);
    for (size_t i = 0; i < fade; ++i) {
        // The gain starts at 0 for the outermost sample on each side and reaches 0.5 at i = 110 of
        // 220.
        float g = static_cast<float>(i) / static_cast<float>(fade);
        data[i] *= g;
        data[data.size() - 1 - i] *= g;
    }
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> data, int sampleRate)
    : m_name(std::move(name)), m_data(std::move(data)), m_sampleRate(sampleRate) {}

AudioClipPtr AudioClip::Tone(std::string name, float frequency, float seconds, float volume) {
    std::vector<float> data(SampleCount(name, seconds));
    double step = k_TwoPi * SafeFrequency(frequency) / k_SampleRate;
    float peak = SafeVolume(volume);
    // The phase comes from the index in double precision instead of a running sum, so rounding
    // does not build up over a long tone.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = peak * static_cast<float>(std::sin(step * double(i)));
    ApplyFades(data);
    return AudioClipPtr(new AudioClip(std::move(name), std::move(data), k_SampleRate));
}

AudioClipPtr AudioClip::Noise(std::string name, float seconds, float volume, uint32_t seed) {
    std::vector<float> data(SampleCount(name, seconds));
    float peak = SafeVolume(volume);
    uint32_t state = seed ? seed : 1; // xorshift32 never leaves zero
    for (float& s : data) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1 to 1: a state of 2147483648 gives 0, and the largest state
        // gives 1.
        s = peak * (static_cast<float>(state) / 2147483648.0f - 1.0f);
    }
    ApplyFades(data);
    return AudioClipPtr(new AudioClip(std::move(name), std::move(data), k_SampleRate));
}

AudioClipPtr AudioClip::Chirp(std::string name, float f0, float f1, float seconds, float volume) {
    std::vector<float> data(SampleCount(name, seconds));
    double from = SafeFrequency(f0), to = SafeFrequency(f1);
    double n = std::max<double>(1, double(data.size()));
    float peak = SafeVolume(volume);
    double phase = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = peak * static_cast<float>(std::sin(phase));
        // The phase is summed step by step because the frequency changes: multiplying the current
        // frequency by the elapsed time would sweep too far. From 200 to 400 Hz, the sample
        // halfway through advances the phase at 300 Hz.
        phase += k_TwoPi * (from + (to - from) * (double(i) / n)) / k_SampleRate;
    }
    ApplyFades(data);
    return AudioClipPtr(new AudioClip(std::move(name), std::move(data), k_SampleRate));
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    // length() divides by the rate, so a clip must hold a positive one even when it is empty.
    if (sampleRate <= 0) {
        Log::Error("[AUDIO] Clip " + name + " has no valid sample rate; it is empty");
        samples.clear();
        sampleRate = k_SampleRate;
    }
    for (float& s : samples)
        if (!std::isfinite(s))
            s = 0;
    return AudioClipPtr(new AudioClip(std::move(name), std::move(samples), sampleRate));
}

float AudioClip::length() const {
    return static_cast<float>(double(m_data.size()) / m_sampleRate);
}

float AudioClip::peak() const {
    float p = 0;
    for (float s : m_data)
        p = std::max(p, std::fabs(s));
    return p;
}

} // namespace Engine
