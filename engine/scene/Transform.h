#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and
// the ordered list of its children. World values are derived on demand.

#include "engine/math/Matrix4x4.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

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

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    /// World scale, ignoring any shear from rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().inverse() * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }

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
    /// cheap change detection, safe as a cache key for world matrices.
    uint64_t version() const;

private:
    friend class SceneObject;
    friend class World;
    void DetachFromParent();
    void Touch();

    SceneObject& m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one();
    uint64_t m_version = 0;
    // World matrix as of m_cachedVersion; version() tells when it went stale.
    mutable Matrix4x4 m_cachedWorld;
    mutable uint64_t m_cachedVersion = UINT64_MAX;
};

} // namespace Engine
