#pragma once
// The animator component: runs an AnimatorController for its object. The AnimationSystem
// steps it once per frame (updateMode Normal or UnscaledTime) or once per fixed step
// (AnimatePhysics) while it is enabled on an active object; see AnimatorRuntime.h for what one
// update does and in which order.
//
// After each update the root motion of the base layer is delivered: components on the object
// that derive from RootMotionReceiver get OnAnimatorMove (and read deltaPosition() and
// deltaRotation()); without such a component the object is moved when applyRootMotion is set.
// Animation events go to the handlers registered with AddEventHandler. State behaviours get
// this animator in their callbacks.
//
// The animator keeps its states while disabled and carries on where it stopped.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventHandlers.h"
#include "engine/animation/AnimatorRuntime.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

class Animator : public Component, private AnimatorRuntimeListener {
public:
    static constexpr float k_KeepTime = AnimatorRuntime::k_KeepTime;
    static constexpr int StringToHash(std::string_view name) { return Engine::StringToHash(name); }

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool applyRootMotion = true;

    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller);
    ~Animator() override;

    /// Assigning makes fresh parameter values, states and behaviour instances; the default
    /// states are entered at the next update. Refused (and logged) from inside a callback.
    void SetController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& runtimeAnimatorController() const { return m_controller; }
    bool hasController() const { return m_runtime != nullptr; }

    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int hash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int hash) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int hash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int hash) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);

    float speed() const;
    void SetSpeed(float speed);
    int layerCount() const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    void Play(std::string_view state, int layer = -1, float normalizedTime = k_KeepTime) {
        Play(StringToHash(state), layer, normalizedTime);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = k_KeepTime);
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0) {
        CrossFade(StringToHash(state), normalizedDuration, layer, normalizedTimeOffset);
    }
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0) {
        CrossFadeInFixedTime(StringToHash(state), seconds, layer, normalizedTimeOffset);
    }
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;

    /// Root motion of the last update, in world space.
    Vector3 deltaPosition() const { return m_deltaPosition; }
    Quaternion deltaRotation() const { return m_deltaRotation; }
    /// deltaPosition over the last update's time (zero after an update of no time).
    Vector3 velocity() const { return m_velocity; }

    /// This animator's behaviour instances of type T (or derived), in state order.
    template <class T> std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        if (m_runtime)
            for (const auto& b : m_runtime->behaviours())
                if (auto* t = dynamic_cast<T*>(b.get()))
                    found.push_back(t);
        return found;
    }

    /// `fn` runs for each event named `functionName` while `owner` lives.
    void AddEventHandler(const Component& owner, std::string_view functionName,
                         AnimationEventHandler fn) {
        m_handlers.Add(owner, functionName, std::move(fn));
    }
    void RemoveEventHandlers(const Component& owner) { m_handlers.Remove(owner); }

    /// One update of `dt` seconds; the AnimationSystem calls this, tests may too.
    void Step(float dt);

    std::string ToString() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStateEnter(int layer, int state, const AnimatorStateInfo& info) override;
    void OnStateUpdate(int layer, int state, const AnimatorStateInfo& info) override;
    void OnStateExit(int layer, int state, const AnimatorStateInfo& info) override;
    void OnAnimationEvent(const AnimationEvent& e, const AnimatorStateInfo&, int) override;
    void OnRootMotion(Vector3 localDeltaPosition, Quaternion deltaRotation) override;

    AnimatorControllerPtr m_controller;
    std::unique_ptr<AnimatorRuntime> m_runtime;
    AnimationEventHandlers m_handlers;
    std::vector<Component*> m_scratch; ///< reused by root-motion delivery within one call
    Vector3 m_deltaPosition, m_velocity;
    Quaternion m_deltaRotation;
};

} // namespace Engine
