#pragma once
// An obstacle that carves the navigation mesh while it is enabled on an active object:
// an upright capsule (cylinder footprint) or a box, placed by the object's transform.
// Fields may change at any time; the carve follows in the next navigation frame.
// Without `carving` it has no effect: agents here do not steer around one another.

#include "engine/navigation/NavObstacle.h"
#include "engine/scene/Component.h"

namespace Engine {

class NavigationMesh;

class NavMeshObstacle : public Component {
public:
    enum class Shape { Capsule, Box };

    Shape shape = Shape::Box;
    Vector3 center;        // local
    Vector3 size{1, 1, 1}; // box, local
    float radius = 0.5f;   // capsule, scaled by the larger horizontal scale
    float height = 2.0f;   // capsule, scaled by the vertical scale
    bool carving = false;

    // The carve in world space, as the transform places it now.
    NavObstacleShape WorldShape() const;
    bool isCarving() const { return m_id.isValid(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    void Sync(NavigationMesh& mesh); // adds, moves or removes the carve to match the fields
    void Uncarve(NavigationMesh& mesh);

    NavObstacleId m_id;
    NavObstacleShape m_carved;
};

} // namespace Engine
