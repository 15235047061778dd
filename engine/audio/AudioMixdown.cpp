#include "engine/audio/AudioMixdown.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

void AddVoice(const MixVoice& v, float* out, int frames) {
    const std::vector<float>& data = v.clip->data();
    const double n = static_cast<double>(data.size());
    if (n < 1 || !(v.gain > 0) || !std::isfinite(v.cursor) || !(v.step >= 0) ||
        !std::isfinite(v.step))
        return;
    double cursor = v.cursor;
    if (v.loop)
        cursor = std::fmod(cursor, n);
    for (int f = 0; f < frames; ++f) {
        if (cursor >= n) {
            if (!v.loop)
                return;
            cursor = std::fmod(cursor, n);
        }
        if (cursor < 0)
            return;
        size_t i = static_cast<size_t>(cursor);
        float frac = static_cast<float>(cursor - double(i));
        size_t next = i + 1 < data.size() ? i + 1 : (v.loop ? 0 : i);
        float s = (data[i] + (data[next] - data[i]) * frac) * v.gain;
        out[2 * f] += s;
        out[2 * f + 1] += s;
        cursor += v.step;
    }
}

} // namespace

void AudioMixdown::Render(std::span<const MixVoice> voices, std::span<float> out, int frames) {
    frames = std::max(frames, 0);
    if (out.size() < size_t(frames) * k_Channels) {
        Log::Error("[AUDIO] Mixdown buffer is smaller than the frames asked for");
        frames = static_cast<int>(out.size() / k_Channels);
    }
    std::fill(out.begin(), out.end(), 0.0f);
    for (const MixVoice& v : voices)
        if (v.clip)
            AddVoice(v, out.data(), frames);
    for (float& s : out.first(size_t(frames) * k_Channels))
        s = std::clamp(s, -1.0f, 1.0f);
}

} // namespace Engine
