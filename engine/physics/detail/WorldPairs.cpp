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
    const uint32_t older = std::min(serials[a], serials[b]);
    p.key = (uint64_t(older) << 32) | std::max(serials[a], serials[b]);
    newPairs.push_back(index);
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
    releasedPairs.push_back(index);
}

void PhysicsWorld::Impl::MergeNewPairs() {
    auto byKey = [this](uint32_t x, uint32_t y) { return proxyPairs[x].key < proxyPairs[y].key; };
    std::sort(newPairs.begin(), newPairs.end(), byKey);
    mergedOrder.clear();
    size_t n = 0;
    for (uint32_t index : pairOrder) {
        if (!proxyPairs[index].alive)
            continue;
        while (n < newPairs.size() && byKey(newPairs[n], index))
            mergedOrder.push_back(newPairs[n++]);
        mergedOrder.push_back(index);
    }
    mergedOrder.insert(mergedOrder.end(), newPairs.begin() + long(n), newPairs.end());
    pairOrder.swap(mergedOrder);
    newPairs.clear();
    freePairs.insert(freePairs.end(), releasedPairs.begin(), releasedPairs.end());
    releasedPairs.clear();
}

void PhysicsWorld::Impl::ReleasePairs(uint32_t slot) {
    while (pairInfo[slot].firstPair != k_NoSlot)
        ReleasePair(pairInfo[slot].firstPair);
}

void PhysicsWorld::Impl::CollectTouchingPairs() {
    FindNewPairs();
    MergeNewPairs();
    current.clear();
    framePoints.clear();
    const btDispatcherInfo& info = queryWorld->getDispatchInfo();
    for (uint32_t index : pairOrder) {
        ProxyPair& p = proxyPairs[index];
        if (!p.alive)
            continue; // released since the merge
        const ColliderRecord& A = colliders[p.slot[0]];
        const ColliderRecord& B = colliders[p.slot[1]];
        if (!BoundsOverlap(A, B)) {
            ReleasePair(index);
            continue;
        }
        const btCollisionObject& objA = *A.queryObject;
        const btCollisionObject& objB = *B.queryObject;
        // slotA is the older collider, as the key says.
        const bool swapped = serials[p.slot[1]] < serials[p.slot[0]];
        TouchingPair t;
        t.key = p.key;
        t.slotA = p.slot[swapped ? 1 : 0];
        t.slotB = p.slot[swapped ? 0 : 1];
        t.isTrigger = pairInfo[t.slotA].trigger || pairInfo[t.slotB].trigger;
        if (p.analytic) {
            btScalar distance = 0;
            PrimitiveDistance(*A.shape, objA.getWorldTransform(), *B.shape,
                              objB.getWorldTransform(), distance);
            if (distance <= k_ContactOffset)
                current.push_back(t);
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
        pairManifolds.resize(0);
        p.algorithm->getAllContactManifolds(pairManifolds);
        bool touches = false;
        t.firstPoint = uint32_t(framePoints.size());
        for (int i = 0; i < pairManifolds.size(); ++i) {
            btPersistentManifold* m = pairManifolds[i];
            // The manifold's first body is the pair's first side; normals point from B to A.
            const bool flip = (m->getBody0() == &objA) == swapped;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& cp = m->getContactPoint(k);
                if (cp.getDistance() > k_ContactOffset)
                    continue;
                touches = true;
                if (t.isTrigger)
                    continue;
                ContactPoint c;
                c.point = FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
                c.normal = FromBt(flip ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB);
                c.separation = float(cp.getDistance());
                framePoints.push_back(c);
            }
            // Fresh points every step: a kept point could outlive the contact it stood for.
            m->clearManifold();
        }
        t.pointCount = uint32_t(framePoints.size()) - t.firstPoint;
        if (touches)
            current.push_back(t);
    }
}

} // namespace Engine
