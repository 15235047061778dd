#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and
// the ordered list of its children.
//
// World values (position, rotation, scale, matrices, version) are derived on demand and cached:
// each has a stale bit, a change of the local placement or the parent marks the object and its
// whole subtree stale, and a read of an unchanged value is a load, not a walk up the chain. The
// cache is computed exactly as the values were without it (the same operations in the same
// order from the parent's values), so caching changes no result in any bit.

#include "engine/math/Matrix4x4.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class MovedTransforms;

class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return m_owner; }

    Vector3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return m_localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const {
        if (m_stale & k_StalePosition)
            RefreshPosition();
        return m_position;
    }
    void SetPosition(Vector3 p);
    Quaternion rotation() const {
        if (m_stale & k_StaleRotation)
            RefreshRotation();
        return m_rotation;
    }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    /// World scale, ignoring any shear from rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const {
        if (m_stale & k_StaleScale)
            RefreshScale();
        return m_lossyScale;
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const { return WorldMatrix(); }
    Matrix4x4 worldToLocalMatrix() const { return InverseWorldMatrix(); }
    Vector3 TransformPoint(Vector3 p) const { return WorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const {
        return InverseWorldMatrix().MultiplyPoint3x4(p);
    }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
    Vector3 TransformVector(Vector3 v) const { return WorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    /// Rotates by Euler degrees about the object's own axes.
    void Rotate(Vector3 eulerDegrees) {
        SetLocalRotation(m_localRotation * Quaternion::Euler(eulerDegrees));
    }
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    Transform* parent() const { return m_parent; }
    Transform& root();
    /// Reparents; with worldPositionStays the world placement is kept, else the local one.
    /// A parent inside this object's own subtree is refused with an error log.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform& GetChild(int index) const { return *m_children.at(index); }
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& ancestor) const;
    /// A plain name finds the first descendant of that name (direct children first); a path
    /// "a/b/c" names direct children segment by segment.
    Transform* Find(const std::string& nameOrPath) const;

    /// Grows on every change of this placement or an ancestor's (reparenting included):
    /// cheap change detection, safe as a cache key for world matrices. It is the largest
    /// change stamp along the parent chain.
    uint64_t version() const {
        if (m_stale & k_StaleVersion)
            RefreshVersion();
        return m_worldVersion;
    }

private:
    friend class SceneObject;
    friend class World;
    friend class MovedTransforms;

    // Stale bits of the cached world values. A value is only fresh while the values of the
    // parent it derives from are fresh, so an object whose bits are all set has a subtree whose
    // bits are all set too: marking a subtree stale stops there.
    static constexpr uint8_t k_StaleMatrix = 1u << 0;
    static constexpr uint8_t k_StaleInverse = 1u << 1;
    static constexpr uint8_t k_StalePosition = 1u << 2;
    static constexpr uint8_t k_StaleRotation = 1u << 3;
    static constexpr uint8_t k_StaleScale = 1u << 4;
    static constexpr uint8_t k_StaleVersion = 1u << 5;
    static constexpr uint8_t k_StaleAll = (1u << 6) - 1;
    static constexpr uint32_t k_NotListed = UINT32_MAX;

    const Matrix4x4& WorldMatrix() const {
        if (m_stale & k_StaleMatrix)
            RefreshMatrix();
        return m_worldMatrix;
    }
    const Matrix4x4& InverseWorldMatrix() const {
        if (m_stale & k_StaleInverse)
            RefreshInverse();
        return m_inverseWorldMatrix;
    }
    void RefreshMatrix() const;
    void RefreshInverse() const;
    void RefreshPosition() const;
    void RefreshRotation() const;
    void RefreshScale() const;
    void RefreshVersion() const;

    void DetachFromParent();
    void AttachToParent(Transform* parent);
    /// The local placement changed: stamps it, marks the subtree stale and lists its watched
    /// transforms in the world's feed of moved transforms.
    void Touch();
    void MarkSubtreeMoved(MovedTransforms* feed);
    /// Adds `delta` watches to the subtree counts of this transform and its ancestors.
    void AddWatchesBelow(int64_t delta);
    MovedTransforms* Feed() const;

    // Laid out by use, one cache line each, on a 128-byte boundary so the first two lines are
    // fetched as a pair. Line 1, what nearly every read needs: the parent link, the stale bits
    // and the world values short of the matrices.
    alignas(128) Transform* m_parent = nullptr;
    mutable uint8_t m_stale = k_StaleAll;
    mutable Vector3 m_position;
    mutable Quaternion m_rotation;
    mutable Vector3 m_lossyScale = Vector3::one();
    mutable uint64_t m_worldVersion = 0;

    // Line 2, what a move needs: the local placement it sets and what marking the subtree
    // stale reads.
    alignas(64) Vector3 m_localPosition;
    Quaternion m_localRotation;
    uint32_t m_watchesBelow = 0; // watches on this transform and its descendants
    uint64_t m_localVersion = 0; // change stamp of the local placement
    std::vector<Transform*> m_children;

    // Line 3: the rest, read when scaling, reparenting or watching.
    alignas(64) Vector3 m_localScale = Vector3::one();
    uint32_t m_watches = 0;            // MovedTransforms::Watch calls not yet undone
    uint32_t m_feedSlot = k_NotListed; // index in the feed's list (or in the one draining)
    // The feed's epoch when this subtree was last marked moved: while it is the feed's current
    // epoch and the subtree is all stale, every watched transform below is listed already.
    uint64_t m_feedEpoch = 0;
    SceneObject& m_owner;

    alignas(64) mutable Matrix4x4 m_worldMatrix;
    mutable Matrix4x4 m_inverseWorldMatrix;
};

} // namespace Engine
