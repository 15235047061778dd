/*
 * Checks generated and loaded clips by their sample count, length, peak and raw samples, with no
 * audio system involved. One test covers ordinary clips, the other seeds, refused lengths, clamped
 * values and non-finite samples.
 */
#include "engine/audio/AudioClip.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

TEST(AudioClip, GeneratedClipsHaveTheirLengthPeakAndQuietEnds) {
    struct Case {
        AudioClipPtr clip;
        float seconds;
        float volume;
    };
    Case cases[] = {
        {AudioClip::Tone("tone", 440, 0.5f, 0.8f), 0.5f, 0.8f},
        {AudioClip::Noise("noise", 0.25f, 0.6f, 7), 0.25f, 0.6f},
        {AudioClip::Chirp("chirp", 200, 2000, 1.0f, 1.0f), 1.0f, 1.0f},
        {AudioClip::Tone("blip", 1000, 0.004f, 1.0f), 0.004f, 1.0f}, // shorter than two fades
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip->name());
        // Lengths round to whole samples: 0.004 s at 44100 Hz is 176.4, so the blip has 176. The
        // reported length may therefore differ slightly from the request, hence the tolerance
        // below.
        EXPECT_EQ(c.clip->samples(), std::lround(c.seconds * 44100));
        EXPECT_EQ(c.clip->frequency(), 44100);
        EXPECT_NEAR(c.clip->length(), c.seconds, 1e-4f);
        EXPECT_LE(c.clip->peak(), c.volume + 1e-6f);
        // The blip is left out, because a clip shorter than its two fades need not come near its
        // full volume.
        if (c.seconds >= 0.25f) {
            EXPECT_GT(c.clip->peak(), 0.9f * c.volume);
        }
        // The fades bring both ends to zero, so starting or stopping never clicks.
        EXPECT_EQ(c.clip->data().front(), 0.0f);
        EXPECT_EQ(c.clip->data().back(), 0.0f);
    }
}

TEST(AudioClip, NoiseIsSeededAndBadArgumentsGiveEmptyOrClampedClips) {
    Engine::Testing::TestWorld tw;
    tw.ExpectError("[AUDIO] Clip bad needs a positive, finite length; it is empty");
    tw.ExpectWarning("[AUDIO] Clip long is longer than the limit; cut to 60 s");
    auto a = AudioClip::Noise("a", 0.1f, 1, 3), b = AudioClip::Noise("b", 0.1f, 1, 3);
    auto c = AudioClip::Noise("c", 0.1f, 1, 4);
    EXPECT_EQ(a->data(), b->data());
    EXPECT_NE(a->data(), c->data());

    // Zero and -1 are not positive, and NaN and infinity are not finite; each must give a clip
    // without samples.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY})
        EXPECT_EQ(AudioClip::Tone("bad", 440, bad)->samples(), 0);
    EXPECT_TRUE(tw.log().Contains("[AUDIO] Clip bad needs a positive, finite length"));
    EXPECT_NEAR(AudioClip::Tone("long", 440, 1e9f)->length(), AudioClip::k_MaxSeconds, 1e-3f);
    EXPECT_LE(AudioClip::Tone("loud", 440, 0.1f, 5)->peak(), 1.0f);
    EXPECT_EQ(AudioClip::Tone("nan", NAN, 0.1f, NAN)->peak(), 0.0f);
    // Only the NaN sample becomes zero. Its neighbours and the sample count stay, so the length is
    // still three samples at 22050 Hz.
    auto loaded = AudioClip::FromSamples("file", {0.5f, NAN, -0.25f}, 22050);
    EXPECT_EQ(loaded->data(), (std::vector<float>{0.5f, 0, -0.25f}));
    EXPECT_NEAR(loaded->length(), 3.0f / 22050, 1e-9f);
}
