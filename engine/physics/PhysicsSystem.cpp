#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {
namespace {

/// Physics worlds of every system are numbered apart, so an id kept from one is never taken
/// for an id of another.
uint32_t g_lastEpoch = 0;

uint64_t Pack(ObjectId id) {
    return (uint64_t(id.index) << 32) | id.generation;
}
ObjectId Unpack(uint64_t v) {
    return {uint32_t(v >> 32), uint32_t(v)};
}

} // namespace

PhysicsSystem::PhysicsSystem() {
    m_layerMatrix.fill(0xffffffffu);
    MakeWorld();
}

PhysicsSystem::~PhysicsSystem() {
    for (Collider* c : m_colliders)
        c->m_id = {};
    for (Rigidbody* b : m_bodies)
        b->m_id = {};
}

void PhysicsSystem::MakeWorld() {
    m_world = std::make_unique<PhysicsWorld>();
    m_epoch = ++g_lastEpoch;
    m_world->SetErrorHandler([](const std::string& text) { Log::Error(text); });
    m_world->SetGravity(m_gravity);
    m_world->SetQueriesHitTriggers(m_hitTriggers);
    for (int a = 0; a < k_LayerCount; ++a)
        for (int b = a; b < k_LayerCount; ++b)
            if (!((m_layerMatrix[a] >> b) & 1u))
                m_world->SetLayerCollision(a, b, false);
}

void PhysicsSystem::OnSceneLoaded() {
    // A fresh backend world per scene keeps results reproducible; survivors move over.
    for (Collider* c : m_colliders)
        c->m_id = {};
    for (Rigidbody* b : m_bodies)
        b->m_id = {};
    MakeWorld();
    for (Rigidbody* b : m_bodies)
        CreateInWorld(*b);
    for (Collider* c : m_colliders)
        CreateInWorld(*c);
}

Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
    if (!m_world->IsValid(id))
        return nullptr;
    // The user data is the id of the collider that made it; a live object behind it is that.
    return static_cast<Collider*>(Object::Resolve(Unpack(m_world->userData(id))));
}

void PhysicsSystem::SetGravity(Vector3 g) {
    if (!g.isFinite()) {
        Log::Error("[PHYSICS] Gravity refused: non-finite value.");
        return;
    }
    m_gravity = g;
    m_world->SetGravity(g);
}

void PhysicsSystem::SetQueriesHitTriggers(bool hit) {
    m_hitTriggers = hit;
    m_world->SetQueriesHitTriggers(hit);
}

void PhysicsSystem::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= k_LayerCount || b >= k_LayerCount)
        return;
    if (collide) {
        m_layerMatrix[a] |= 1u << b;
        m_layerMatrix[b] |= 1u << a;
    } else {
        m_layerMatrix[a] &= ~(1u << b);
        m_layerMatrix[b] &= ~(1u << a);
    }
    m_world->SetLayerCollision(a, b, collide);
}

bool PhysicsSystem::GetLayerCollision(int a, int b) const {
    return m_world->GetLayerCollision(a, b);
}

// --- registration ---

bool PhysicsSystem::Kept(const Collider& c) const {
    return c.m_worldEpoch == m_epoch && m_world->IsValid(c.m_id);
}

bool PhysicsSystem::Kept(const Rigidbody& b) const {
    return b.m_worldEpoch == m_epoch && m_world->IsValid(b.m_id);
}

void PhysicsSystem::Add(Collider& c) {
    if (!c.m_registered) {
        c.m_registered = true;
        c.m_registration = m_colliders.size();
        m_colliders.push_back(&c);
    }
    if (Kept(c) && !m_world->colliderEnabled(c.m_id)) {
        ReturnToWorld(c);
        return;
    }
    if (!Kept(c))
        c.m_id = {};
    CreateInWorld(c);
}

void PhysicsSystem::Remove(Collider& c) {
    if (c.m_registered) {
        c.m_registered = false;
        m_colliders[c.m_registration] = m_colliders.back();
        m_colliders[c.m_registration]->m_registration = c.m_registration;
        m_colliders.pop_back();
    }
    if (!Kept(c)) {
        c.m_id = {};
        return;
    }
    // Out of every pair and query, as if gone: ignored pairs end too.
    m_world->SetColliderEnabled(c.m_id, false);
    m_world->ClearIgnoredCollisions(c.m_id);
}

void PhysicsSystem::Release(Collider& c) {
    Remove(c);
    m_world->DestroyCollider(c.m_id);
    c.m_id = {};
    c.m_body = {};
}

void PhysicsSystem::Add(Rigidbody& b) {
    if (!b.m_registered) {
        b.m_registered = true;
        b.m_registration = m_bodies.size();
        m_bodies.push_back(&b);
        const SceneObject* owner = &b.sceneObject();
        m_bodyObjects.insert(std::lower_bound(m_bodyObjects.begin(), m_bodyObjects.end(), owner),
                             owner);
    }
    if (Kept(b) && !m_world->bodyEnabled(b.m_id)) {
        // As a new body would start, in the memory of the old one.
        m_world->ResetBody(b.m_id, DescOf(b));
        m_world->SetBodyEnabled(b.m_id, true);
        m_world->SetVelocity(b.m_id, b.m_velocity);
        m_world->SetAngularVelocity(b.m_id, b.m_angularVelocity);
        b.m_syncedVersion = b.transform().version();
    } else {
        if (!Kept(b))
            b.m_id = {};
        CreateInWorld(b);
    }
    // Its colliders move onto it at once.
    ForEachColliderBelow(b.transform(), [this](Collider& c) {
        c.m_attachmentDirty = true;
        SyncCollider(c);
    });
}

void PhysicsSystem::Remove(Rigidbody& b) {
    Unregister(b);
    if (!Kept(b)) {
        b.m_id = {};
        return;
    }
    b.m_velocity = m_world->velocity(b.m_id);
    b.m_angularVelocity = m_world->angularVelocity(b.m_id);
    m_world->SetBodyEnabled(b.m_id, false); // its colliders stay, static, until re-attached
    ForEachColliderBelow(b.transform(), [](Collider& c) { c.m_attachmentDirty = true; });
}

void PhysicsSystem::Unregister(Rigidbody& b) {
    if (!b.m_registered)
        return;
    b.m_registered = false;
    m_bodies[b.m_registration] = m_bodies.back();
    m_bodies[b.m_registration]->m_registration = b.m_registration;
    m_bodies.pop_back();
    const SceneObject* owner = &b.sceneObject();
    auto at = std::lower_bound(m_bodyObjects.begin(), m_bodyObjects.end(), owner);
    if (at != m_bodyObjects.end() && *at == owner)
        m_bodyObjects.erase(at);
}

void PhysicsSystem::Release(Rigidbody& b) {
    // Destroyed without being disabled first: its subtree may be half gone, so every collider
    // looks for its rigidbody again at the next sync.
    if (b.m_registered)
        m_attachmentsDirty = true;
    Unregister(b);
    if (Kept(b))
        m_world->DestroyBody(b.m_id);
    b.m_id = {};
}

template <class F> void PhysicsSystem::ForEachColliderBelow(Transform& t, F&& f) {
    for (const auto& component : t.sceneObject().components())
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->m_registered)
            f(*c);
    for (Transform* child : t.children())
        ForEachColliderBelow(*child, f);
}

Rigidbody* PhysicsSystem::ResolveBody(const Collider& c) const {
    if (c.m_uprightCapsule || m_bodyObjects.empty())
        return nullptr;
    // The rigidbody it is attached to, when still registered on the nearest object that
    // carries one, is the answer without asking that object for its components.
    auto* attached = static_cast<Rigidbody*>(Object::Resolve(c.m_body));
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        const SceneObject* o = &t->sceneObject();
        if (!std::binary_search(m_bodyObjects.begin(), m_bodyObjects.end(), o))
            continue;
        if (attached && attached->m_registered && &attached->sceneObject() == o)
            return attached;
        if (Rigidbody* b = o->GetComponent<Rigidbody>(); b && b->m_registered)
            return b;
    }
    return nullptr;
}

void PhysicsSystem::FrameOf(const Collider& c, Vector3& position, Quaternion& rotation,
                            Vector3& scale) const {
    const Transform& t = c.transform();
    scale = t.lossyScale();
    // m_body only ever holds a rigidbody's id, so what it resolves to is one.
    const auto* body = static_cast<const Rigidbody*>(Object::Resolve(c.m_body));
    if (!body) {
        position = t.position();
        rotation = c.m_uprightCapsule ? Quaternion::identity() : t.rotation();
        return;
    }
    // Relative to the body, from the local placements up to it: exactly the same values while
    // nothing between them moves, however the body itself moves.
    position = Vector3{};
    rotation = Quaternion::identity();
    const Transform* bodyTransform = &body->transform();
    for (const Transform* x = &t; x && x != bodyTransform; x = x->parent()) {
        position =
            x->localPosition() + x->localRotation() * Vector3::Scale(x->localScale(), position);
        rotation = x->localRotation() * rotation;
    }
    position = Vector3::Scale(bodyTransform->lossyScale(), position);
}

void PhysicsSystem::CreateInWorld(Collider& c) {
    if (m_world->IsValid(c.m_id))
        return;
    Rigidbody* body = ResolveBody(c);
    c.m_body = body ? body->id() : ObjectId{};
    ColliderDesc d;
    d.shape = c.DescribeShape();
    FrameOf(c, d.position, d.rotation, d.scale);
    d.body = body ? body->m_id : BodyId{};
    const int layer = c.sceneObject().layer;
    d.layer = layer >= 0 && layer < k_LayerCount ? layer : 0;
    d.isTrigger = c.m_isTrigger;
    d.userData = Pack(c.id());
    d.ownerKey = Pack(c.sceneObject().id()); // colliders of one object never pair
    c.m_id = m_world->CreateCollider(d);
    c.m_worldEpoch = m_epoch;
    c.m_syncedVersion = c.transform().version();
    c.m_syncedLayer = layer;
    c.m_attachmentDirty = false;
    c.m_shapeDirty = false;
    // Gathered while the object is being made, so the first event about it (a pooled shot's
    // first hit, long after the warm-up) finds its list and its room ready.
    RecipientsOf(c);
}

void PhysicsSystem::ReturnToWorld(Collider& c) {
    // Everything a new collider would be given, set while it is still out of the world.
    Rigidbody* body = ResolveBody(c);
    c.m_body = body ? body->id() : ObjectId{};
    if (const BodyId wanted = body ? body->m_id : BodyId{};
        !(m_world->colliderBody(c.m_id) == wanted))
        m_world->SetColliderBody(c.m_id, wanted);
    if (c.m_shapeDirty)
        m_world->SetShape(c.m_id, c.DescribeShape());
    m_world->SetTrigger(c.m_id, c.m_isTrigger);
    const int layer = c.sceneObject().layer;
    m_world->SetLayer(c.m_id, layer >= 0 && layer < k_LayerCount ? layer : 0);
    Vector3 p, s;
    Quaternion q;
    FrameOf(c, p, q, s);
    m_world->SetColliderFrame(c.m_id, p, q, s);
    m_world->SetColliderEnabled(c.m_id, true);
    c.m_syncedVersion = c.transform().version();
    c.m_syncedLayer = layer;
    c.m_attachmentDirty = false;
    c.m_shapeDirty = false;
}

BodyDesc PhysicsSystem::DescOf(const Rigidbody& b) const {
    BodyDesc d = b.m_desc;
    d.position = b.transform().position();
    d.rotation = b.transform().rotation();
    d.continuous = b.m_detection != CollisionDetectionMode::Discrete;
    d.userData = Pack(b.id());
    return d;
}

void PhysicsSystem::CreateInWorld(Rigidbody& b) {
    b.m_id = m_world->CreateBody(DescOf(b));
    b.m_worldEpoch = m_epoch;
    m_world->SetVelocity(b.m_id, b.m_velocity);
    m_world->SetAngularVelocity(b.m_id, b.m_angularVelocity);
    b.m_syncedVersion = b.transform().version();
}

// --- the fixed step ---

void PhysicsSystem::SyncBody(Rigidbody& b) {
    const uint64_t version = b.transform().version();
    if (version == b.m_syncedVersion)
        return;
    // Moved from code: a teleport.
    m_world->SetBodyPose(b.m_id, b.transform().position(), b.transform().rotation());
    b.m_syncedVersion = version;
}

void PhysicsSystem::SyncCollider(Collider& c) {
    if (const int layer = c.sceneObject().layer; layer != c.m_syncedLayer) {
        if (layer >= 0 && layer < k_LayerCount)
            m_world->SetLayer(c.m_id, layer);
        c.m_syncedLayer = layer;
    }
    const uint64_t version = c.transform().version();
    if (version == c.m_syncedVersion && !c.m_attachmentDirty && !m_attachmentsDirty)
        return;
    Rigidbody* body = ResolveBody(c);
    const ObjectId bodyObject = body ? body->id() : ObjectId{};
    // The world detaches colliders from a body that goes (which flags them), so only then, or
    // when the rigidbody above changed, can its attachment differ from the one wanted.
    if (!(bodyObject == c.m_body) || c.m_attachmentDirty || m_attachmentsDirty) {
        c.m_body = bodyObject;
        if (const BodyId wanted = body ? body->m_id : BodyId{};
            !(m_world->colliderBody(c.m_id) == wanted))
            m_world->SetColliderBody(c.m_id, wanted);
    }
    Vector3 p, s;
    Quaternion q;
    FrameOf(c, p, q, s);
    m_world->SetColliderFrame(c.m_id, p, q, s);
    c.m_syncedVersion = version;
    c.m_attachmentDirty = false;
}

void PhysicsSystem::SyncTransforms() {
    for (Rigidbody* b : m_bodies)
        SyncBody(*b);
    for (Collider* c : m_colliders)
        SyncCollider(*c);
    m_attachmentsDirty = false;
}

void PhysicsSystem::WriteBack() {
    // A body the step left alone is where SyncTransforms just put it.
    for (Rigidbody* b : m_bodies) {
        if (!m_world->bodyPosedByStep(b->m_id))
            continue;
        Transform& t = b->transform();
        const Vector3 p = m_world->bodyPosition(b->m_id);
        const Quaternion q = m_world->bodyRotation(b->m_id);
        if (!(p == t.position()) || !(q == t.rotation()))
            t.SetPositionAndRotation(p, q);
        b->m_syncedVersion = t.version();
    }
}

void PhysicsSystem::FixedSimulate(float fixedDt) {
    SyncTransforms();
    m_world->Step(fixedDt);
    WriteBack();
    Deliver();
}

Rigidbody* PhysicsSystem::BodyOf(const Collider& c) const {
    if (!c.m_registered)
        return nullptr;
    // m_body only ever holds a rigidbody's id, so what it resolves to is one.
    auto* body = static_cast<Rigidbody*>(Object::Resolve(c.m_body));
    return body && !body->physicsId().isNull() ? body : nullptr;
}

const std::vector<Ref<Component>>& PhysicsSystem::RecipientsOf(Collider& c) const {
    Collider::Recipients& r = c.m_recipients;
    const SceneObject& own = c.sceneObject();
    // A rigidbody never changes objects: while the collider keeps the one found on its own
    // object, it adds no recipients, live or not, and need not be looked at.
    const SceneObject* other = nullptr;
    bool bodyOnOwn = r.valid && r.bodyOnOwn && r.body == c.m_body;
    if (!bodyOnOwn) {
        const Rigidbody* body = BodyOf(c);
        other = body && &body->sceneObject() != &own ? &body->sceneObject() : nullptr;
        bodyOnOwn = body && !other;
    }
    auto lastOf = [](const SceneObject* o) {
        return o && !o->components().empty() ? o->components().back()->id() : ObjectId{};
    };
    const size_t ownCount = own.components().size();
    const size_t bodyCount = other ? other->components().size() : 0;
    const ObjectId bodyObject = other ? other->id() : ObjectId{};
    if (r.valid && r.ownCount == ownCount && r.bodyCount == bodyCount &&
        r.bodyObject == bodyObject && r.ownLast == lastOf(&own) && r.bodyLast == lastOf(other))
        return r.list;
    // A type that overrides no physics hook (colliders and rigidbodies among them) would only
    // run empty defaults.
    auto gather = [&r](const SceneObject& o) {
        for (const auto& comp : o.components())
            if (comp->physicsHooks()) {
                r.list.emplace_back(comp.get());
                r.hooks |= comp->physicsHooks();
            }
    };
    r.list.clear();
    r.hooks = 0;
    // Room to spare: game code adds and removes components over an object's life (effects on
    // an agent), and the list should not need more each time.
    if (r.list.capacity() < ownCount + bodyCount)
        r.list.reserve(2 * (ownCount + bodyCount));
    gather(own);
    if (other)
        gather(*other);
    r.ownCount = ownCount;
    r.bodyCount = bodyCount;
    r.bodyObject = bodyObject;
    r.ownLast = lastOf(&own);
    r.bodyLast = lastOf(other);
    r.body = c.m_body;
    r.bodyOnOwn = bodyOnOwn;
    r.valid = true;
    return r.list;
}

void PhysicsSystem::Deliver() {
    // Hooks may create, move or destroy colliders; they work from a copy.
    m_events = m_world->events();
    m_points = m_world->contactPoints();
    auto hookOf = [](const PairEvent& e) {
        const PhysicsHook begin =
            e.isTrigger ? PhysicsHook::TriggerEnter : PhysicsHook::CollisionEnter;
        const unsigned step = e.type == PairEventType::Begin  ? 0u
                              : e.type == PairEventType::Stay ? 1u
                                                              : 2u;
        return PhysicsHookBit(PhysicsHook(unsigned(begin) + step));
    };
    for (const PairEvent& e : m_events) {
        Ref<Collider> a = ColliderOf(e.a), b = ColliderOf(e.b);
        if (!a || !b || a->isPendingDestroy() || b->isPendingDestroy())
            continue;
        const uint8_t hook = hookOf(e);
        if (e.isTrigger) {
            for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
                Collider* s = self.get();
                if (!s)
                    continue;
                // A hook may add components (gathered anew next time) but never frees any
                // during the step, so the kept list stays valid while this loop walks it.
                const std::vector<Ref<Component>>& recipients = RecipientsOf(*s);
                if (!(s->m_recipients.hooks & hook))
                    continue;
                for (const Ref<Component>& r : recipients) {
                    Component* comp = r.get();
                    Collider* o = other.get();
                    if (!comp || !o || !(comp->physicsHooks() & hook))
                        continue;
                    if (e.type == PairEventType::Begin)
                        HookAccess::OnTriggerEnter(*comp, *o);
                    else if (e.type == PairEventType::Stay)
                        HookAccess::OnTriggerStay(*comp, *o);
                    else
                        HookAccess::OnTriggerExit(*comp, *o);
                }
            }
            continue;
        }
        auto velocityOf = [this](Collider* c) {
            Rigidbody* body = c ? BodyOf(*c) : nullptr;
            return body ? body->velocity() : Vector3{};
        };
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? a.get() : b.get();
            Collider* other = side == 0 ? b.get() : a.get();
            if (!self || !other)
                continue;
            // Nobody on this side listens: the collision is not even built.
            const std::vector<Ref<Component>>& recipients = RecipientsOf(*self);
            if (!(self->m_recipients.hooks & hook))
                continue;
            Collision collision;
            collision.collider = other;
            collision.rigidbody = BodyOf(*other);
            collision.relativeVelocity = velocityOf(self) - velocityOf(other);
            collision.contacts = std::move(m_contacts); // its room is kept from step to step
            collision.contacts.clear();
            for (uint32_t i = 0; i < e.pointCount; ++i) {
                ContactPoint p = m_points[e.firstPoint + i];
                if (side == 1)
                    p.normal = -p.normal;
                collision.contacts.push_back(p);
            }
            Ref<Collider> otherRef(other);
            for (const Ref<Component>& r : recipients) {
                Component* comp = r.get();
                if (!comp || !otherRef || !(comp->physicsHooks() & hook))
                    continue;
                if (e.type == PairEventType::Begin)
                    HookAccess::OnCollisionEnter(*comp, collision);
                else if (e.type == PairEventType::Stay)
                    HookAccess::OnCollisionStay(*comp, collision);
                else
                    HookAccess::OnCollisionExit(*comp, collision);
            }
            m_contacts = std::move(collision.contacts);
        }
    }
}

} // namespace Engine
