#pragma once
// A dead enemy's body swapped for a ragdoll (loose dynamic bodies: the physics layer has no
// joints) that keeps its pose and is thrown the way the enemy was. The two trees are walked in
// step and parts of the same name take the enemy's placement; where one tree runs out the
// pairing stops, and the swap still happens. An enemy is swapped once.
//
// RandomStateSMB picks idle variations: after a random stretch of its state it sets the int
// "RandomIdle" to a random variation, and to -1 while the state is leaving.

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

namespace Adventure {

class ReplaceWithRagdoll : public Engine::Component {
public:
    Engine::TemplateRef ragdollTemplate;

    /// Returns the ragdoll (null when there is no template or it was done already).
    Engine::SceneObject* Replace();
    bool replaced() const { return m_Replaced; }

private:
    bool m_Replaced = false;
};

class ReplaceWithRagdollSMB : public Engine::StateBehaviour {
public:
    using Engine::StateBehaviour::OnStateExit;
    using Engine::StateBehaviour::OnStateMachineExit;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override;
    void OnStateMachineExit(Engine::Animator& animator, int) override;
};

/// On a ragdoll: on its first frame every body in it spins a little and flies with the force.
class RigidbodyDelayedForce : public Engine::Component {
public:
    Engine::Vector3 forceToAdd;

protected:
    void Start() override;
};

class RandomStateSMB : public Engine::StateBehaviour {
public:
    RandomStateSMB() = default;
    RandomStateSMB(int states, float minTime, float maxTime)
        : numberOfStates(states), minNormTime(minTime), maxNormTime(maxTime) {}

    int numberOfStates = 3;
    float minNormTime = 0;
    float maxNormTime = 5;

    using Engine::StateBehaviour::OnStateEnter;
    using Engine::StateBehaviour::OnStateUpdate;
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override;
    void OnStateUpdate(Engine::Animator& animator, const Engine::AnimatorStateInfo& info,
                       int layer) override;

private:
    float m_RandomNormTime = 0;
};

} // namespace Adventure
