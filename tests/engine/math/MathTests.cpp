/*
 * Checks the engine's math against hand-worked values: rotation conventions, matrix transforms,
 * scalar and angle helpers, and hex colour parsing. The tests share no state, only a helper that
 * compares vectors component by component within a tolerance. Rotations are mostly judged by what
 * they do to a vector, because several Euler triples can describe the same rotation.
 */
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

// Pins the handedness: +X right, +Y up, +Z forward; positive yaw turns forward towards +X,
// positive pitch looks down, positive roll turns +X (right) towards +Y (up).
TEST(Conventions, EulerRotationsOfTheBasis) {
    struct Row {
        Vector3 euler, input, expected;
    } rows[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 180, 0}, Vector3::right(), Vector3::left()},
        // Roll applies first, then pitch, then yaw.
        {{90, 90, 0}, Vector3::up(), Vector3::right()},
    };
    for (const Row& r : rows)
        ExpectNear(Quaternion::Euler(r.euler) * r.input, r.expected);
}

TEST(Conventions, EulerAnglesRoundTrip) {
    // Pitch 89 sits one degree short of the pole, where yaw and roll begin to turn about the same
    // axis.
    Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {-30, 45, 10}, {89, 10, 0}, {0, 0, 350}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    // Yaw reads back as 270 rather than -90, so callers must not expect negative angles to
    // survive.
    ExpectNear(Quaternion::Euler(0, -90, 0).eulerAngles(), {0, 270, 0}, 1e-3f);
    // At pitch 90 the triple read back may differ from the one put in, so only the rotated vector
    // is compared.
    ExpectNear(Quaternion::Euler(90, 30, 0) * Vector3::right(),
               Quaternion::Euler(Quaternion::Euler(90, 30, 0).eulerAngles()) * Vector3::right());
}

TEST(Conventions, LookRotationAndFromTo) {
    // {0, 1, 0} is parallel to up and {0, 0, -1} opposes forward; a plain cross product vanishes
    // for both.
    Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {0.2f, -0.9f, 0.1f}};
    for (Vector3 d : dirs) {
        Quaternion q = Quaternion::LookRotation(d);
        ExpectNear(q * Vector3::forward(), d.normalized());
        ExpectNear(Quaternion::FromToRotation(Vector3::forward(), d) * Vector3::forward(),
                   d.normalized());
    }
    // Up stays as upright as the forward direction allows.
    EXPECT_GT((Quaternion::LookRotation({1, 0, 1}) * Vector3::up()).y, 0.999f);
}

TEST(Matrix, TrsInverseRoundTrip) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 70, -20), {2, 1, 0.5f});
    Vector3 p{0.5f, -4, 9};
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    // Rotation comes before translation: (0, 0, 1) turns to (1, 0, 0), then moves to (2, 0, 0).
    ExpectNear(Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one())
                   .MultiplyPoint3x4({0, 0, 1}),
               {2, 0, 0});
}

TEST(Scalar, ClampAcceptsBackwardsRanges) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 10.0f), 5.0f);
    // With the bounds reversed, a value under the first bound gives the first: -1 gives 2.
    // Otherwise one over the second gives the second: 3 gives 1.
    EXPECT_EQ(Mathf::Clamp(-1.0f, 2.0f, 1.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(3.0f, 2.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(7, 9, 4), 9);
    EXPECT_EQ(Mathf::Clamp(12, 9, 4), 4);
}

TEST(Scalar, AngleHelpers) {
    // The short way from 350 to 10 crosses zero: +20, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90,
                1e-4f);
}

TEST(Colour, HexParsing) {
    Color c;
    ASSERT_TRUE(Color::FromHex("#FF8000", c));
    EXPECT_EQ(c, Color(1, 128.0f / 255.0f, 0, 1));
    // The # is optional and alpha comes last: 0x80 is 128, and 128 / 255 is about 0.502.
    ASSERT_TRUE(Color::FromHex("00000080", c));
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    EXPECT_FALSE(Color::FromHex("#12345", c));
    EXPECT_FALSE(Color::FromHex("#GG0000", c));
}
