/*
 * Keeps local position, rotation and scale and derives world values from the parent chain on
 * demand. The setters end in Touch, which stamps a new version and marks the cached world values
 * of the whole subtree stale; the Refresh methods recompute one value each and clear its bit.
 * Where the subtree holds watched transforms, Touch also lists them in the world's feed, and an
 * epoch mark spares repeated walks. Reparenting has to keep the child lists, the ancestors' watch
 * counts and the owner's active state in step.
 */
#include "engine/scene/Transform.h"

#include "engine/platform/Log.h"
#include "engine/scene/MovedTransforms.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

namespace {
// Returns true when the value was refused. The setters then keep the old value, since a NaN or
// infinity would spread into the world values of the descendants.
bool Refuse(const char* what, bool finite) {
    if (!finite)
        Log::Error(std::string("[TRANSFORM] Refused a non-finite ") + what);
    return !finite;
}
} // namespace

void Transform::SetLocalPosition(Vector3 p) {
    if (Refuse("position", p.isFinite()))
        return;
    m_localPosition = p;
    Touch();
}

void Transform::SetLocalRotation(Quaternion q) {
    if (Refuse("rotation", q.isFinite()))
        return;
    m_localRotation = q.normalized();
    Touch();
}

void Transform::SetLocalScale(Vector3 s) {
    if (Refuse("scale", s.isFinite()))
        return;
    m_localScale = s;
    Touch();
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(m_parent ? m_parent->rotation().inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

// --- the cached world values: each computed from the parent's, as it always was ---

void Transform::RefreshMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    m_worldMatrix = m_parent ? m_parent->WorldMatrix() * local : local;
    m_stale &= uint8_t(~k_StaleMatrix);
}

void Transform::RefreshInverse() const {
    m_inverseWorldMatrix = WorldMatrix().inverse();
    m_stale &= uint8_t(~k_StaleInverse);
}

void Transform::RefreshPosition() const {
    m_position =
        m_parent ? m_parent->WorldMatrix().MultiplyPoint3x4(m_localPosition) : m_localPosition;
    m_stale &= uint8_t(~k_StalePosition);
}

void Transform::RefreshRotation() const {
    m_rotation = m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
    m_stale &= uint8_t(~k_StaleRotation);
}

void Transform::RefreshScale() const {
    // Multiplies per axis and ignores rotation: parent (2, 1, 1) with local (3, 1, 1) gives (6, 1,
    // 1).
    m_lossyScale = m_parent ? Vector3::Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
    m_stale &= uint8_t(~k_StaleScale);
}

void Transform::RefreshVersion() const {
    m_worldVersion = m_parent ? std::max(m_localVersion, m_parent->version()) : m_localVersion;
    m_stale &= uint8_t(~k_StaleVersion);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 dir = worldTarget - position();
    // Closer than about a millionth of a unit there is no usable direction, so the rotation stays
    // as it is.
    if (dir.sqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor)
            return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!m_parent)
        return;
    // Runs while m_parent is still set, as the ancestors that counted this subtree's watches can
    // be reached only through it.
    for (Transform* a = m_parent; a; a = a->m_parent)
        a->m_watchesBelow -= m_watchesBelow;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
    // Its world values no longer follow the old parent; the caller lists it if it moves.
    MarkSubtreeMoved(nullptr);
}

void Transform::AttachToParent(Transform* parent) {
    m_parent = parent;
    parent->m_children.push_back(this);
    if (m_watchesBelow)
        for (Transform* a = parent; a; a = a->m_parent) {
            a->m_watchesBelow += m_watchesBelow;
            a->m_feedEpoch = 0; // its subtree holds watched transforms not listed yet
        }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent)
        return;
    // A cycle would make the loops that climb the hierarchy run forever. IsChildOf is also true
    // for the transform itself, so self-parenting is refused too.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("[TRANSFORM] Cannot parent " + m_owner.name + " under its own child");
        return;
    }
    // World values are read before detaching; afterwards they would be computed without the old
    // parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = m_owner.activeInHierarchy();
    DetachFromParent();
    if (parent)
        AttachToParent(parent);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // A zero parent scale cannot be divided out, so the world value is stored as it is: world
        // 6 under parent 2 gives 3, under parent 0 it stays 6.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Needed also when nothing was set above: a former root skips the marking in DetachFromParent,
    // so its cached values would still ignore the new parent.
    Touch();
    m_owner.OnHierarchyActiveMaybeChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!m_parent)
        return 0;
    auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent)
        return;
    auto& s = m_parent->m_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts positions with this transform taken out: in A, B, C, moving A to 1 gives B,
    // A, C, and an index past the end puts it last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::Find(const std::string& nameOrPath) const {
    if (nameOrPath.find('/') != std::string::npos) {
        // A path names direct children segment by segment.
        const Transform* current = this;
        size_t begin = 0;
        while (current && begin <= nameOrPath.size()) {
            // For "Arm/Hand" the first pass takes Arm and moves begin to 4; the second finds no
            // slash, and substr cuts the oversized length to the end of the text. The first match
            // at each level is kept, with no return to a later sibling of the same name.
            size_t end = nameOrPath.find('/', begin);
            std::string segment = nameOrPath.substr(begin, end - begin);
            const Transform* next = nullptr;
            for (Transform* c : current->m_children)
                if (c->m_owner.name == segment) {
                    next = c;
                    break;
                }
            current = next;
            if (end == std::string::npos)
                break;
            begin = end + 1;
        }
        return const_cast<Transform*>(current);
    }
    for (Transform* c : m_children)
        if (c->m_owner.name == nameOrPath)
            return c;
    for (Transform* c : m_children)
        if (Transform* hit = c->Find(nameOrPath))
            return hit;
    return nullptr;
}

namespace {
// One counter for every transform: a change stamps a value above every earlier stamp, so the
// largest stamp along a parent chain grows whenever anything on the chain changes.
uint64_t s_changeStamp = 0;
} // namespace

MovedTransforms* Transform::Feed() const {
    World* world = m_owner.world();
    return world ? &world->movedTransforms() : nullptr;
}

void Transform::Touch() {
    m_localVersion = ++s_changeStamp;
    MarkSubtreeMoved(m_watchesBelow ? Feed() : nullptr);
}

void Transform::MarkSubtreeMoved(MovedTransforms* feed) {
    // Below an object already all stale, everything is stale; below one marked in this epoch of
    // the feed, every watched transform is listed. Only where one of the two is missing is
    // there anything to do.
    const bool list = feed && m_watchesBelow && m_feedEpoch != feed->epoch();
    // The staleness rule holds because each refresh reads through the parent: a descendant with a
    // fresh value means its ancestors have at least one bit cleared.
    if (m_stale == k_StaleAll && !list)
        return;
    m_stale = k_StaleAll;
    if (list) {
        m_feedEpoch = feed->epoch();
        if (m_watches)
            feed->List(*this);
    }
    for (Transform* child : m_children)
        child->MarkSubtreeMoved(list ? feed : nullptr);
}

void Transform::AddWatchesBelow(int64_t delta) {
    for (Transform* a = this; a; a = a->m_parent) {
        // A negative delta takes watches away and leaves the epoch marks alone, since fewer
        // watches need no new listing.
        a->m_watchesBelow = uint32_t(int64_t(a->m_watchesBelow) + delta);
        if (delta > 0)
            a->m_feedEpoch = 0; // a new watch below: the next change lists it
    }
}

} // namespace Engine
