/*
 * Keeps collider components and the physics world in step. Enabling and disabling go through
 * PhysicsSystem, while setters store their field first and then push it to the world if the
 * collider is live there. ShapeChanged is the common route for sizes, centre and mesh data.
 * Queries on a collider outside the world fall back to plain results.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

PhysicsSystem* SystemOf(const Component& c) {
    World* w = c.sceneObject().world();
    return w ? &w->GetSystem<PhysicsSystem>() : nullptr;
}

} // namespace

// Being registered is not enough: the id must also be valid in the physics world that the object's
// current world holds.
PhysicsWorld* Collider::liveWorld() const {
    if (!m_registered)
        return nullptr;
    World* w = sceneObject().world();
    PhysicsSystem* s = w ? w->FindSystem<PhysicsSystem>() : nullptr;
    return s && s->world().IsValid(m_id) ? &s->world() : nullptr;
}

Collider::~Collider() {
    if (m_registered) {
        if (PhysicsSystem* s = SystemOf(*this))
            s->Release(*this);
    } else if (!m_id.isNull()) {
        // A disabled collider can still hold an id that has to be released. FindSystem may return
        // null, in which case there is nothing to release it from.
        World* w = sceneObject().world();
        if (PhysicsSystem* s = w ? w->FindSystem<PhysicsSystem>() : nullptr)
            s->Release(*this);
    }
}

void Collider::OnEnable() {
    // Without a shape, enabling adds nothing; ShapeChanged calls this again once a mesh or
    // heightfield arrives.
    if (hasShape())
        if (PhysicsSystem* s = SystemOf(*this))
            s->Add(*this);
}

void Collider::OnDisable() {
    if (m_registered)
        if (PhysicsSystem* s = SystemOf(*this))
            s->Remove(*this);
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* w = liveWorld()) {
        w->SetShape(m_id, DescribeShape());
        return;
    }
    // With no id there is no kept shape that could go stale, so the flag stays false.
    m_shapeDirty = !m_id.isNull();
    if (isActiveAndEnabled() && hasShape())
        OnEnable();
}

void Collider::SetTrigger(bool trigger) {
    m_isTrigger = trigger;
    if (PhysicsWorld* w = liveWorld())
        w->SetTrigger(m_id, trigger);
}

void Collider::SetCenter(Vector3 center) {
    m_center = center;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!liveWorld())
        return nullptr;
    // m_body only ever holds a rigidbody's id, so what it resolves to is one.
    auto* body = static_cast<Rigidbody*>(Object::Resolve(m_body));
    // A rigidbody that resolves but has no physics id is not carrying anything, so it reads as
    // none.
    return body && !body->physicsId().isNull() ? body : nullptr;
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    PhysicsWorld* w = liveWorld();
    return w ? w->ClosestPoint(m_id, point) : point;
}

Bounds Collider::bounds() const {
    Bounds b(transform().position(), Vector3{});
    if (PhysicsWorld* w = liveWorld()) {
        Vector3 lo, hi;
        w->colliderBounds(m_id, lo, hi);
        b.SetMinMax(lo, hi);
    }
    return b;
}

// --- shapes ---

void BoxCollider::SetSize(Vector3 size) {
    m_size = size;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    m_direction = direction;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
    // DescribeShape and hasShape read m_mesh, so it must be set before ShapeChanged runs.
    m_mesh = std::move(mesh);
    ShapeChanged();
}

void TerrainCollider::SetHeightfield(std::shared_ptr<const HeightfieldData> field) {
    m_field = std::move(field);
    ShapeChanged();
}

} // namespace Engine
