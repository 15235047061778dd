#pragma once
// Aiming calculations for projectiles: straight shots with constant acceleration, thrown
// shots under gravity on a high or a low arc, and the points to aim at so a shot meets a
// target moving at constant velocity. Angles are in degrees; g is the magnitude of gravity
// (the overloads without it read the physics world's |gravity.y|).
//
// No solution (a target out of reach) gives NaN angles and times; the leading functions then
// return the zero vector, and the fire vector for an unreachable point is the zero vector.
// Callers that aim check IsFinite and a non-NaN angle before they fire.

#include "engine/math/Vector.h"

namespace ActionGameFramework::Helpers {

enum class BallisticArcHeight { UseHigh = 0, UseLow = 1, PreferHigh = 2, PreferLow = 3 };
enum class BallisticFireMode { UseLaunchSpeed = 0, UseLaunchAngle = 1 };

namespace Ballistics {

/// |gravity.y| of the physics world.
float Gravity();

Engine::Vector3 CalculateLinearFireVector(Engine::Vector3 fire, Engine::Vector3 target,
                                          float speed);
float CalculateLinearFlightTime(Engine::Vector3 fire, Engine::Vector3 target, float speed,
                                float acceleration);
Engine::Vector3 CalculateLinearLeadingTargetPoint(Engine::Vector3 fire, Engine::Vector3 target,
                                                  Engine::Vector3 targetVelocity, float speed,
                                                  float acceleration, int precision = 2);

float CalculateBallisticFireAngle(Engine::Vector3 fire, Engine::Vector3 target, float speed,
                                  BallisticArcHeight arcHeight, float g);
Engine::Vector3 CalculateBallisticFireVectorFromAngle(Engine::Vector3 fire, Engine::Vector3 target,
                                                      float angle, float g);
Engine::Vector3 CalculateBallisticFireVectorFromVelocity(Engine::Vector3 fire,
                                                         Engine::Vector3 target, float speed,
                                                         BallisticArcHeight arcHeight, float g);
float CalculateBallisticFlightTime(Engine::Vector3 fire, Engine::Vector3 target, float speed,
                                   float angle, float g);
Engine::Vector3 CalculateBallisticLeadingTargetPointWithSpeed(
    Engine::Vector3 fire, Engine::Vector3 target, Engine::Vector3 targetVelocity, float speed,
    BallisticArcHeight arcHeight, float g, int precision = 2);
Engine::Vector3 CalculateBallisticLeadingTargetPointWithAngle(
    Engine::Vector3 fire, Engine::Vector3 target, Engine::Vector3 targetVelocity, float angle,
    BallisticArcHeight arcHeight, float g, int precision = 2);

/// The two leads above, telling whether a solution was found: false (and `aim` untouched)
/// where those return the zero vector, so a real aim at the world's origin is not mistaken
/// for a failure.
bool TryBallisticLeadingTargetPointWithSpeed(Engine::Vector3 fire, Engine::Vector3 target,
                                             Engine::Vector3 targetVelocity, float speed,
                                             BallisticArcHeight arcHeight, float g, int precision,
                                             Engine::Vector3& aim);
bool TryBallisticLeadingTargetPointWithAngle(Engine::Vector3 fire, Engine::Vector3 target,
                                             Engine::Vector3 targetVelocity, float angle, float g,
                                             int precision, Engine::Vector3& aim);

/// All three components finite.
bool IsFinite(Engine::Vector3 v);
/// v scaled to length 1; the zero vector for a length of 1e-5 or less.
Engine::Vector3 Normalised(Engine::Vector3 v);

} // namespace Ballistics

} // namespace ActionGameFramework::Helpers
