#pragma once
// A carving obstacle: an upright cylinder or an oriented box cut out of the navigation mesh
// (grown by the agent radius), and the generation-checked id that names one.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstdint>

namespace Engine {

struct NavObstacleShape {
    enum class Kind { Box, Cylinder };
    Kind kind = Kind::Box;
    Vector3 center;                        // world centre of the box or the cylinder
    Vector3 halfExtents{0.5f, 0.5f, 0.5f}; // box only, in the box's own axes
    Quaternion rotation;                   // box only
    float radius = 0.5f;                   // cylinder only
    float height = 1.0f;                   // cylinder only, along world up

    static NavObstacleShape Box(Vector3 center, Vector3 halfExtents,
                                Quaternion rotation = Quaternion::identity()) {
        NavObstacleShape s;
        s.kind = Kind::Box;
        s.center = center;
        s.halfExtents = halfExtents;
        s.rotation = rotation;
        return s;
    }
    static NavObstacleShape Cylinder(Vector3 center, float radius, float height) {
        NavObstacleShape s;
        s.kind = Kind::Cylinder;
        s.center = center;
        s.radius = radius;
        s.height = height;
        return s;
    }
};

// Index into the mesh's obstacle slots plus the slot's generation: a removed obstacle's id
// never names a later obstacle. The default id names nothing.
struct NavObstacleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const NavObstacleId&) const = default;
    constexpr bool isValid() const { return generation != 0; }
};

} // namespace Engine
