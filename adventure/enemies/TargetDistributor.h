#pragma once
// Spreads melee attackers around the heroine. The circle around her is cut into arcsCount
// arcs; each follower that requires a slot gets the free arc nearest to the point it wants,
// unless a wall stands in that arc, trying the neighbours on both sides in turn. Every frame
// (late) the followers choose again in the order they registered, so the first comers choose
// first.
//
// Contract: each arc records the follower holding it, and only that follower frees it; a
// follower that goes (unregistered, or its owner destroyed) frees its arc. arcsCount <= 0 is
// an error: no slots at all.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace Adventure {

class TargetDistributor;

class TargetFollower {
public:
    bool requireSlot = false;
    int assignedSlot = -1;
    Engine::Vector3 requiredPoint;
    Engine::Ref<TargetDistributor> distributor;
};

class TargetDistributor : public Engine::Component {
public:
    int arcsCount = 8;

    std::shared_ptr<TargetFollower> RegisterNewFollower();
    void UnregisterFollower(const std::shared_ptr<TargetFollower>& follower);
    /// Unit direction of an arc (world forward for arc 0, then clockwise seen from above).
    Engine::Vector3 GetDirection(int index) const;
    /// Takes and returns the best free arc for the follower, or -1.
    int GetFreeArcIndex(const TargetFollower& follower);
    /// Frees the arc if this follower holds it.
    void FreeIndex(int index, const TargetFollower& follower);

    float arcDegree() const { return m_ArcDegree; }
    int followerCount() const { return int(m_Followers.size()); }
    /// The follower holding an arc, or null.
    const TargetFollower* holder(int index) const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool TryArc(int index, float distance, const TargetFollower& follower);

    std::vector<Engine::Vector3> m_WorldDirection;
    std::vector<const TargetFollower*> m_Holders; // null: the arc is free
    std::vector<std::shared_ptr<TargetFollower>> m_Followers;
    std::vector<std::shared_ptr<TargetFollower>> m_Spare; // unregistered, for reuse
    float m_ArcDegree = 0;
};

} // namespace Adventure
