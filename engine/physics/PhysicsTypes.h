#pragma once
// Plain value types of the physics layer: generation-checked ids, shape descriptions, query
// filters and hit records. Nothing here depends on the physics backend.

#include "engine/math/Quaternion.h"
#include "engine/scene/Layers.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// Id of a collider in a PhysicsWorld. A slot index plus a generation, so an id kept after its
/// collider was destroyed never aliases a newer collider in the same slot. Generation 0 is null.
struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool isNull() const { return generation == 0; }
    bool operator==(const ColliderId&) const = default;
};

/// Id of a rigid body in a PhysicsWorld; same scheme as ColliderId.
struct BodyId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool isNull() const { return generation == 0; }
    bool operator==(const BodyId&) const = default;
};

inline constexpr int k_LayerCount = LayerMask::k_LayerCount;
/// A layer mask that selects every layer.
inline constexpr int32_t k_AllLayers = -1;

enum class ShapeType { Box, Sphere, Capsule, Mesh, Heightfield };

/// Static triangle mesh: vertices in the collider's local space, three indices per triangle.
struct MeshData {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
};

/// Height samples on a regular grid in the collider's local space. Sample (x, z) lies at
/// (x * cellSizeX, heights[z * samplesX + x], z * cellSizeZ); the local origin is sample (0, 0)
/// at height 0, as terrains are authored.
struct HeightfieldData {
    int samplesX = 0;
    int samplesZ = 0;
    float cellSizeX = 1.0f;
    float cellSizeZ = 1.0f;
    std::vector<float> heights;
};

/// The shape of one collider, in its own local space before the object's scale. Mesh and
/// heightfield data are shared between colliders and must not change once handed over.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    Vector3 center;        ///< offset of the shape in the collider's local space
    Vector3 size{1, 1, 1}; ///< box: full edge lengths (zero thickness allowed)
    float radius = 0.5f;   ///< sphere and capsule
    float height = 2.0f;   ///< capsule: full height including both caps
    int direction = 1;     ///< capsule axis: 0 = X, 1 = Y, 2 = Z
    std::shared_ptr<const MeshData> mesh;
    std::shared_ptr<const HeightfieldData> heightfield;

    static ShapeDesc Box(Vector3 size, Vector3 center = {}) {
        ShapeDesc s;
        s.size = size;
        s.center = center;
        return s;
    }
    static ShapeDesc Sphere(float radius, Vector3 center = {}) {
        ShapeDesc s;
        s.type = ShapeType::Sphere;
        s.radius = radius;
        s.center = center;
        return s;
    }
    static ShapeDesc Capsule(float radius, float height, int direction = 1, Vector3 center = {}) {
        ShapeDesc s;
        s.type = ShapeType::Capsule;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        s.center = center;
        return s;
    }
    static ShapeDesc Mesh(std::shared_ptr<const MeshData> mesh) {
        ShapeDesc s;
        s.type = ShapeType::Mesh;
        s.mesh = std::move(mesh);
        return s;
    }
    static ShapeDesc Heightfield(std::shared_ptr<const HeightfieldData> data) {
        ShapeDesc s;
        s.type = ShapeType::Heightfield;
        s.heightfield = std::move(data);
        return s;
    }
};

/// Everything needed to create a collider. The frame (position, rotation, scale) is relative to
/// the body when `body` is set, and in world space otherwise.
struct ColliderDesc {
    ShapeDesc shape;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    BodyId body;
    int layer = 0;
    bool isTrigger = false;
    bool enabled = true;
    uint64_t userData = 0; ///< opaque value for the owner (the component glue keeps its key here)
    uint64_t ownerKey = 0; ///< colliders with the same non-zero key never form pairs
};

enum class BodyType { Dynamic, Kinematic };

struct BodyDesc {
    BodyType type = BodyType::Dynamic;
    Vector3 position;
    Quaternion rotation;
    float mass = 1.0f;
    bool useGravity = true;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float maxAngularVelocity = 7.0f; ///< radians per second
    bool continuous = false;         ///< swept detection for fast bodies
    bool detectCollisions = true;
    uint64_t userData = 0;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Whether a query sees trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// What a query looks at: a layer mask, the trigger policy, and colliders to skip: one collider,
/// the colliders of one body, and those with one owner key (a character does not hit itself).
struct QueryFilter {
    int32_t layerMask = k_AllLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    ColliderId ignoreCollider;
    BodyId ignoreBody;
    uint64_t ignoreOwnerKey = 0;
};

/// One hit of a ray or shape cast. Casts that start inside a collider report it at distance 0,
/// with the point nearest to the cast's origin and the normal facing back along the cast.
struct PhysicsHit {
    ColliderId collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

/// Flags returned by a character move: which sides of the capsule touched something.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(int(a) | int(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags f) {
    return (int(flags) & int(f)) != 0;
}

/// One contact point between the two colliders of a pair. The normal points from b towards a
/// (the direction that separates a from b); separation is negative while they penetrate.
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
};

/// How a character capsule moves. The capsule keeps contactOffset away from what it touches.
struct CharacterSettings {
    float slopeLimit = 45.0f; ///< steepest walkable slope, degrees
    float stepOffset = 0.3f;  ///< tallest step climbed without jumping
    float contactOffset = 0.01f;
};

enum class PairEventType { Begin, Stay, End };

/// A change in a touching pair during one step. Trigger pairs have at least one trigger collider;
/// contact pairs are two solid colliders of which at least one rides a dynamic body. Contact
/// points (Begin and Stay of contact pairs only) are PhysicsWorld::contactPoints()
/// [firstPoint, firstPoint + pointCount).
struct PairEvent {
    PairEventType type = PairEventType::Begin;
    bool isTrigger = false;
    ColliderId a;
    ColliderId b;
    uint32_t firstPoint = 0;
    uint32_t pointCount = 0;
};

using PhysicsErrorHandler = std::function<void(const std::string&)>;

} // namespace Engine
