#pragma once
// An animator controller: parameters, layers, states and transitions, authored in code with
// AnimatorControllerBuilder and shared read-only by every animator that uses it. Each animator
// keeps its own parameter values, state times and behaviour instances (AnimatorRuntime).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Motion.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// If: trigger set or bool true. IfNot: bool false. Greater/Less: float or int against the
/// threshold. Equals/NotEqual: int against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
    int parameterIndex = -1; ///< resolved by Build; -1 (unknown or wrong type) never passes
};

struct AnimatorStateTransition {
    int destinationState = -1;                 ///< index within the layer
    std::vector<AnimatorCondition> conditions; ///< all must pass
    bool hasExitTime = false;
    /// Below 1 the exit time recurs every cycle (k + exitTime); from 1 up it is passed once.
    float exitTime = 0.75f;
    bool hasFixedDuration = true; ///< duration in seconds, else in cycles of the source state
    float duration = 0.25f;
    float offset = 0;                ///< normalised time the destination starts at
    bool canTransitionToSelf = true; ///< any-state transitions only
    std::vector<int> triggerIndices; ///< triggers consumed when the transition starts (Build)
};

using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    std::string fullPath; ///< "LayerName.StateName"
    std::string tag;
    int nameHash = 0, fullPathHash = 0, tagHash = 0;
    float speed = 1;
    bool loop = false; ///< the motion's loop flag (Build)
    Motion motion;
    std::vector<AnimatorStateTransition> transitions; ///< in priority order
    std::vector<BehaviourFactory> behaviours;
    int blendParameterX = -1, blendParameterY = -1; ///< resolved by Build
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1; ///< layer 0 always counts as 1
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions; ///< in priority order
};

class AnimatorController {
public:
    const std::string& name() const { return m_name; }
    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorControllerLayer>& layers() const { return m_layers; }
    int layerCount() const { return static_cast<int>(m_layers.size()); }

    /// Index of the parameter with this name hash, or -1.
    int FindParameter(int nameHash) const;
    /// Index of the state in `layer` whose short name or full path hashes to `hash`, or -1.
    int FindState(int layer, int hash) const;
    /// Float parameters that some clip's curve drives, in parameter order.
    const std::vector<int>& curveParameters() const { return m_curveParameters; }
    /// Most children of any state's motion (sizes per-animator scratch buffers).
    int maxMotionChildren() const { return m_maxMotionChildren; }

private:
    friend class AnimatorControllerBuilder;
    std::string m_name;
    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<std::pair<int, int>> m_parameterLookup; ///< (hash, index) sorted by hash
    std::vector<AnimatorControllerLayer> m_layers;
    std::vector<int> m_curveParameters;
    int m_maxMotionChildren = 1;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

} // namespace Engine
