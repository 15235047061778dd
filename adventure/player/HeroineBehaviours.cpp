/*
 * Ties animator states to the PlayerController found on the animator's object, if there is one:
 * one state's entry calls Respawn, another's exit calls RespawnFinished, and a third's entry
 * activates a staff effect. Separately, CharacterStateSetter hashes its names in OnCreate and
 * later applies them to its own animator, at once or after a delay.
 */
#include "adventure/player/HeroineBehaviours.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace Adventure {

void MiraRespawnEffect::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&,
                                     int) {
    if (PlayerController* heroine = animator.GetComponent<PlayerController>())
        heroine->Respawn();
}

void MiraSetTargetableSMB::OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo&,
                                       int) {
    if (PlayerController* heroine = animator.GetComponent<PlayerController>())
        heroine->RespawnFinished();
}

void MiraStaffEffect::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&,
                                   int) {
    PlayerController* heroine = animator.GetComponent<PlayerController>();
    MeleeWeapon* staff = heroine ? heroine->meleeWeapon.get() : nullptr;
    // The index has to fit the staff's own effects list; a negative or too large one shows
    // nothing, and so does an empty entry.
    if (!staff || effectIndex < 0 || effectIndex >= int(staff->effects.size()))
        return;
    if (TimeEffect* effect = staff->effects[effectIndex].get())
        effect->Activate();
}

// Hashes are taken once here, so a name changed after creation does not alter what is applied.
void CharacterStateSetter::OnCreate() {
    m_HashStateName = Engine::Animator::StringToHash(animatorStateName);
    for (ParameterSetter& setter : parameterSetters)
        setter.m_Hash = Engine::Animator::StringToHash(setter.parameterName);
}

void CharacterStateSetter::SetCharacterState() {
    if (m_SetCharacterStateRoutine.isRunning())
        StopRoutine(m_SetCharacterStateRoutine);
    Engine::Animator* target = animator.get();
    if (!target)
        return;
    if (setState)
        target->Play(m_HashStateName);
    if (!setParameters)
        return;
    using Type = ParameterSetter::ParameterType;
    for (const ParameterSetter& setter : parameterSetters) {
        switch (setter.parameterType) {
        case Type::Bool:
            target->SetBool(setter.m_Hash, setter.boolValue);
            break;
        case Type::Float:
            target->SetFloat(setter.m_Hash, setter.floatValue);
            break;
        case Type::Int:
            target->SetInteger(setter.m_Hash, setter.intValue);
            break;
        case Type::Trigger:
            target->SetTrigger(setter.m_Hash);
            break;
        default:
            // The return drops the setters that follow, while those already applied stay in force.
            Engine::Log::Error("[ADVENTURE] Parameter type " +
                               std::to_string(int(setter.parameterType)) + " of " +
                               setter.parameterName + " is out of range");
            return;
        }
    }
}

// A new call cancels the wait in progress and starts over: calls at 0 and 1 second, each with a
// delay of 2, give one change, at 3 seconds.
void CharacterStateSetter::SetCharacterState(float delay) {
    if (m_SetCharacterStateRoutine.isRunning())
        StopRoutine(m_SetCharacterStateRoutine);
    m_SetCharacterStateRoutine = StartRoutine(SetAfter(delay));
}

Engine::Routine CharacterStateSetter::SetAfter(float delay) {
    co_await Engine::WaitForSeconds{delay};
    SetCharacterState();
}

} // namespace Adventure
