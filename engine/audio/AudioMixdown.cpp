/*
 * Mixes voices by adding each one into a cleared stereo buffer and clamping the sum at the end.
 * Render settles how many frames fit, then AddVoice walks one clip at a time with its own copy of
 * the cursor, so the caller has to advance the voices between calls.
 */
#include "engine/audio/AudioMixdown.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

void AddVoice(const MixVoice& v, float* out, int frames) {
    const std::vector<float>& data = v.clip->data();
    const size_t size = data.size();
    // The negated comparisons also reject NaN. A negative cursor could not be turned into an
    // index, and an empty clip would leave fmod dividing by zero.
    if (size == 0 || !(v.gain > 0) || !std::isfinite(v.cursor) || v.cursor < 0 || !(v.step >= 0) ||
        !std::isfinite(v.step))
        return;
    const float* s = data.data();
    const double n = double(size);
    const double last = n - 1; // below it the next sample exists, so no wrap checks are needed
    const float gain = v.gain;
    double cursor = v.cursor;
    int f = 0;
    while (f < frames) {
        if (cursor >= n) {
            if (!v.loop)
                return;
            // The remainder copes with steps that jump several cycles: in a 100-sample clip a
            // cursor of 250 lands on 50.
            cursor = std::fmod(cursor, n);
        }
        if (cursor < last) {
            int run = frames - f;
            // Counts the frames that start before the last sample. With last = 99, cursor = 95.5
            // and step = 2, ceil(1.75) = 2 frames, at 95.5 and 97.5. The minimum is taken in
            // double because a tiny step can give a quotient too large for an int. A step of 0
            // never leaves the span, so it fills all remaining frames.
            if (v.step > 0)
                run = static_cast<int>(std::min<double>(run, std::ceil((last - cursor) / v.step)));
            for (int end = f + run; f < end; ++f) {
                // The index is capped so rounding in the running cursor never reads past the end.
                size_t i = std::min(static_cast<size_t>(cursor), size - 2);
                float frac = static_cast<float>(cursor - double(i));
                float x = (s[i] + (s[i + 1] - s[i]) * frac) * gain;
                out[2 * f] += x;
                out[2 * f + 1] += x;
                cursor += v.step;
            }
        } else {
            // The last sample leads back to the first when looping, and holds otherwise.
            float frac = static_cast<float>(cursor - last);
            float next = v.loop ? s[0] : s[size - 1];
            float x = (s[size - 1] + (next - s[size - 1]) * frac) * gain;
            out[2 * f] += x;
            out[2 * f + 1] += x;
            ++f;
            cursor += v.step;
        }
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
    // Clamping waits until all voices are added, so loud voices that partly cancel are not
    // distorted one by one.
    for (float& s : out.first(size_t(frames) * k_Channels))
        s = std::clamp(s, -1.0f, 1.0f);
}

} // namespace Engine
