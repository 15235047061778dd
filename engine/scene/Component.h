#pragma once
// A behaviour attached to a scene object. The world calls its hooks at fixed moments of the
// frame (see World.h for the order). Hooks are protected: only the engine calls them, through
// HookAccess, which catches and logs anything a hook throws.

#include "engine/scene/FrameHook.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;

/// The physics hooks, one bit each in Component::physicsHooks().
enum class PhysicsHook : uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit
};
constexpr uint8_t PhysicsHookBit(PhysicsHook h) {
    return uint8_t(1u << unsigned(h));
}

class Component : public Object {
public:
    ~Component() override;

    bool enabled() const { return m_enabled; }
    /// Enabling or disabling runs OnEnable/OnDisable when the object is active and alive.
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy, and brought to life.
    bool isActiveAndEnabled() const { return m_enableHookDone; }
    /// Destroy() was called on this component or its object; it goes at the end of the frame.
    bool isPendingDestroy() const;

    SceneObject& sceneObject() const { return *m_owner; }
    Transform& transform() const; // inline below
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    /// Runs the routine to its first wait now; later steps run in the frame's routine phase.
    /// It stops when this component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    /// Calls fn after delay scaled seconds (next frame for delay <= 0), unless cancelled or
    /// this component is gone by then.
    DelayedCallId Invoke(std::function<void()> fn, float delay);
    DelayedCallId InvokeRepeating(std::function<void()> fn, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(DelayedCallId id);
    bool IsInvoking() const;

    std::string ToString() const override;

    /// PhysicsHookBit of each physics hook this component's type overrides, fixed when it is
    /// added. The physics system hands a hook only to the components that have its bit: one
    /// without it would run the empty default.
    uint8_t physicsHooks() const { return m_physicsHooks; }

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnAnimatorMove() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class World;
    friend struct HookAccess;

    /// The frame hooks type T overrides, worked out when it is added: the world walks only
    /// the components whose type overrides a hook, so an empty default costs nothing. A hook
    /// T redeclares in any way (or cannot be seen from here) counts as overridden.
    template <class T> static constexpr uint8_t FrameHooksOf() {
        uint8_t hooks = 0;
        if constexpr (!requires {
                          { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
                      })
            hooks |= FrameHookBit(FrameHook::FixedUpdate);
        if constexpr (!requires {
                          { &T::Update } -> std::same_as<void (Component::*)()>;
                      })
            hooks |= FrameHookBit(FrameHook::Update);
        if constexpr (!requires {
                          { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
                      })
            hooks |= FrameHookBit(FrameHook::LateUpdate);
        return hooks;
    }

    /// The physics hooks type T overrides, by the same rule as the frame hooks.
    template <class T> static constexpr uint8_t PhysicsHooksOf() {
        uint8_t hooks = 0;
        if constexpr (!requires {
                          { &T::OnTriggerEnter } -> std::same_as<void (Component::*)(Collider&)>;
                      })
            hooks |= PhysicsHookBit(PhysicsHook::TriggerEnter);
        if constexpr (!requires {
                          { &T::OnTriggerStay } -> std::same_as<void (Component::*)(Collider&)>;
                      })
            hooks |= PhysicsHookBit(PhysicsHook::TriggerStay);
        if constexpr (!requires {
                          { &T::OnTriggerExit } -> std::same_as<void (Component::*)(Collider&)>;
                      })
            hooks |= PhysicsHookBit(PhysicsHook::TriggerExit);
        if constexpr (!requires {
                          {
                              &T::OnCollisionEnter
                              } -> std::same_as<void (Component::*)(const Collision&)>;
                      })
            hooks |= PhysicsHookBit(PhysicsHook::CollisionEnter);
        if constexpr (!requires {
                          {
                              &T::OnCollisionStay
                              } -> std::same_as<void (Component::*)(const Collision&)>;
                      })
            hooks |= PhysicsHookBit(PhysicsHook::CollisionStay);
        if constexpr (!requires {
                          {
                              &T::OnCollisionExit
                              } -> std::same_as<void (Component::*)(const Collision&)>;
                      })
            hooks |= PhysicsHookBit(PhysicsHook::CollisionExit);
        return hooks;
    }

    // Whether it ticks (gets FixedUpdate/Update/LateUpdate) is kept in the world's walks.
    bool m_enabled = true;
    bool m_createHookDone = false;
    bool m_enableHookDone = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_pendingDestroy = false;
    bool m_retired = false;
    uint8_t m_frameHooks = 0;   // FrameHookBit of each hook the type overrides
    uint8_t m_physicsHooks = 0; // PhysicsHookBit of each hook the type overrides
    SceneObject* m_owner = nullptr;
    uint64_t m_order = 0;                    // creation order across the world
    uint32_t m_walkSlot[k_FrameHookCount]{}; // index in the world's walk of each frame hook
};

} // namespace Engine

#include "engine/scene/SceneObject.h"

namespace Engine {
inline Transform& Component::transform() const {
    return m_owner->transform();
}
template <class T> T* Component::GetComponent() const {
    return m_owner->GetComponent<T>();
}
template <class T> void Component::GetComponents(std::vector<T*>& out) const {
    m_owner->GetComponents<T>(out);
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return m_owner->GetComponentInParent<T>();
}
} // namespace Engine
