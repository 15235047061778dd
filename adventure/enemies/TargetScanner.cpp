/*
 * Runs the cheap tests first (alive, height, distance, cone) and casts rays only for a heroine who
 * passes them; the first failed test returns null.
 */
#include "adventure/enemies/TargetScanner.h"

#include "adventure/player/PlayerController.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace Adventure {

using Engine::Vector3;

PlayerController* TargetScanner::Detect(const Engine::Transform& detector,
                                        bool useHeightDifference) const {
    PlayerController* heroine = PlayerController::instance();
    if (!heroine || heroine->respawning())
        return nullptr;
    const Vector3 eye = detector.position() + Vector3::up() * heightOffset;
    const Vector3 target = heroine->transform().position();
    const Vector3 toPlayer = target - eye;
    // Adding heightOffset back cancels the raised eye, so her height is compared with the
    // detector's origin: eye at 1, heroine at 3, gives 2 + 1 = 3.
    if (useHeightDifference && std::fabs(toPlayer.y + heightOffset) > maxHeightDifference)
        return nullptr;
    const Vector3 flat{toPlayer.x, 0, toPlayer.z};
    if (flat.sqrMagnitude() > detectionRadius * detectionRadius)
        return nullptr;
    // The limit is the cosine of half the cone: 270 degrees gives cos 135, about -0.71, leaving a
    // 90 degree wedge unseen behind.
    if (Vector3::Dot(flat.normalized(), detector.forward()) <=
        std::cos(detectionAngle * 0.5f * Engine::Mathf::Deg2Rad))
        return nullptr;

    const auto blockers = int32_t(viewBlockerLayerMask);
    const bool feetBlocked =
        Engine::Physics::Raycast(eye, toPlayer.normalized(), detectionRadius, blockers,
                                 Engine::QueryTriggerInteraction::Ignore);
    const Vector3 toHead = target + Vector3::up() * 1.5f - eye;
    const bool headBlocked =
        Engine::Physics::Raycast(eye, toHead.normalized(), toHead.magnitude(), blockers,
                                 Engine::QueryTriggerInteraction::Ignore);
    return feetBlocked && headBlocked ? nullptr : heroine;
}

} // namespace Adventure
