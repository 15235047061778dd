#pragma once
// Authoring animator controllers in code:
//
//   AnimatorControllerBuilder b("Chomper");
//   b.AddTrigger("Attack").AddBool("InPursuit");
//   LayerBuilder base = b.AddLayer("Base Layer");
//   StateBuilder idle = base.AddState("ChomperIdle", idleClip);   // first state is the default
//   StateBuilder attack = base.AddState("Attack", attackClip).AddBehaviour<ChomperSMBAttack>();
//   idle.AddTransition(attack).If("Attack").Duration(0.1f);
//   attack.AddTransition(idle).ExitTime(0.9f);
//   base.AddAnyStateTransition(hit).If("Hit").CanTransitionToSelf(false);
//   AnimatorControllerPtr controller = b.Build();
//
// Build checks the content: conditions on unknown parameters or of the wrong kind, blend
// parameters and curves that are not floats, duplicate names. Each problem is logged and the
// offending piece is disabled (a broken condition never passes) so the rest still works.
// The handles stay valid while their builder lives; Build can be called more than once.

#include <string>
#include <string_view>
#include <utility>

#include "engine/animation/AnimatorController.h"

namespace Engine {

class AnimatorControllerBuilder;

class TransitionBuilder {
public:
    TransitionBuilder& If(std::string_view parameter);
    TransitionBuilder& IfNot(std::string_view parameter);
    TransitionBuilder& Greater(std::string_view parameter, float threshold);
    TransitionBuilder& Less(std::string_view parameter, float threshold);
    TransitionBuilder& Equals(std::string_view parameter, int value);
    TransitionBuilder& NotEqual(std::string_view parameter, int value);
    TransitionBuilder& ExitTime(float normalizedTime); ///< also turns the exit time on
    TransitionBuilder& Duration(float seconds);
    TransitionBuilder& NormalizedDuration(float sourceCycles);
    TransitionBuilder& Offset(float normalizedTime);
    TransitionBuilder& CanTransitionToSelf(bool allowed);

private:
    friend class StateBuilder;
    friend class LayerBuilder;
    TransitionBuilder(AnimatorControllerBuilder* b, int layer, int state, int index)
        : m_builder(b), m_layer(layer), m_state(state), m_index(index) {}
    AnimatorStateTransition& transition();
    TransitionBuilder& AddCondition(AnimatorConditionMode mode, std::string_view p, float t);

    AnimatorControllerBuilder* m_builder;
    int m_layer, m_state, m_index; ///< m_state -1: the layer's any-state list
};

class StateBuilder {
public:
    StateBuilder& Tag(std::string tag);
    StateBuilder& Speed(float speed);
    StateBuilder& SetMotion(Motion motion);
    /// Each animator gets its own T, constructed from copies of `args`.
    template <class T, class... Args> StateBuilder& AddBehaviour(Args&&... args) {
        state().behaviours.push_back(
            [... captured = std::forward<Args>(args)]() -> std::unique_ptr<StateMachineBehaviour> {
                return std::make_unique<T>(captured...);
            });
        return *this;
    }
    /// A transition to a state of the same layer; another layer's state is refused and logged.
    TransitionBuilder AddTransition(const StateBuilder& destination);

    int layer() const { return m_layer; }
    int index() const { return m_index; }

private:
    friend class LayerBuilder;
    StateBuilder(AnimatorControllerBuilder* b, int layer, int index)
        : m_builder(b), m_layer(layer), m_index(index) {}
    AnimatorState& state();

    AnimatorControllerBuilder* m_builder;
    int m_layer, m_index;
};

class LayerBuilder {
public:
    StateBuilder AddState(std::string name, Motion motion = {});
    LayerBuilder& SetDefaultState(const StateBuilder& state);
    TransitionBuilder AddAnyStateTransition(const StateBuilder& destination);
    int index() const { return m_layer; }

private:
    friend class AnimatorControllerBuilder;
    LayerBuilder(AnimatorControllerBuilder* b, int layer) : m_builder(b), m_layer(layer) {}
    AnimatorControllerLayer& layer();

    AnimatorControllerBuilder* m_builder;
    int m_layer;
};

class AnimatorControllerBuilder {
public:
    explicit AnimatorControllerBuilder(std::string name);
    AnimatorControllerBuilder(const AnimatorControllerBuilder&) = delete; // handles point here
    AnimatorControllerBuilder& operator=(const AnimatorControllerBuilder&) = delete;

    AnimatorControllerBuilder& AddFloat(std::string name, float defaultValue = 0);
    AnimatorControllerBuilder& AddInt(std::string name, int defaultValue = 0);
    AnimatorControllerBuilder& AddBool(std::string name, bool defaultValue = false);
    AnimatorControllerBuilder& AddTrigger(std::string name);

    /// The first layer is the base layer; its weight is always 1.
    LayerBuilder AddLayer(std::string name, float defaultWeight = 1);

    AnimatorControllerPtr Build() const;

private:
    friend class TransitionBuilder;
    friend class StateBuilder;
    friend class LayerBuilder;
    AnimatorControllerBuilder& AddParameter(AnimatorControllerParameter parameter);
    std::vector<AnimatorControllerLayer>& layers() { return m_controller.m_layers; }
    void ResolveTransition(const AnimatorController& c, const std::string& where,
                           AnimatorStateTransition& t) const;

    AnimatorController m_controller;
};

} // namespace Engine
