#pragma once
// Renders playing voices into an interleaved float stereo buffer: the one place where sound
// becomes samples, used by the desktop backend for its device and by tests headless.
//
// Render is pure: it reads the voices and writes only the buffer. Each voice contributes its
// clip from `cursor` onward, `step` clip samples per output frame (linear interpolation between
// samples), times `gain` on both channels; a looping voice wraps, a plain one falls silent at
// its clip's end. The sum is clamped to [-1, 1].

#include "engine/audio/AudioClip.h"

#include <span>

namespace Engine {

struct MixVoice {
    const AudioClip* clip = nullptr; // valid while the voice list is used
    double cursor = 0;               // position in clip samples
    double step = 1;                 // clip samples per output frame (pitch, rate ratio)
    float gain = 1;                  // volume × scale × group gains (0 when muted)
    bool loop = false;
};

struct AudioMixdown {
    static constexpr int k_Channels = 2;
    /// Writes `frames` stereo frames into out (which needs frames × 2 floats); the buffer is
    /// cleared first, so no voices give silence.
    static void Render(std::span<const MixVoice> voices, std::span<float> out, int frames);
};

} // namespace Engine
