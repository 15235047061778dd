#pragma once
// Static geometry that the scene's navigation mesh is built from: boxes and an indexed mesh in
// the object's local space, and optionally the object's static colliders, all of one area. The mesh
// is built when the scene has loaded (see NavigationSystem), so fields are set by the scene
// builder; changes later need a Rebuild().

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

class NavMeshSource : public Component {
public:
    struct Box {
        Vector3 center;
        Vector3 size{1, 1, 1};
    };

    std::vector<Box> boxes;
    std::vector<Vector3> vertices; // with `indices`, three per triangle
    std::vector<int> indices;
    int area = NavAreas::kWalkable; // NavAreas::kNotWalkable makes the geometry a blocker
    /// Also marks the static colliders on this object and its children (boxes, meshes and
    /// heightfields that are enabled, not triggers and not on a rigidbody) as geometry of this
    /// area, so a level's physics ground is its walkable ground too.
    bool includeColliders = false;

    // Appends this source's geometry in world space; returns how many triangles were bad.
    int CollectGeometry(NavGeometry& out) const;

protected:
    void OnEnable() override; // makes sure the world has a NavigationSystem to build
};

} // namespace Engine
