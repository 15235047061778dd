#pragma once
// Scene queries and physics settings of the current world. Queries write into the caller's
// buffer (the return value is the count written): casts nearest first, overlaps in the
// colliders' creation order; ties keep the earlier created collider. Sphere and capsule casts
// report colliders they overlap at the start at distance 0. A ray that starts inside a
// collider does not see it. Results are valid until the end of the frame.

#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"

#include <span>

namespace Engine::Physics {

/// Every layer but "Ignore Raycast" (2): the default of ray and shape casts.
inline constexpr int32_t k_DefaultRaycastLayers = ~(1 << 2);
inline constexpr int32_t k_AllLayers = -1;
inline constexpr float k_Infinity = Mathf::Infinity;
using QTI = QueryTriggerInteraction;

Vector3 gravity();
void SetGravity(Vector3 g);
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool hit);
void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
bool GetIgnoreLayerCollision(int layer1, int layer2);
/// Switches pairing and collision between two live colliders off or back on.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
/// Sends transforms moved since the last fixed step to the physics world now.
void SyncTransforms();

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = k_Infinity,
             int32_t layerMask = k_DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = k_Infinity,
             int32_t layerMask = k_DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
inline bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = k_Infinity,
                    int32_t layerMask = k_DefaultRaycastLayers, QTI triggers = QTI::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}
int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                    float maxDistance = k_Infinity, int32_t layerMask = k_DefaultRaycastLayers,
                    QTI triggers = QTI::UseGlobal);
bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                float maxDistance = k_Infinity, int32_t layerMask = k_DefaultRaycastLayers,
                QTI triggers = QTI::UseGlobal);
int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction,
                       std::span<RaycastHit> results, float maxDistance = k_Infinity,
                       int32_t layerMask = k_DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
/// A capsule between the centres of its end spheres, point1 and point2.
bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                 float maxDistance = k_Infinity, int32_t layerMask = k_DefaultRaycastLayers,
                 QTI triggers = QTI::UseGlobal);
int CapsuleCastNonAlloc(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                        std::span<RaycastHit> results, float maxDistance = k_Infinity,
                        int32_t layerMask = k_DefaultRaycastLayers, QTI triggers = QTI::UseGlobal);
int OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results,
                          int32_t layerMask = k_AllLayers, QTI triggers = QTI::UseGlobal);
int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::span<Collider*> results,
                       Quaternion orientation = Quaternion::identity(),
                       int32_t layerMask = k_AllLayers, QTI triggers = QTI::UseGlobal);
int OverlapCapsuleNonAlloc(Vector3 point0, Vector3 point1, float radius,
                           std::span<Collider*> results, int32_t layerMask = k_AllLayers,
                           QTI triggers = QTI::UseGlobal);

} // namespace Engine::Physics
