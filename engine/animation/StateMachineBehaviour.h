#pragma once
// Code attached to an animator state. Each animator gets its own instances (one per
// attachment), created when its controller is assigned. The animator calls, for a state:
// - enter when it becomes current (default state, Play) or becomes the destination of a
//   transition;
// - update on every animator update while it is current or next (not while the animator's
//   object is inactive, because the animator does not update then);
// - exit when it stops being current or next.
// Each call comes in the short form and then the long form with the controller. The
// state-machine hooks exist for behaviours that declare them; controllers built here have no
// sub-state machines, so they are never called.
//
// Derived classes that override only one form should add
// `using StateMachineBehaviour::OnStateEnter;` (and so on) to keep the other visible.

#include "engine/animation/AnimatorStateInfo.h"

namespace Engine {

class Animator;
class AnimatorController;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/) {}
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layerIndex*/,
                              const AnimatorController&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layerIndex*/,
                               const AnimatorController&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layerIndex*/,
                             const AnimatorController&) {}

    virtual void OnStateMachineEnter(Animator&, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator&, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineEnter(Animator&, int /*stateMachinePathHash*/,
                                     const AnimatorController&) {}
    virtual void OnStateMachineExit(Animator&, int /*stateMachinePathHash*/,
                                    const AnimatorController&) {}
};

/// The name the adventure kit uses for the same base.
using StateBehaviour = StateMachineBehaviour;

} // namespace Engine
