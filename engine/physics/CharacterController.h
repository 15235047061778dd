#pragma once
// A character capsule moved by collide-and-slide. It is an upright capsule collider (the
// object's rotation does not turn it) that is never carried by a rigidbody. Move() moves the
// object; setting the transform teleports it. It raises trigger events like any collider and
// stops at solid colliders on layers its own layer collides with.

#include "engine/physics/Collider.h"

namespace Engine {

class CharacterController : public Collider {
public:
    CharacterController() : Collider(true) {}
    /// Moves by `motion`, sliding along what it hits; returns the sides that touched.
    CollisionFlags Move(Vector3 motion);
    /// Moves at `speed` (per second, horizontal only) plus gravity over the frame.
    bool SimpleMove(Vector3 speed);
    /// Touched ground below during the last Move.
    bool isGrounded() const { return HasFlag(m_flags, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return m_flags; }
    /// Displacement of the last Move over the frame time it happened in.
    Vector3 velocity() const { return m_velocity; }

    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    float slopeLimit() const { return m_settings.slopeLimit; }
    void SetSlopeLimit(float degrees) { m_settings.slopeLimit = degrees; }
    float stepOffset() const { return m_settings.stepOffset; }
    void SetStepOffset(float offset) { m_settings.stepOffset = offset; }
    /// The gap kept to what the capsule touches.
    float skinWidth() const { return m_settings.contactOffset; }
    void SetSkinWidth(float width) { m_settings.contactOffset = width; }
    /// Moves shorter than this are skipped.
    float minMoveDistance() const { return m_minMoveDistance; }
    void SetMinMoveDistance(float d) { m_minMoveDistance = d; }

protected:
    ShapeDesc DescribeShape() const override {
        return ShapeDesc::Capsule(m_radius, m_height, 1, center());
    }

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    float m_minMoveDistance = 0.001f;
    CharacterSettings m_settings;
    CollisionFlags m_flags = CollisionFlags::None;
    Vector3 m_velocity;
    float m_fallSpeed = 0; // SimpleMove's own gravity
};

} // namespace Engine
