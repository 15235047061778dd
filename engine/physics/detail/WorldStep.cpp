// The fixed step: kinematic targets, the solver, then the touching-pair diff.

#include "engine/physics/detail/WorldImpl.h"

#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

namespace Engine {

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetErrorHandler(PhysicsErrorHandler handler) {
    m_impl->errorHandler = std::move(handler);
}

Vector3 PhysicsWorld::gravity() const {
    // This is the stored vector, which Step also uses for its half-step correction, so SetGravity
    // must keep it equal to the solver's.
    return m_impl->gravityVector;
}

void PhysicsWorld::SetGravity(Vector3 g) {
    // A refused value leaves the previous gravity in force.
    if (!g.isFinite()) {
        m_impl->Error("Gravity refused: non-finite value.");
        return;
    }
    m_impl->gravityVector = g;
    m_impl->dynamicsWorld->setGravity(ToBt(g)); // bodies without gravity keep their zero
}

bool PhysicsWorld::queriesHitTriggers() const {
    return m_impl->hitTriggers;
}
void PhysicsWorld::SetQueriesHitTriggers(bool hit) {
    m_impl->hitTriggers = hit;
}

// The list and the points its events index are rebuilt by the next accepted Step, so references
// into them must not be kept across steps.
const std::vector<PairEvent>& PhysicsWorld::events() const {
    return m_impl->eventList;
}
const std::vector<ContactPoint>& PhysicsWorld::contactPoints() const {
    return m_impl->eventPoints;
}
size_t PhysicsWorld::touchingPairCount() const {
    return m_impl->touching.size();
}
bool PhysicsWorld::bodyPosedByStep(BodyId id) const {
    const BodyRecord* b = m_impl->Get(id);
    return b && b->posedByStep;
}

// Compares last step's touching pairs with this step's in one merge pass. Both lists must be
// sorted by key, which holds because CollectTouchingPairs walks the pairs in key order. Previous
// keys 1, 3 and current keys 1, 2 give Stay 1, Begin 2, End 3.
void PhysicsWorld::Impl::DiffPairs() {
    auto emit = [this](PairEventType type, const TouchingPair& p) {
        PairEvent e;
        e.type = type;
        e.isTrigger = p.isTrigger;
        e.a = IdOf(p.slotA);
        e.b = IdOf(p.slotB);
        // An End event comes from last step's list, whose point range refers to framePoints that
        // have since been replaced, so it carries no points.
        if (type != PairEventType::End && p.pointCount > 0) {
            // The points are copied and the range starts anew in eventPoints, because framePoints
            // is cleared by the next collection.
            e.firstPoint = uint32_t(eventPoints.size());
            e.pointCount = p.pointCount;
            eventPoints.insert(eventPoints.end(), framePoints.begin() + p.firstPoint,
                               framePoints.begin() + p.firstPoint + p.pointCount);
        }
        eventList.push_back(e);
    };
    size_t i = 0, j = 0;
    while (i < touching.size() || j < current.size()) {
        if (j == current.size() || (i < touching.size() && touching[i] < current[j])) {
            emit(PairEventType::End, touching[i++]);
        } else if (i == touching.size() || current[j] < touching[i]) {
            emit(PairEventType::Begin, current[j++]);
        } else {
            // A trigger flag switched while touching ends one kind of pair and begins the other.
            if (touching[i].isTrigger != current[j].isTrigger) {
                emit(PairEventType::End, touching[i]);
                emit(PairEventType::Begin, current[j]);
            } else {
                emit(PairEventType::Stay, current[j]);
            }
            ++i;
            ++j;
        }
    }
    // This step's pairs become the ones to compare against next time. The old list left in current
    // is cleared by CollectTouchingPairs.
    touching.swap(current);
}

// Keeps a fast body from passing through thin obstacles. A sphere is swept along the step's
// motion, and the body is pulled back to the first blocking hit.
void PhysicsWorld::Impl::ClampFastBody(uint32_t slot, const btTransform& start) {
    BodyRecord& b = bodies[slot];
    btRigidBody& rb = *b.body;
    const btVector3 motion = rb.getWorldTransform().getOrigin() - start.getOrigin();
    const float distance = float(motion.length());
    // Motion no longer than the radius is left to ordinary contacts. A body that did not move also
    // leaves here, before the divisions by distance.
    if (distance <= b.ccdRadius)
        return;
    QueryFilter f;
    f.triggers = QueryTriggerInteraction::Ignore;
    f.ignoreBody = {slot, b.generation};
    uint32_t mask = 0;
    // The sweep may hit whatever at least one solid collider of the body collides with. A body
    // made up of triggers ends with mask 0 and is stopped by nothing.
    for (uint32_t cs : b.colliders)
        if (!colliders[cs].desc.isTrigger)
            mask |= layerMatrix[colliders[cs].desc.layer];
    f.layerMask = int32_t(mask);
    btSphereShape probe(b.ccdRadius);
    std::vector<CastHit>& hits = clampHits;
    hits.clear();
    CastShape(probe, btTransform(btQuaternion::getIdentity(), start.getOrigin()),
              FromBt(motion / distance), distance, f, false, true, hits);
    if (hits.empty())
        return;
    btTransform clamped = rb.getWorldTransform();
    // Moving 10 units with a hit at 4 places the body at 0.4 of its motion. Rotation and velocity
    // keep the solver's result.
    clamped.setOrigin(start.getOrigin() + motion * (hits.front().distance / distance));
    rb.setWorldTransform(clamped);
    rb.setInterpolationWorldTransform(clamped);
    // Step has already synced the colliders to the unclamped pose, so they must follow again
    // before pairs are collected.
    SyncBodyColliders(b);
}

void PhysicsWorld::Step(float dt) {
    Impl& w = *m_impl;
    // Written as a negation so that NaN is refused too. A refused step leaves the previous events
    // in place.
    if (!(dt > 0) || !std::isfinite(dt)) {
        w.Error("Step refused: the step length must be positive and finite.");
        return;
    }
    w.eventList.clear();
    w.eventPoints.clear();
    const bool solve = w.AnyDynamicBody();
    const btVector3 halfStepGravity = ToBt(w.gravityVector) * (dt * 0.5f);
    std::vector<uint32_t>& shifted = w.stepShifted;
    std::vector<uint32_t>& moved = w.stepMoved;
    std::vector<std::pair<uint32_t, btTransform>>& fast = w.stepFast;
    shifted.clear();
    moved.clear();
    fast.clear();

    for (uint32_t slot = 0; slot < w.bodies.size(); ++slot) {
        BodyRecord& b = w.bodies[slot];
        // Cleared before the skip below, so a disabled body does not keep the flag from an earlier
        // step.
        b.posedByStep = false;
        if (!b.alive || !b.enabled)
            continue;
        if (b.compoundDirty)
            w.RebuildBody(slot);
        btRigidBody& rb = *b.body;
        if (b.desc.type == BodyType::Kinematic) {
            const btTransform from = rb.getWorldTransform();
            // A target is used for one step. Without a new one the body stays put, and its
            // velocity becomes zero.
            const btTransform to = b.hasTarget ? b.target : from;
            const bool targeted = b.hasTarget;
            b.hasTarget = false;
            b.posedByStep = targeted;
            rb.setWorldTransform(to);
            if (!solve) {
                // The solver derives kinematic velocities itself; without it, do the same.
                btVector3 lin = (to.getOrigin() - from.getOrigin()) / dt, ang(0, 0, 0);
                // calculateVelocity fills in both velocities. With an unchanged rotation the
                // linear value above is enough and the angular one stays zero.
                if (!(to.getBasis() == from.getBasis()))
                    btTransformUtil::calculateVelocity(from, to, dt, lin, ang);
                rb.setLinearVelocity(lin);
                rb.setAngularVelocity(ang);
                rb.setInterpolationWorldTransform(to);
                if (targeted) {
                    // Its pose is final: sync its colliders now, while the body is at hand.
                    b.inContact = false;
                    w.SyncBodyColliders(b);
                }
            } else if (targeted) {
                moved.push_back(slot);
            }
            continue;
        }
        moved.push_back(slot);
        b.posedByStep = true;
        // The pose is saved before the solver runs, because ClampFastBody needs the start of the
        // motion.
        if (b.desc.continuous)
            fast.emplace_back(slot, rb.getWorldTransform());
        if (b.desc.useGravity && !b.inContact) {
            // The solver integrates gravity one step ahead of the true parabola; starting from
            // the mid-step velocity makes free flight exact at every step.
            rb.setLinearVelocity(rb.getLinearVelocity() - halfStepGravity);
            shifted.push_back(slot);
        }
    }

    Impl::Rebalance(*w.solverBroadphase, w.solverInserts);
    Impl::Rebalance(*w.queryBroadphase, w.queryInserts);
    // Zero substeps makes the backend advance by exactly dt, without accumulating time or
    // splitting the step.
    if (solve)
        w.dynamicsWorld->stepSimulation(dt, 0, dt);

    // Gives back the half step taken off before solving. With gravity -10 and dt 0.02, a body at
    // rest starts at +0.1, the solver brings it to -0.1 and moves it -0.002, the exact parabola.
    // Adding -0.1 then gives the true velocity, -0.2.
    for (uint32_t slot : shifted) {
        btRigidBody& rb = *w.bodies[slot].body;
        rb.setLinearVelocity(rb.getLinearVelocity() + halfStepGravity);
    }
    for (uint32_t slot : moved) {
        BodyRecord& b = w.bodies[slot];
        btRigidBody& rb = *b.body;
        // Scaling the vector keeps the spin axis: a spin of 20 with a limit of 10 is multiplied by
        // 0.5.
        const btScalar spin = rb.getAngularVelocity().length();
        if (b.desc.type == BodyType::Dynamic && spin > b.desc.maxAngularVelocity)
            rb.setAngularVelocity(rb.getAngularVelocity() * (b.desc.maxAngularVelocity / spin));
        // The old contact flag has been used for the gravity shift above, so it is cleared here
        // and set afresh from the solver's contacts below.
        b.inContact = false;
        w.SyncBodyColliders(b);
    }
    // Runs after the loop above, so the sweeps meet the other bodies' colliders at their new
    // poses.
    for (const auto& [slot, start] : fast)
        w.ClampFastBody(slot, start);
    if (solve) {
        const int manifolds = w.solverDispatcher->getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = w.solverDispatcher->getManifoldByIndexInternal(i);
            bool touchingNow = false;
            // A manifold may hold points that are still apart, so its existence alone does not
            // prove contact.
            for (int k = 0; k < m->getNumContacts() && !touchingNow; ++k)
                touchingNow = m->getContactPoint(k).getDistance() <= k_ContactOffset;
            if (!touchingNow)
                continue;
            // Flagged bodies skip the half-step gravity shift in the next step, since it suits
            // free flight only.
            for (const btCollisionObject* o : {m->getBody0(), m->getBody1()})
                if (KindOf(o) == ObjectKind::Body)
                    w.bodies[SlotOf(o)].inContact = true;
        }
    }

    // Collecting needs the final collider poses, and the diff needs the collected list, so these
    // two come last and in this order.
    w.CollectTouchingPairs();
    w.DiffPairs();
}

} // namespace Engine
