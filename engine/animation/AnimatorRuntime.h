#pragma once
// The state machine of one animator: parameter values, the current and next state of each
// layer, the behaviour instances, and the stepping. It knows nothing of scene objects; what
// happens is reported to a listener (the Animator component, or a test).
//
// One Update(dt) runs, layer by layer, then for the whole animator:
//   1. evaluate transitions (any-state first, then the current state's, in priority order;
//      while a transition runs only any-state transitions are looked at: they interrupt it)
//   2. enter(destination) when a transition starts
//   3. advance the times of the current and next state and the transition's progress
//   4. exit(source) when the transition completes; the destination becomes current
//   5. update(current), then update(next) while in transition
//   6. the events crossed this update by every layer, in the order they were crossed
//   7. curve-driven parameters
//   8. root motion (base layer) reported once
// A default state is entered at the first update. Exit times look at the stretch the state
// is about to play in this update, [t, t + advance), so a transition starts in the update that
// reaches its exit time. Speed 0 freezes every time and exit time but callbacks still run.
//
// Play and CrossFade called from inside a callback are held and applied, last call per layer
// winning, as soon as the callback's update (or Play) returns; called from outside they act
// at once: Play cancels a running transition (exit of its destination), exits the current
// state and enters the new one.

#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/math/Quaternion.h"

namespace Engine {

class AnimatorRuntimeListener {
public:
    virtual void OnStateEnter(int /*layer*/, int /*state*/, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(int /*layer*/, int /*state*/, const AnimatorStateInfo&) {}
    virtual void OnStateExit(int /*layer*/, int /*state*/, const AnimatorStateInfo&) {}
    virtual void OnAnimationEvent(const AnimationEvent&, const AnimatorStateInfo&, int /*layer*/) {}
    /// Root displacement of this update in the object's frame at its start, and its turn.
    virtual void OnRootMotion(Vector3 /*localDeltaPosition*/, Quaternion /*deltaRotation*/) {}

protected:
    ~AnimatorRuntimeListener() = default;
};

class AnimatorRuntime {
public:
    static constexpr float k_KeepTime = -std::numeric_limits<float>::infinity();

    /// `listener` may be null; it must outlive the runtime. A null controller gives an empty
    /// controller with one empty layer.
    AnimatorRuntime(AnimatorControllerPtr controller, AnimatorRuntimeListener* listener);
    AnimatorRuntime(const AnimatorRuntime&) = delete;
    AnimatorRuntime& operator=(const AnimatorRuntime&) = delete;

    const AnimatorController& controller() const { return *m_controller; }
    const AnimatorControllerPtr& controllerPtr() const { return m_controller; }
    int layerCount() const { return static_cast<int>(m_layers.size()); }

    // Parameters by name hash. A wrong name or kind is logged (once per name) and ignored.
    bool HasParameter(int hash) const { return m_controller->FindParameter(hash) >= 0; }
    void SetFloat(int hash, float value);
    float GetFloat(int hash) const;
    void SetInteger(int hash, int value);
    int GetInteger(int hash) const;
    void SetBool(int hash, bool value);
    bool GetBool(int hash) const; ///< also reads whether a trigger is set
    /// A trigger stays set until a transition that tests it starts, or ResetTrigger.
    void SetTrigger(int hash);
    void ResetTrigger(int hash);

    float speed() const { return m_speed; }
    void SetSpeed(float speed); ///< negative or non-finite speeds become 0
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight); ///< clamped to 0..1; layer 0 stays 1

    void Update(float deltaTime);
    /// True while an update, Play or CrossFade is calling out.
    bool busy() const { return m_depth > 0; }

    /// `layer` -1 finds the first layer with the state. k_KeepTime: start at 0, or keep
    /// playing without exit and enter when the state is already current.
    void Play(int stateHash, int layer = -1, float normalizedTime = k_KeepTime);
    /// Starts a transition from the current state, cancelling one that runs.
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    void CrossFadeInFixedTime(int stateHash, float seconds, int layer = -1,
                              float normalizedTimeOffset = 0);

    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    AnimatorStateInfo GetNextStateInfo(int layer) const; ///< zeroes outside a transition
    AnimatorTransitionInfo GetTransitionInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;
    int currentState(int layer) const; ///< state index, -1 for a layer without states
    int nextState(int layer) const;    ///< -1 outside a transition

    /// Root motion of the last update.
    Vector3 deltaPosition() const { return m_deltaPosition; }
    Quaternion deltaRotation() const { return m_deltaRotation; }

    std::span<const std::unique_ptr<StateMachineBehaviour>> Behaviours(int layer, int state) const;
    const std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours() const {
        return m_behaviours;
    }

private:
    struct Segment {
        int state = -1;
        double from = 0, to = 0;
        float weight = 0;
        int weightSlot = 0;
    };
    struct Pending {
        enum class Kind { None, Play, CrossFade } kind = Kind::None;
        int state = -1;
        float time = 0;
        float duration = 0;
        bool fixedDuration = true;
    };
    struct Layer {
        int current = -1;
        double currentTime = 0;
        float currentLength = 1;
        int next = -1;
        double nextTime = 0;
        float nextLength = 1;
        bool inTransition = false;
        bool entered = false;
        float progress = 0;
        float duration = 0;
        bool fixedDuration = true;
        bool anyState = false;
        float weight = 1;
        Segment segments[2];
        int segmentCount = 0;
        Pending pending;
    };
    struct EventHit {
        double fraction;
        int order;
        int layer;
        int state;
        double at;
        const AnimationEvent* event;
    };

    const AnimatorState& StateAt(int layer, int state) const;
    AnimatorStateInfo Info(int layer, int state, double time, float length) const;
    float* Weights(int layer, int slot);
    float ComputeWeights(const AnimatorState& state, float* weights) const;
    bool ConditionPasses(const AnimatorCondition& c) const;
    bool TransitionPasses(const AnimatorStateTransition& t, double time, double advance) const;
    const AnimatorStateTransition* FindTransition(int layer, double advance, bool& anyState) const;
    void BeginTransition(int layer, int destination, float offset, float duration, bool fixed,
                         bool anyState);
    void CancelTransition(int layer);
    void StepLayer(int layer, float scaledDt);
    void DeliverEvents();
    void ApplyCurves();
    void AccumulateRootMotion();
    void ApplyPlay(int layer, int state, float normalizedTime);
    void ApplyCrossFade(int layer, int state, float duration, bool fixed, float offset);
    void ApplyPending();
    bool ResolveTarget(int stateHash, int& layer, int& state, const char* what) const;
    int ParameterFor(int hash, AnimatorControllerParameterType type, const char* what,
                     bool triggerToo = false) const;
    void Enter(int layer, int state);
    void Exit(int layer, int state, double time, float length);
    void UpdateState(int layer, int state, double time, float length);

    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    AnimatorControllerPtr m_controller;
    AnimatorRuntimeListener* m_listener;
    std::vector<Value> m_values;
    std::vector<Layer> m_layers;
    std::vector<float> m_weights; ///< per layer: current slot, next slot, maxMotionChildren each
    std::vector<std::unique_ptr<StateMachineBehaviour>> m_behaviours;
    std::vector<std::vector<size_t>> m_behaviourRanges; ///< per layer: begin per state, + end
    std::vector<EventHit> m_hits;
    mutable std::vector<int> m_reported; ///< name hashes already logged
    float m_speed = 1;
    int m_depth = 0; ///< callbacks on the stack
    Vector3 m_deltaPosition;
    Quaternion m_deltaRotation;
};

} // namespace Engine
