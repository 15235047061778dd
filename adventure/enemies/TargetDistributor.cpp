/*
 * Shares out the directions around its object among pursuers, so that they spread around it and do
 * not crowd one side. A follower registers, fills in requiredPoint and requireSlot, and finds its
 * arc in assignedSlot after LateUpdate, with -1 for none; GetDirection turns that index into a
 * world direction. m_WorldDirection and m_Holders run in parallel, one entry per arc, and
 * m_Holders points into records that m_Followers keeps alive. OnEnable rebuilds the arcs and drops
 * all registrations, so followers have to register after it.
 */
#include "adventure/enemies/TargetDistributor.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Adventure {

using Engine::Vector3;

void TargetDistributor::OnEnable() {
    m_WorldDirection.clear();
    m_Holders.clear();
    m_Followers.clear();
    m_Spare.clear();
    if (arcsCount <= 0) {
        Engine::Log::Error("[ADVENTURE] TargetDistributor on " + sceneObject().name +
                           " needs at least one arc; it gives no slots");
        m_ArcDegree = 0;
        return;
    }
    // 8 arcs are 45 degrees each. The vectors get their size here while the search reads arcsCount
    // again, so the count must stay the same while this is enabled.
    m_ArcDegree = 360.0f / float(arcsCount);
    Vector3 direction = Vector3::forward();
    const Engine::Quaternion step = Engine::Quaternion::AngleAxis(-m_ArcDegree, Vector3::up());
    for (int i = 0; i < arcsCount; ++i) {
        m_WorldDirection.push_back(direction);
        m_Holders.push_back(nullptr);
        direction = step * direction;
    }
}

std::shared_ptr<TargetFollower> TargetDistributor::RegisterNewFollower() {
    // Records come back for reuse once their last holder let go: pursuers that lose and find
    // the heroine again do not allocate.
    std::shared_ptr<TargetFollower> follower;
    // A count of 1 means the spare list holds the only reference. Just the last spare is tested;
    // if someone still holds it, a new record is made.
    if (!m_Spare.empty() && m_Spare.back().use_count() == 1) {
        follower = std::move(m_Spare.back());
        m_Spare.pop_back();
        *follower = TargetFollower{};
    } else {
        follower = std::make_shared<TargetFollower>();
    }
    follower->distributor = this;
    m_Followers.push_back(follower);
    return follower;
}

void TargetDistributor::UnregisterFollower(const std::shared_ptr<TargetFollower>& follower) {
    if (!follower)
        return;
    // The arc is freed first, so that m_Holders does not keep pointing at a record that is about
    // to be reused.
    if (follower->assignedSlot != -1)
        FreeIndex(follower->assignedSlot, *follower);
    const auto it = std::find(m_Followers.begin(), m_Followers.end(), follower);
    // A second call for the same record ends here and does not add it to the spares twice.
    if (it == m_Followers.end())
        return;
    m_Spare.push_back(std::move(*it));
    m_Followers.erase(it);
}

Vector3 TargetDistributor::GetDirection(int index) const {
    if (index < 0 || index >= int(m_WorldDirection.size()))
        return Vector3::zero();
    return m_WorldDirection[index];
}

const TargetFollower* TargetDistributor::holder(int index) const {
    return index >= 0 && index < int(m_Holders.size()) ? m_Holders[index] : nullptr;
}

void TargetDistributor::FreeIndex(int index, const TargetFollower& follower) {
    // Only the holder can free an arc: an old index that now belongs to another follower changes
    // nothing.
    if (index >= 0 && index < int(m_Holders.size()) && m_Holders[index] == &follower)
        m_Holders[index] = nullptr;
}

// Arcs are dealt again each frame in order of registration. A follower frees its own arc just
// before choosing, so it can take it back, while those later in the list still hold theirs and
// cannot be pushed out.
void TargetDistributor::LateUpdate() {
    for (const auto& follower : m_Followers) {
        if (follower->assignedSlot != -1)
            FreeIndex(follower->assignedSlot, *follower);
        if (follower->requireSlot)
            follower->assignedSlot = GetFreeArcIndex(*follower);
    }
}

bool TargetDistributor::TryArc(int index, float distance, const TargetFollower& follower) {
    if (m_Holders[index] != nullptr)
        return false;
    // Walls only: the attackers themselves stand in their arcs and must not block them.
    const Vector3 origin = transform().position() + Vector3::up() * 0.4f;
    // A ray needs some length, so at distance 0 the wall test is skipped and the arc counts as
    // open.
    if (distance > 0 &&
        Engine::Physics::Raycast(origin, m_WorldDirection[index], distance,
                                 int32_t(Engine::LayerMask::GetMask({"Environment"})),
                                 Engine::QueryTriggerInteraction::Ignore))
        return false;
    m_Holders[index] = &follower;
    return true;
}

int TargetDistributor::GetFreeArcIndex(const TargetFollower& follower) {
    // Comes before the division below, as m_ArcDegree is 0 when there are no arcs.
    if (arcsCount <= 0 || m_Holders.empty())
        return -1;
    Vector3 offset = follower.requiredPoint - transform().position();
    offset.y = 0;
    const float distance = offset.magnitude();
    const Vector3 direction = offset.normalized();
    // Measured from the direction to forward, to match arcs that are laid out in negative steps.
    float angle = Vector3::SignedAngle(direction, Vector3::forward(), Vector3::up());
    if (angle < 0)
        angle += 360;
    // With 8 arcs, -10 degrees becomes 350, and 350 / 45 rounds to 8, which is arc 0 again.
    int index = int(std::nearbyint(angle / m_ArcDegree)); // halves to even
    if (index >= arcsCount)
        index = 0;
    if (TryArc(index, distance, follower))
        return index;
    // The remainder of a negative number is negative in C++, so the count is added: with 8 arcs,
    // -1 gives 7.
    const auto wrap = [this](int i) { return ((i % arcsCount) + arcsCount) % arcsCount; };
    // Searches outward from the wanted arc, one step to each side in turn, so the nearest open one
    // wins. Half the count reaches every arc; with an even count the opposite arc is tried twice,
    // which does no harm.
    for (int i = 1; i <= arcsCount / 2; ++i) {
        if (TryArc(wrap(index - i), distance, follower))
            return wrap(index - i);
        if (TryArc(wrap(index + i), distance, follower))
            return wrap(index + i);
    }
    return -1;
}

} // namespace Adventure
