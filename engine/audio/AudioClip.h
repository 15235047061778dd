#pragma once
// A sound: mono float samples at a sample rate (44100 Hz for the generated ones). Clips are
// shared, immutable data; sources and sound records hold them through AudioClipPtr, so a clip
// lives as long as anything refers to it.
//
// The generators give the game real sounds without asset files. Every generated clip starts
// and ends with a short linear fade (5 ms, less for very short clips) so it never clicks.
// Bad arguments (non-finite, negative or zero length) give an empty clip and an error log;
// lengths above k_MaxSeconds are cut to it; volumes are clamped to [0, 1] and frequencies to
// [0, Nyquist].

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    static constexpr int k_SampleRate = 44100;
    static constexpr float k_MaxSeconds = 60;
    static constexpr float k_FadeSeconds = 0.005f;

    /// A sine tone at `frequency` Hz with peak `volume`.
    static AudioClipPtr Tone(std::string name, float frequency, float seconds, float volume = 1);
    /// White noise with peak `volume`; the same seed gives the same samples.
    static AudioClipPtr Noise(std::string name, float seconds, float volume = 1, uint32_t seed = 1);
    /// A sine sweeping linearly from f0 to f1 Hz over its length.
    static AudioClipPtr Chirp(std::string name, float f0, float f1, float seconds,
                              float volume = 1);
    /// Wraps samples made elsewhere (a loaded file); non-finite samples become 0.
    static AudioClipPtr FromSamples(std::string name, std::vector<float> samples,
                                    int sampleRate = k_SampleRate);

    const std::string& name() const { return m_name; }
    /// Length in seconds.
    float length() const;
    int frequency() const { return m_sampleRate; }
    int samples() const { return static_cast<int>(m_data.size()); }
    const std::vector<float>& data() const { return m_data; }
    /// Largest absolute sample.
    float peak() const;

private:
    AudioClip(std::string name, std::vector<float> data, int sampleRate);

    std::string m_name;
    std::vector<float> m_data;
    int m_sampleRate;
};

} // namespace Engine
