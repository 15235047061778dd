/*
 * Spins the object, then steps it along the right direction it has just turned to.
 */
#include "missions/CircularMotion.h"

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

void CircularMotion::Update() {
    Engine::Transform& t = transform();
    const float degrees = Engine::Time::deltaTime() * speed * 360;
    // Multiplying on the right applies the turn in the object's own space.
    t.SetRotation(t.rotation() * Engine::Quaternion::AngleAxis(degrees, axis));
    t.SetPosition(t.position() + t.right() * radius);
}
