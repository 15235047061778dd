#pragma once
// Something a launcher fires: placed at a start point and sent toward a point, along a
// direction, or with an exact velocity.

#include "engine/math/Vector.h"
#include "engine/scene/Events.h"

namespace ActionGameFramework::Projectiles {

class IProjectile {
public:
    virtual ~IProjectile() = default;
    /// Raised after each firing.
    virtual Engine::Event<>& fired() = 0;
    virtual void FireAtPoint(Engine::Vector3 startPoint, Engine::Vector3 targetPoint) = 0;
    virtual void FireInDirection(Engine::Vector3 startPoint, Engine::Vector3 fireVector) = 0;
    virtual void FireAtVelocity(Engine::Vector3 startPoint, Engine::Vector3 fireVelocity) = 0;
};

} // namespace ActionGameFramework::Projectiles
