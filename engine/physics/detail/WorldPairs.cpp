// The pair stage: the move buffer, the step's pair search and the measuring of listed pairs.

#include "engine/physics/detail/WorldImpl.h"

#include "engine/physics/detail/PairGeometry.h"

#include <algorithm>

namespace Engine {
namespace {

bool BoundsOverlap(const ColliderRecord& a, const ColliderRecord& b) {
    return TestAabbAgainstAabb2(a.proxyMin, a.proxyMax, b.proxyMin, b.proxyMax);
}

/// Hands each leaf the searched bounds meet to the pair search: leaves of the broadphase's
/// trees hold a proxy, those of the pairing tree a slot.
struct PairSearch final : btDbvt::ICollide {
    PairSearch(PhysicsWorld::Impl& w, uint32_t s, bool proxies)
        : world(w), slot(s), proxyLeaves(proxies) {}
    void Process(const btDbvtNode* leaf) override {
        uint32_t other;
        if (proxyLeaves) {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
            other = SlotOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        } else {
            other = uint32_t(leaf->dataAsInt);
        }
        if (other == slot)
            return;
        // Both queued: the one in the lower slot finds the pair (either search finds the other:
        // a pair needs one side that pairs with all, and such a side is in both trees).
        if (world.pairInfo[other].queued && other < slot)
            return;
        if (!world.PairAllowed(slot, other) ||
            !BoundsOverlap(world.colliders[slot], world.colliders[other]) ||
            world.HasPair(slot, other))
            return;
        world.AddPair(slot, other);
    }
    PhysicsWorld::Impl& world;
    uint32_t slot;
    bool proxyLeaves;
};

/// The side (0 or 1) of pair p that is collider `slot`.
int SideOf(const ProxyPair& p, uint32_t slot) {
    return p.slot[0] == slot ? 0 : 1;
}

} // namespace

void PhysicsWorld::Impl::QueueMoved(uint32_t slot) {
    PairInfo& info = pairInfo[slot];
    if (info.queued)
        return;
    info.queued = true;
    moveBuffer.push_back(slot);
}

void PhysicsWorld::Impl::UpdatePairingLeaf(ColliderRecord& c, uint32_t slot) {
    if (!PairsWithAll(slot))
        return;
    btDbvtVolume bounds = btDbvtVolume::FromMM(c.proxyMin, c.proxyMax);
    if (c.pairingLeaf) {
        pairingTree.update(c.pairingLeaf, bounds);
    } else {
        c.pairingLeaf = pairingTree.insert(bounds, nullptr);
        c.pairingLeaf->dataAsInt = int(slot);
    }
}

void PhysicsWorld::Impl::FindNewPairs() {
    // The backend tidies its trees a little at each of its own pair searches; ours does it.
    queryBroadphase->m_sets[0].optimizeIncremental(1);
    pairingTree.optimizeIncremental(1);
    // Every flag stays up until the whole buffer is searched: that is what tells a pair of two
    // queued colliders to be found once.
    for (uint32_t slot : moveBuffer) {
        const ColliderRecord& c = colliders[slot];
        if (!c.inQueryWorld || !pairInfo[slot].detects)
            continue;
        const btDbvtVolume bounds = btDbvtVolume::FromMM(c.proxyMin, c.proxyMax);
        if (PairsWithAll(slot)) {
            PairSearch search(*this, slot, true);
            for (const btDbvt& tree : queryBroadphase->m_sets)
                tree.collideTVNoStackAlloc(tree.m_root, bounds, treeStack, search);
        } else {
            PairSearch search(*this, slot, false);
            pairingTree.collideTVNoStackAlloc(pairingTree.m_root, bounds, treeStack, search);
        }
    }
    for (uint32_t slot : moveBuffer)
        pairInfo[slot].queued = false;
    moveBuffer.clear();
}

bool PhysicsWorld::Impl::HasPair(uint32_t a, uint32_t b) const {
    // Walk the shorter of the two lists.
    if (pairInfo[b].pairCount < pairInfo[a].pairCount)
        std::swap(a, b);
    for (uint32_t i = pairInfo[a].firstPair; i != k_NoSlot;) {
        const ProxyPair& p = proxyPairs[i];
        const int side = SideOf(p, a);
        if (p.slot[1 - side] == b)
            return true;
        i = p.next[side];
    }
    return false;
}

void PhysicsWorld::Impl::AddPair(uint32_t a, uint32_t b) {
    // The backend's routines see the pair in the order of its proxies' ids, as its own pair
    // cache would hand it over.
    if (colliders[b].queryObject->getBroadphaseHandle()->m_uniqueId <
        colliders[a].queryObject->getBroadphaseHandle()->m_uniqueId)
        std::swap(a, b);
    uint32_t index;
    if (!freePairs.empty()) {
        index = freePairs.back();
        freePairs.pop_back();
    } else {
        index = uint32_t(proxyPairs.size());
        proxyPairs.emplace_back();
    }
    ProxyPair& p = proxyPairs[index];
    p = ProxyPair{};
    p.alive = true;
    p.slot[0] = a;
    p.slot[1] = b;
    // A trigger pair needs no contact points: when the shapes are primitives, the backend's
    // manifolds are not worth their cost.
    p.analytic = (pairInfo[a].trigger || pairInfo[b].trigger) &&
                 MeasuresPrimitives(*colliders[a].shape, *colliders[b].shape);
    for (int side = 0; side < 2; ++side) {
        PairInfo& info = pairInfo[p.slot[side]];
        p.next[side] = info.firstPair;
        if (info.firstPair != k_NoSlot) {
            ProxyPair& head = proxyPairs[info.firstPair];
            head.prev[SideOf(head, p.slot[side])] = index;
        }
        info.firstPair = index;
        ++info.pairCount;
    }
}

void PhysicsWorld::Impl::ReleasePair(uint32_t index) {
    ProxyPair& p = proxyPairs[index];
    for (int side = 0; side < 2; ++side) {
        PairInfo& info = pairInfo[p.slot[side]];
        if (p.prev[side] != k_NoSlot) {
            ProxyPair& before = proxyPairs[p.prev[side]];
            before.next[SideOf(before, p.slot[side])] = p.next[side];
        } else {
            info.firstPair = p.next[side];
        }
        if (p.next[side] != k_NoSlot) {
            ProxyPair& after = proxyPairs[p.next[side]];
            after.prev[SideOf(after, p.slot[side])] = p.prev[side];
        }
        --info.pairCount;
    }
    if (p.algorithm) {
        p.algorithm->~btCollisionAlgorithm();
        queryDispatcher->freeCollisionAlgorithm(p.algorithm);
    }
    p = ProxyPair{};
    freePairs.push_back(index);
}

void PhysicsWorld::Impl::ReleasePairs(uint32_t slot) {
    while (pairInfo[slot].firstPair != k_NoSlot)
        ReleasePair(pairInfo[slot].firstPair);
}

void PhysicsWorld::Impl::CollectTouchingPairs() {
    FindNewPairs();
    current.clear();
    framePoints.clear();
    auto addTouching = [this](uint32_t a, uint32_t b) -> TouchingPair& {
        if (serials[b] < serials[a])
            std::swap(a, b);
        TouchingPair& t = current.emplace_back();
        t.slotA = a;
        t.slotB = b;
        t.key = (uint64_t(serials[a]) << 32) | serials[b];
        t.isTrigger = pairInfo[a].trigger || pairInfo[b].trigger;
        return t;
    };
    const btDispatcherInfo& info = queryWorld->getDispatchInfo();
    for (uint32_t i = 0; i < proxyPairs.size(); ++i) {
        ProxyPair& p = proxyPairs[i];
        if (!p.alive)
            continue;
        const ColliderRecord& A = colliders[p.slot[0]];
        const ColliderRecord& B = colliders[p.slot[1]];
        if (!BoundsOverlap(A, B)) {
            ReleasePair(i);
            continue;
        }
        const btCollisionObject& objA = *A.queryObject;
        const btCollisionObject& objB = *B.queryObject;
        if (p.analytic) {
            btScalar distance = 0;
            PrimitiveDistance(*A.shape, objA.getWorldTransform(), *B.shape,
                              objB.getWorldTransform(), distance);
            if (distance <= k_ContactOffset)
                addTouching(p.slot[0], p.slot[1]);
            continue;
        }
        const btCollisionObjectWrapper wrapA(nullptr, A.shape.get(), &objA,
                                             objA.getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper wrapB(nullptr, B.shape.get(), &objB,
                                             objB.getWorldTransform(), -1, -1);
        if (!p.algorithm)
            p.algorithm = queryDispatcher->findAlgorithm(&wrapA, &wrapB, nullptr,
                                                         BT_CONTACT_POINT_ALGORITHMS);
        btManifoldResult result(&wrapA, &wrapB);
        p.algorithm->processCollision(&wrapA, &wrapB, info, &result);
    }
    // The backend's routines left their contacts in manifolds.
    const int manifolds = queryDispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = queryDispatcher->getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0)
            continue;
        btScalar nearest = m->getContactPoint(0).getDistance();
        for (int k = 1; k < n; ++k)
            nearest = std::min(nearest, m->getContactPoint(k).getDistance());
        if (nearest <= k_ContactOffset) {
            const uint32_t body0 = SlotOf(m->getBody0());
            TouchingPair& t = addTouching(body0, SlotOf(m->getBody1()));
            const bool swapped = t.slotA != body0;
            if (!t.isTrigger) {
                t.firstPoint = uint32_t(framePoints.size());
                for (int k = 0; k < n; ++k) {
                    const btManifoldPoint& cp = m->getContactPoint(k);
                    if (cp.getDistance() > k_ContactOffset)
                        continue;
                    ContactPoint c;
                    c.point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
                    c.normal = FromBt(swapped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB);
                    c.separation = float(cp.getDistance());
                    framePoints.push_back(c);
                }
                t.pointCount = uint32_t(framePoints.size()) - t.firstPoint;
            }
        }
        // Fresh points every step: a kept point could outlive the contact it stood for.
        m->clearManifold();
    }
    std::sort(current.begin(), current.end());
}

} // namespace Engine
