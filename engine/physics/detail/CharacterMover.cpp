// Collide-and-slide for character capsules: step up, slide horizontally, then settle down
// onto the ground, with every sweep keeping a small gap to what the capsule touches.

#include "engine/math/Mathf.h"
#include "engine/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int k_SlideIterations = 5;
constexpr int k_DepenetrationIterations = 4;
constexpr float k_MinMove = 1e-6f;

class Mover {
public:
    Mover(const PhysicsWorld::Impl& w, const ColliderRecord& c, const CharacterSettings& s)
        : m_world(w), m_shape(*static_cast<const btCapsuleShape*>(c.shape.get())),
          m_pose(w.WorldTransform(c)), m_skin(std::max(s.contactOffset, 1e-4f)),
          m_minGroundY(std::cos(Mathf::Clamp(s.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad)) {
        m_filter.layerMask = int32_t(w.layerMatrix[c.desc.layer]);
        m_filter.triggers = QueryTriggerInteraction::Ignore;
        m_filter.ignoreCollider = w.IdOf(uint32_t(&c - w.colliders.data()));
        m_filter.ignoreOwnerKey = c.desc.ownerKey;
    }

    btVector3 position() const { return m_pose.getOrigin(); }
    void SetPosition(const btVector3& p) { m_pose.setOrigin(p); }
    CollisionFlags flags() const { return m_flags; }
    bool landedOnGround() const { return m_landed; }
    btScalar bottom() const {
        return m_pose.getOrigin().y() - m_shape.getHalfHeight() - m_shape.getRadius();
    }
    void SetClimbLimit(btScalar y) { m_climbLimit = y; }
    void SetRaise(btScalar r) { m_raise = r; }
    void ResetContacts() {
        m_flags = CollisionFlags::None;
        m_landed = false;
    }

    /// Pushes the capsule out of solid colliders it overlaps (teleports, moving geometry).
    void Depenetrate() {
        btCollisionObject probe;
        probe.setCollisionShape(const_cast<btCapsuleShape*>(&m_shape));
        for (int iter = 0; iter < k_DepenetrationIterations; ++iter) {
            std::vector<uint32_t>& overlaps = m_world.moverSlots;
            overlaps.clear();
            m_world.OverlapShape(const_cast<btCapsuleShape&>(m_shape), m_pose, m_filter, overlaps);
            if (overlaps.empty())
                return;
            probe.setWorldTransform(m_pose);
            btVector3 push(0, 0, 0);
            for (uint32_t slot : overlaps) {
                btVector3 n;
                float depth;
                auto* other = m_world.colliders[slot].queryObject.get();
                if (m_world.Penetration(&probe, other, n, depth) &&
                    (n * depth).length2() > push.length2())
                    push = n * (depth + m_skin * 0.5f);
            }
            if (push.isZero())
                return;
            m_pose.setOrigin(m_pose.getOrigin() + push);
        }
    }

    /// Free distance upwards, up to `distance`.
    float Headroom(float distance) {
        CastHit hit;
        if (!Sweep(btVector3(0, 1, 0), distance, hit))
            return distance;
        return Mathf::Clamp(hit.distance - m_skin, 0.0f, distance);
    }

    /// Moves by `move`, sliding along what it hits. On the vertical pass, walkable ground stops
    /// the fall; steeper surfaces are slid down.
    void Slide(btVector3 move, bool vertical) {
        const btVector3 original = move;
        for (int iter = 0; iter < k_SlideIterations; ++iter) {
            const float length = float(move.length());
            if (length < k_MinMove)
                return;
            const btVector3 dir = move / length;
            CastHit hit;
            if (!Sweep(dir, length, hit)) {
                m_pose.setOrigin(m_pose.getOrigin() + move);
                return;
            }
            const float travel = Mathf::Clamp(hit.distance - m_skin, 0.0f, length);
            m_pose.setOrigin(m_pose.getOrigin() + dir * travel);
            bool walkable =
                Classify(hit, vertical ? 0 : m_raise) || (vertical && StandsOnEdge(hit));
            // While stepping, only what lies within the step height may be walked or stood on;
            // the rounded bottom would otherwise ride up taller edges.
            if (hit.point.y() > m_climbLimit)
                walkable = false;
            if (vertical && walkable && dir.y() < 0) {
                m_landed = true;
                return;
            }
            btVector3 normal = hit.normal;
            // Walking into walls and steep slopes slides along them horizontally, never up.
            if (!walkable && !vertical && normal.y() > 0)
                normal.setY(0);
            if (normal.fuzzyZero())
                return;
            normal.normalize();
            btVector3 rest = dir * (length - travel);
            rest -= normal * rest.dot(normal);
            if (rest.dot(original) <= 0)
                return;
            move = rest;
        }
    }

private:
    bool Sweep(const btVector3& dir, float distance, CastHit& hit) const {
        std::vector<CastHit>& hits = m_world.moverHits;
        hits.clear();
        m_world.CastShape(m_shape, m_pose, FromBt(dir), distance + m_skin, m_filter, false, true,
                          hits);
        if (hits.empty())
            return false;
        hit = hits.front();
        return true;
    }

    /// A bottom contact on the rim of a ledge or step has a rounded normal; what counts is the
    /// face just past the rim, which a short ray down finds.
    bool StandsOnEdge(const CastHit& hit) const {
        if (hit.point.y() - m_pose.getOrigin().y() > -m_shape.getHalfHeight())
            return false;
        btVector3 outward = hit.point - m_pose.getOrigin();
        outward.setY(0);
        if (outward.fuzzyZero())
            return false;
        const btVector3 probe = hit.point + outward.normalized() * m_skin + btVector3(0, 0.05f, 0);
        std::vector<CastHit>& hits = m_world.moverHits;
        hits.clear();
        m_world.RayHits(FromBt(probe), Vector3::down(), 0.1f, m_filter, true, hits);
        return !hits.empty() && hits.front().normal.y() >= m_minGroundY - 1e-4f;
    }

    /// Records which side touched; returns whether the surface is walkable ground under the
    /// capsule's bottom sphere. Sides are judged where the capsule stands, not where a step
    /// lifted it to (`raise`).
    bool Classify(const CastHit& hit, btScalar raise) {
        const float half = float(m_shape.getHalfHeight());
        const float dy = float(hit.point.y() - m_pose.getOrigin().y());
        const float standingDy = dy + float(raise);
        if (standingDy < -half + 1e-4f)
            m_flags |= CollisionFlags::Below;
        else if (standingDy > half - 1e-4f)
            m_flags |= CollisionFlags::Above;
        else
            m_flags |= CollisionFlags::Sides;
        return hit.normal.y() >= m_minGroundY - 1e-4f && dy < -half + 1e-4f;
    }

    const PhysicsWorld::Impl& m_world;
    const btCapsuleShape& m_shape;
    btTransform m_pose;
    float m_skin;
    float m_minGroundY;
    QueryFilter m_filter;
    CollisionFlags m_flags = CollisionFlags::None;
    bool m_landed = false;
    btScalar m_climbLimit = BT_LARGE_FLOAT;
    btScalar m_raise = 0;
};

} // namespace

CollisionFlags PhysicsWorld::MoveCharacter(ColliderId id, Vector3 motion,
                                           const CharacterSettings& settings) {
    Impl& w = *m_impl;
    ColliderRecord* c = w.Get(id);
    if (!c)
        return CollisionFlags::None;
    if (!motion.isFinite()) {
        w.Error("Character move refused: non-finite motion.");
        return CollisionFlags::None;
    }
    if (c->desc.shape.type != ShapeType::Capsule || c->desc.shape.direction != 1 ||
        c->body != k_NoSlot || !c->shapeValid) {
        w.Error("Character move refused: characters are static Y-axis capsules.");
        return CollisionFlags::None;
    }

    Mover mover(w, *c, settings);
    mover.Depenetrate();
    const btVector3 start = mover.position();
    const btVector3 horizontal(motion.x, 0, motion.z);
    const float vertical = motion.y;
    const float stepOffset = std::max(settings.stepOffset, 0.0f);

    auto attempt = [&](float stepUp) {
        mover.SetPosition(start);
        mover.ResetContacts();
        mover.SetClimbLimit(stepUp > 0 ? mover.bottom() + stepOffset : BT_LARGE_FLOAT);
        if (stepUp > 0)
            stepUp = mover.Headroom(stepUp);
        mover.SetPosition(start + btVector3(0, stepUp, 0));
        mover.SetRaise(stepUp);
        mover.Slide(horizontal, false);
        if (vertical > 0) {
            mover.Slide(btVector3(0, vertical, 0), true);
            if (stepUp > 0)
                mover.Slide(btVector3(0, -stepUp, 0), true);
        } else {
            mover.Slide(btVector3(0, vertical - stepUp, 0), true);
        }
    };
    const bool tryStep = stepOffset > 0 && !horizontal.fuzzyZero() && vertical <= 0;
    attempt(tryStep ? stepOffset : 0.0f);
    // A step that does not end on walkable ground was no step: move again without it.
    if (tryStep && !mover.landedOnGround())
        attempt(0.0f);

    const btVector3 delta = mover.position() - w.WorldTransform(*c).getOrigin();
    const Vector3 position = c->desc.position + FromBt(delta);
    SetColliderFrame(id, position, c->desc.rotation, c->desc.scale);
    return mover.flags();
}

} // namespace Engine
