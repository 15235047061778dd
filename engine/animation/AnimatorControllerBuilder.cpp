/*
 * Collects parameters, layers, states and transitions in one AnimatorController through chained
 * calls, then turns a copy of it into the shared read-only result. The handles hold a builder
 * pointer and indices and look their target up again on every use, because a push into the vectors
 * can move the elements. Times, speeds and weights are forced into range as they are set, while
 * parameter names stay text until Build, so a condition may name a parameter declared later. Build
 * sorts the parameter lookup first, since resolving blend parameters, curves and conditions
 * searches it.
 */
#include "engine/animation/AnimatorControllerBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationLog.h"
#include "engine/math/Mathf.h"

namespace Engine {

namespace {
using Type = AnimatorControllerParameterType;

// Decides whether a condition can test a parameter of this type: Greater fits Float and Int, but
// Equals fits only Int, and IfNot takes a Bool but not a Trigger.
bool ModeFits(AnimatorConditionMode mode, Type type) {
    switch (mode) {
    case AnimatorConditionMode::If:
        return type == Type::Bool || type == Type::Trigger;
    case AnimatorConditionMode::IfNot:
        return type == Type::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
        return type == Type::Float || type == Type::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
        return type == Type::Int;
    }
    return false;
}

// Replaces NaN and infinities. The callers clamp afterwards, and a lower bound alone would let
// positive infinity through.
float FiniteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
} // namespace

// ---- transitions ----

AnimatorStateTransition& TransitionBuilder::transition() {
    // m_state -1 selects the layer's any-state list, otherwise the state's own list. The returned
    // reference holds only until that list, or a vector around it, grows, so callers use it at
    // once.
    auto& layer = m_builder->layers()[static_cast<size_t>(m_layer)];
    auto& list = m_state < 0 ? layer.anyStateTransitions
                             : layer.states[static_cast<size_t>(m_state)].transitions;
    return list[static_cast<size_t>(m_index)];
}

TransitionBuilder& TransitionBuilder::AddCondition(AnimatorConditionMode mode, std::string_view p,
                                                   float t) {
    // The parameter index stays -1 until Build resolves the name, and -1 never passes.
    transition().conditions.push_back({mode, std::string(p), t, -1});
    return *this;
}

TransitionBuilder& TransitionBuilder::If(std::string_view p) {
    return AddCondition(AnimatorConditionMode::If, p, 0);
}
TransitionBuilder& TransitionBuilder::IfNot(std::string_view p) {
    return AddCondition(AnimatorConditionMode::IfNot, p, 0);
}
TransitionBuilder& TransitionBuilder::Greater(std::string_view p, float threshold) {
    return AddCondition(AnimatorConditionMode::Greater, p, threshold);
}
TransitionBuilder& TransitionBuilder::Less(std::string_view p, float threshold) {
    return AddCondition(AnimatorConditionMode::Less, p, threshold);
}
TransitionBuilder& TransitionBuilder::Equals(std::string_view p, int value) {
    return AddCondition(AnimatorConditionMode::Equals, p, static_cast<float>(value));
}
TransitionBuilder& TransitionBuilder::NotEqual(std::string_view p, int value) {
    return AddCondition(AnimatorConditionMode::NotEqual, p, static_cast<float>(value));
}

TransitionBuilder& TransitionBuilder::ExitTime(float normalizedTime) {
    transition().hasExitTime = true;
    // A negative or non-finite time becomes 0, so ExitTime(-0.5f) still turns the exit time on, at
    // 0.
    transition().exitTime = std::max(0.0f, FiniteOr(normalizedTime, 0));
    return *this;
}

TransitionBuilder& TransitionBuilder::Duration(float seconds) {
    // Duration and NormalizedDuration write the same field and flip its unit, so the last call
    // wins: NormalizedDuration(0.5f) followed by Duration(0.1f) leaves 0.1 seconds.
    transition().hasFixedDuration = true;
    transition().duration = std::max(0.0f, FiniteOr(seconds, 0));
    return *this;
}

TransitionBuilder& TransitionBuilder::NormalizedDuration(float sourceCycles) {
    transition().hasFixedDuration = false;
    transition().duration = std::max(0.0f, FiniteOr(sourceCycles, 0));
    return *this;
}

TransitionBuilder& TransitionBuilder::Offset(float normalizedTime) {
    transition().offset = std::max(0.0f, FiniteOr(normalizedTime, 0));
    return *this;
}

TransitionBuilder& TransitionBuilder::CanTransitionToSelf(bool allowed) {
    transition().canTransitionToSelf = allowed;
    return *this;
}

// ---- states ----

AnimatorState& StateBuilder::state() {
    return m_builder->layers()[static_cast<size_t>(m_layer)].states[static_cast<size_t>(m_index)];
}

StateBuilder& StateBuilder::Tag(std::string tag) {
    state().tag = std::move(tag);
    return *this;
}

StateBuilder& StateBuilder::Speed(float speed) {
    // Speed cannot be negative: -2 becomes 0, while NaN or infinity falls back to the normal speed
    // of 1.
    state().speed = std::max(0.0f, FiniteOr(speed, 1));
    return *this;
}

StateBuilder& StateBuilder::SetMotion(Motion motion) {
    state().motion = std::move(motion);
    return *this;
}

TransitionBuilder StateBuilder::AddTransition(const StateBuilder& destination) {
    auto& list = state().transitions;
    // destinationState is an index within one layer, so a handle from elsewhere would silently
    // point at an unrelated state here.
    if (destination.m_builder != m_builder || destination.m_layer != m_layer) {
        LogAnimationProblem("Transition from '" + state().name +
                            "' to a state of another layer or controller ignored");
        // Kept without a destination (it never fires), so chained calls stay harmless.
        list.push_back({});
    } else {
        list.push_back({});
        list.back().destinationState = destination.m_index;
    }
    // The new entry is the last one, and the order of AddTransition calls becomes the priority
    // order.
    return {m_builder, m_layer, m_index, static_cast<int>(list.size()) - 1};
}

// ---- layers ----

AnimatorControllerLayer& LayerBuilder::layer() {
    return m_builder->layers()[static_cast<size_t>(m_layer)];
}

// The new state's index is the old size of the list. The first state gets 0, which is also the
// initial defaultState, so it is the default unless SetDefaultState picks another.
StateBuilder LayerBuilder::AddState(std::string name, Motion motion) {
    auto& states = layer().states;
    states.push_back({});
    states.back().name = std::move(name);
    states.back().motion = std::move(motion);
    return {m_builder, m_layer, static_cast<int>(states.size()) - 1};
}

LayerBuilder& LayerBuilder::SetDefaultState(const StateBuilder& state) {
    // A foreign state is logged and the previous default stays in place.
    if (state.m_builder == m_builder && state.m_layer == m_layer)
        layer().defaultState = state.m_index;
    else
        LogAnimationProblem("Default state of layer '" + layer().name +
                            "' must belong to that layer");
    return *this;
}

TransitionBuilder LayerBuilder::AddAnyStateTransition(const StateBuilder& destination) {
    auto& list = layer().anyStateTransitions;
    // The entry is added before the check so that the returned handle has something to edit. When
    // refused it keeps destinationState -1.
    list.push_back({});
    if (destination.m_builder == m_builder && destination.m_layer == m_layer) {
        list.back().destinationState = destination.m_index;
    } else {
        LogAnimationProblem("Any-state transition of layer '" + layer().name +
                            "' to a state of another layer ignored");
    }
    // State -1 makes transition() use the any-state list.
    return {m_builder, m_layer, -1, static_cast<int>(list.size()) - 1};
}

// ---- controller ----

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) {
    m_controller.m_name = std::move(name);
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddParameter(AnimatorControllerParameter p) {
    // Parameters are told apart by hash alone, so two different names with equal hashes also count
    // as a duplicate. Keeping hashes unique here gives each one a single entry in the sorted
    // lookup.
    p.nameHash = StringToHash(p.name);
    for (const auto& existing : m_controller.m_parameters)
        if (existing.nameHash == p.nameHash) {
            LogAnimationProblem("Controller '" + m_controller.m_name + "': parameter '" + p.name +
                                "' declared twice; the first one is kept");
            return *this;
        }
    m_controller.m_parameters.push_back(std::move(p));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddFloat(std::string name, float value) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = Type::Float;
    p.defaultFloat = FiniteOr(value, 0);
    return AddParameter(std::move(p));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddInt(std::string name, int value) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = Type::Int;
    p.defaultInt = value;
    return AddParameter(std::move(p));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddBool(std::string name, bool value) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = Type::Bool;
    p.defaultBool = value;
    return AddParameter(std::move(p));
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AddTrigger(std::string name) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = Type::Trigger;
    return AddParameter(std::move(p));
}

LayerBuilder AnimatorControllerBuilder::AddLayer(std::string name, float defaultWeight) {
    m_controller.m_layers.push_back({});
    m_controller.m_layers.back().name = std::move(name);
    // The weight ends up between 0 and 1: 1.5 becomes 1, -1 becomes 0 and NaN becomes 1.
    m_controller.m_layers.back().defaultWeight = Mathf::Clamp01(FiniteOr(defaultWeight, 1));
    return {this, static_cast<int>(m_controller.m_layers.size()) - 1};
}

// Turns condition names into parameter indices and gathers the triggers to consume. It needs the
// sorted lookup of `c`. With trigger Attack at index 0 and bool InPursuit at index 1, If on both
// resolves to 0 and 1 and gives triggerIndices {0}.
void AnimatorControllerBuilder::ResolveTransition(const AnimatorController& c,
                                                  const std::string& where,
                                                  AnimatorStateTransition& t) const {
    t.triggerIndices.clear();
    for (auto& condition : t.conditions) {
        condition.parameterIndex = c.FindParameter(StringToHash(condition.parameter));
        if (condition.parameterIndex < 0) {
            LogAnimationProblem("Controller '" + c.m_name + "', " + where +
                                ": condition on unknown parameter '" + condition.parameter + "'");
            // The condition stays in the list with index -1. As all conditions must pass, this
            // blocks the whole transition; dropping the condition instead would let the transition
            // fire on fewer tests.
            continue;
        }
        Type type = c.m_parameters[static_cast<size_t>(condition.parameterIndex)].type;
        if (!ModeFits(condition.mode, type)) {
            LogAnimationProblem("Controller '" + c.m_name + "', " + where +
                                ": condition does not fit the kind of parameter '" +
                                condition.parameter + "'");
            // Undoes the index found above, so a mismatched condition fails just like one on an
            // unknown parameter.
            condition.parameterIndex = -1;
            continue;
        }
        if (type == Type::Trigger)
            t.triggerIndices.push_back(condition.parameterIndex);
    }
}

AnimatorControllerPtr AnimatorControllerBuilder::Build() const {
    // Working on a copy leaves the builder's content as authored, so Build can run again, and
    // later edits through the handles reach only later results.
    auto c = std::make_shared<AnimatorController>(m_controller);
    if (c->m_layers.empty()) {
        LogAnimationProblem("Controller '" + c->m_name +
                            "' has no layer; an empty base layer "
                            "is added");
        c->m_layers.push_back({});
        c->m_layers.back().name = "Base Layer";
    }
    // Overrides whatever weight AddLayer was given for the first layer.
    c->m_layers.front().defaultWeight = 1;

    c->m_parameterLookup.clear();
    for (size_t i = 0; i < c->m_parameters.size(); ++i)
        c->m_parameterLookup.emplace_back(c->m_parameters[i].nameHash, static_cast<int>(i));
    // Pairs compare by hash first, which is the order FindParameter searches by. This must come
    // before the first lookup below.
    std::sort(c->m_parameterLookup.begin(), c->m_parameterLookup.end());

    // Gives -1 for both an unknown name and a parameter of another type, and logs either case with
    // the same message.
    auto floatParameter = [&](const std::string& name, const std::string& what) {
        int index = c->FindParameter(StringToHash(name));
        if (index >= 0 && c->m_parameters[static_cast<size_t>(index)].type == Type::Float)
            return index;
        LogAnimationProblem("Controller '" + c->m_name + "': " + what + " '" + name +
                            "' is not a float parameter");
        return -1;
    };

    std::vector<int> curveParameters;
    int maxChildren = 1;
    for (auto& layer : c->m_layers) {
        // A layer without states also comes through here and keeps 0, which then names no state,
        // so readers must check the state count.
        if (layer.defaultState < 0 || layer.defaultState >= static_cast<int>(layer.states.size()))
            layer.defaultState = 0;
        for (size_t s = 0; s < layer.states.size(); ++s) {
            AnimatorState& state = layer.states[s];
            // State Attack in layer Base Layer gets the path "Base Layer.Attack". Both hashes are
            // kept because FindState accepts either.
            state.fullPath = layer.name + "." + state.name;
            state.nameHash = StringToHash(state.name);
            state.fullPathHash = StringToHash(state.fullPath);
            state.tagHash = StringToHash(state.tag);
            // Duplicates are only reported and both states stay. FindState scans from the front,
            // so a lookup by name reaches the earlier one.
            for (size_t other = 0; other < s; ++other)
                if (layer.states[other].nameHash == state.nameHash)
                    LogAnimationProblem("Controller '" + c->m_name + "': state '" + state.fullPath +
                                        "' declared twice");
            const Motion& motion = state.motion;
            state.loop = motion.isLooping();
            // Stays -1 for motions that do not blend; a 1D blend sets only X, a 2D blend both.
            state.blendParameterX = state.blendParameterY = -1;
            if (motion.kind() == Motion::Kind::Blend1D || motion.kind() == Motion::Kind::Blend2D)
                state.blendParameterX = floatParameter(motion.parameterX(), "blend parameter");
            if (motion.kind() == Motion::Kind::Blend2D)
                state.blendParameterY = floatParameter(motion.parameterY(), "blend parameter");
            // Starting from 1 keeps the scratch size at least 1 even when no motion has children.
            maxChildren = std::max(maxChildren, static_cast<int>(motion.children().size()));
            for (const BlendChild& child : motion.children())
                for (const ClipCurve& curve : child.clip->curves()) {
                    // A curve on an unknown or non-float parameter is logged and left out; the
                    // clip itself is not changed.
                    int index = floatParameter(curve.parameterName,
                                               "curve of clip '" + child.clip->name() + "'");
                    if (index >= 0)
                        curveParameters.push_back(index);
                }
            for (auto& t : state.transitions)
                ResolveTransition(*c, "transition from '" + state.fullPath + "'", t);
        }
        for (auto& t : layer.anyStateTransitions)
            ResolveTransition(*c, "any-state transition of '" + layer.name + "'", t);
    }
    // Several clips may drive one parameter, and unique drops only neighbouring repeats, so the
    // sort has to come first: {3, 1, 3} becomes {1, 3, 3} and then {1, 3}.
    std::sort(curveParameters.begin(), curveParameters.end());
    curveParameters.erase(std::unique(curveParameters.begin(), curveParameters.end()),
                          curveParameters.end());
    c->m_curveParameters = std::move(curveParameters);
    c->m_maxMotionChildren = maxChildren;
    // The conversion to a pointer to const keeps animators that share the controller from changing
    // it.
    return c;
}

} // namespace Engine
