#include "battle/projectiles/Ballistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace ActionGameFramework::Helpers;
using Engine::Vector3;

namespace {

constexpr float k_G = 9.81f;

// Where a shot fired with v from p is when it has covered the horizontal distance to the
// target, flown under exact constant gravity.
Vector3 AtTargetRange(Vector3 p, Vector3 v, Vector3 target) {
    const Vector3 d = target - p;
    const float range = std::sqrt(d.x * d.x + d.z * d.z);
    const float vh = std::sqrt(v.x * v.x + v.z * v.z);
    const float t = range / vh;
    return p + v * t + Vector3{0, -0.5f * k_G * t * t, 0};
}

} // namespace

TEST(Ballistics, FireAnglesByArc) {
    const Vector3 o{0, 0, 0};
    struct Case {
        const char* name;
        Vector3 target;
        float speed;
        BallisticArcHeight arc;
        float angle; // NaN: no solution
    };
    const float nan = NAN;
    // On flat ground at v = 10, R = 5: sin 2θ = gR / v² gives the two arcs.
    const float low = 0.5f * std::asin(k_G * 5 / 100) * 57.29578f;
    const float high = 90 - low;
    for (const Case& c : std::vector<Case>{
             {"straight up, high", {0, 5, 0}, 10, BallisticArcHeight::UseHigh, 90},
             {"straight up, prefer high, below",
              {0, -5, 0},
              10,
              BallisticArcHeight::PreferHigh,
              90},
             {"straight up, low", {0, 5, 0}, 10, BallisticArcHeight::UseLow, 90},
             {"straight down, low", {0, -5, 0}, 10, BallisticArcHeight::UseLow, -90},
             {"straight down, prefer low", {0, -5, 0}, 10, BallisticArcHeight::PreferLow, -90},
             {"flat, high arc", {5, 0, 0}, 10, BallisticArcHeight::UseHigh, high},
             {"flat, low arc", {0, 0, 5}, 10, BallisticArcHeight::UseLow, low},
             {"flat, prefer low", {3, 0, 4}, 10, BallisticArcHeight::PreferLow, low},
             {"out of reach: no arc at all", {50, 0, 0}, 10, BallisticArcHeight::PreferHigh, nan},
             {"out of reach, low", {50, 0, 0}, 10, BallisticArcHeight::UseLow, nan},
         }) {
        SCOPED_TRACE(c.name);
        const float angle =
            Ballistics::CalculateBallisticFireAngle(o, c.target, c.speed, c.arc, k_G);
        if (std::isnan(c.angle)) {
            EXPECT_TRUE(std::isnan(angle)) << angle;
            EXPECT_EQ(Ballistics::CalculateBallisticFireVectorFromVelocity(o, c.target, c.speed,
                                                                           c.arc, k_G),
                      Vector3::zero())
                << "no solution: the zero vector";
        } else {
            EXPECT_NEAR(angle, c.angle, 1e-3f);
        }
    }
}

// Random reachable shots in both fire modes and on both arcs pass through their target.
TEST(Ballistics, FireVectorsHitTheirTarget) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-20, 20), height(-3, 3), speed(15, 30),
        angle(20, 70);
    int checked = 0;
    for (int i = 0; i < 200; ++i) {
        const Vector3 fire{coord(rng), height(rng), coord(rng)};
        const Vector3 target{coord(rng), height(rng), coord(rng)};
        const Vector3 d = target - fire;
        const float range = std::sqrt(d.x * d.x + d.z * d.z);
        if (range < 1)
            continue;
        for (BallisticArcHeight arc : {BallisticArcHeight::UseHigh, BallisticArcHeight::UseLow}) {
            const float v = speed(rng);
            const Vector3 shot =
                Ballistics::CalculateBallisticFireVectorFromVelocity(fire, target, v, arc, k_G);
            if (shot == Vector3::zero())
                continue; // out of reach at this speed
            EXPECT_NEAR(shot.magnitude(), v, 1e-3f * v);
            EXPECT_NEAR((AtTargetRange(fire, shot, target) - target).magnitude(), 0,
                        1e-3f * range + 1e-3f);
            ++checked;
        }
        const float a = angle(rng);
        const Vector3 byAngle =
            Ballistics::CalculateBallisticFireVectorFromAngle(fire, target, a, k_G);
        if (Ballistics::IsFinite(byAngle)) {
            EXPECT_NEAR(std::asin(byAngle.y / byAngle.magnitude()) * 57.29578f, a, 1e-2f)
                << "positive angles lift";
            EXPECT_NEAR((AtTargetRange(fire, byAngle, target) - target).magnitude(), 0,
                        1e-3f * range + 1e-3f);
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
}

// A target moving at constant velocity is where the shot arrives; more passes, less error.
TEST(Ballistics, LeadingMeetsAMovingTarget) {
    const Vector3 fire{0, 1, 0};
    const Vector3 target{12, 0, 4};
    const Vector3 velocity{-2, 0, 1.5f};
    auto ballisticMiss = [&](int precision) {
        const Vector3 aim = Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
            fire, target, velocity, 20, BallisticArcHeight::UseLow, k_G, precision);
        const float angle =
            Ballistics::CalculateBallisticFireAngle(fire, aim, 20, BallisticArcHeight::UseLow, k_G);
        const float t = Ballistics::CalculateBallisticFlightTime(fire, aim, 20, angle, k_G);
        return (target + velocity * t - aim).magnitude();
    };
    EXPECT_EQ(Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
                  fire, target, velocity, 20, BallisticArcHeight::UseLow, k_G, 1),
              target)
        << "fewer than two passes: the target itself";
    EXPECT_LT(ballisticMiss(4), ballisticMiss(2));
    EXPECT_LT(ballisticMiss(4), 0.05f);

    auto linearMiss = [&](int precision) {
        const Vector3 aim =
            Ballistics::CalculateLinearLeadingTargetPoint(fire, target, velocity, 8, 6, precision);
        const float t = Ballistics::CalculateLinearFlightTime(fire, aim, 8, 6);
        return (target + velocity * t - aim).magnitude();
    };
    EXPECT_EQ(Ballistics::CalculateLinearLeadingTargetPoint(fire, target, velocity, 8, 6, 0),
              target);
    EXPECT_LT(linearMiss(4), linearMiss(1));
    EXPECT_LT(linearMiss(6), 0.01f);
    // Accelerating from rest: s = a t² / 2.
    EXPECT_NEAR(Ballistics::CalculateLinearFlightTime({}, {0, 0, 8}, 0, 4), 2, 1e-5f);

    const Vector3 unreachable = Ballistics::CalculateBallisticLeadingTargetPointWithSpeed(
        fire, {100, 0, 0}, velocity, 10, BallisticArcHeight::PreferLow, k_G, 2);
    EXPECT_EQ(unreachable, Vector3::zero()) << "no solution: the zero vector";
}
