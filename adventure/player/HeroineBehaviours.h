#pragma once
// State behaviours on the heroine's animator, and a scene helper that forces an animator into
// a state or sets its parameters (a heroine who starts the level waking up).

#include "adventure/player/PlayerController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Adventure {

/// Entering its state starts the heroine's respawn routine.
class MiraRespawnEffect : public Engine::StateBehaviour {
public:
    using Engine::StateBehaviour::OnStateEnter;
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override;
};

/// Leaving its state ends the respawn: she can be hit again.
class MiraSetTargetableSMB : public Engine::StateBehaviour {
public:
    using Engine::StateBehaviour::OnStateExit;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override;
};

/// Entering its state shows the staff's trail number effectIndex.
class MiraStaffEffect : public Engine::StateBehaviour {
public:
    explicit MiraStaffEffect(int index = 0) : effectIndex(index) {}
    int effectIndex = 0;
    using Engine::StateBehaviour::OnStateEnter;
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) override;
};

class CharacterStateSetter : public Engine::Component {
public:
    struct ParameterSetter {
        enum class ParameterType { Bool = 0, Float = 1, Int = 2, Trigger = 3 };
        std::string parameterName;
        ParameterType parameterType = ParameterType::Bool;
        bool boolValue = false;
        float floatValue = 0;
        int intValue = 0;
        int m_Hash = 0;
    };

    Engine::Ref<Engine::Animator> animator;
    bool setState = false;
    std::string animatorStateName;
    bool setParameters = false;
    std::vector<ParameterSetter> parameterSetters;

    void SetCharacterState();
    void SetCharacterState(float delay);

protected:
    void OnCreate() override;

private:
    Engine::Routine SetAfter(float delay);

    int m_HashStateName = 0;
    Engine::RoutineHandle m_SetCharacterStateRoutine;
};

} // namespace Adventure
