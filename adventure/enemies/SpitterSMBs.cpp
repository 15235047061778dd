/*
 * Runs the spitter's states by calling SpitterBehaviour in a fixed order: find the heroine, check
 * for flight, then perhaps attack. Idle alone triggers attacks, the shooting state fixes the aim
 * and stops the agent, and cooldown and fleeing keep the flight decision current. Being hit
 * cancels a waiting attack, and leaving that state clears the force on the body.
 */
#include "adventure/enemies/SpitterSMBs.h"

#include "adventure/player/PlayerController.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace Adventure {

using Engine::Vector3;

void SpitterSMBIdle::OnSLStateEnter(Animator&, const StateInfo&, int) {
    // Keeps the interval in order: a minimum of 6 with a maximum of 5 becomes 5 and 5. The lowered
    // value stays in the field.
    minimumIdleGruntTime = std::min(minimumIdleGruntTime, maximumIdleGruntTime);
    remainingToNextGrunt = Engine::Random::Range(minimumIdleGruntTime, maximumIdleGruntTime);
}

void SpitterSMBIdle::OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) {
    SpitterBehaviour* spitter = m_LinkedComponent.get();
    if (!spitter)
        return;
    remainingToNextGrunt -= Engine::Time::deltaTime();
    if (remainingToNextGrunt < 0) {
        remainingToNextGrunt = Engine::Random::Range(minimumIdleGruntTime, maximumIdleGruntTime);
        spitter->Grunt();
    }
    // CheckNeedFleeing reads the target that FindTarget has just stored; the other way round it
    // would judge by the previous update.
    spitter->FindTarget();
    spitter->CheckNeedFleeing();
    // Set even when flight has just begun; which of the two wins is up to the animator's
    // transitions.
    if (spitter->target())
        spitter->TriggerAttack();
}

void SpitterSMBShoot::OnSLStateEnter(Animator& animator, const StateInfo&, int) {
    static constexpr int k_IdleState = Engine::StringToHash("Idle");
    SpitterBehaviour* spitter = m_LinkedComponent.get();
    EnemyController* c = spitter ? spitter->controller() : nullptr;
    if (!c)
        return;
    PlayerController* target = spitter->target();
    // She may have been lost between the trigger and this state; there is nothing to aim at, so
    // idle resumes.
    if (!target) {
        animator.Play(k_IdleState, 0);
        return;
    }
    c->SetFollowNavmeshAgent(false);
    // Must happen on entry, because the "Shoot" animation event later in the clip fires at this
    // point.
    spitter->RememberTargetPosition();
    m_AttackPosition = target->transform().position();
    Vector3 toward = m_AttackPosition - spitter->transform().position();
    // Levelled so that the body turns toward her without tilting up or down.
    toward.y = 0;
    c->SetForward(toward.normalized());
    if (RandomAudioPlayer* audio = spitter->attackAudio.get())
        audio->PlayRandomClip();
}

// Keeps the target current but does not check for flight, so a shot is not broken off from here
// when she comes close.
void SpitterSMBShoot::OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) {
    if (SpitterBehaviour* spitter = m_LinkedComponent.get())
        spitter->FindTarget();
}

void SpitterSMBCooldown::OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) {
    if (SpitterBehaviour* spitter = m_LinkedComponent.get()) {
        spitter->FindTarget();
        spitter->CheckNeedFleeing();
    }
}

void SpitterSMBFleeing::OnSLStateEnter(Animator&, const StateInfo&, int) {
    // Shooting switches the agent off, and CheckNeedFleeing switches it on only as flight begins,
    // so a spitter already fleeing gets it back here.
    if (SpitterBehaviour* spitter = m_LinkedComponent.get())
        if (EnemyController* c = spitter->controller())
            c->SetFollowNavmeshAgent(true);
}

void SpitterSMBFleeing::OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) {
    if (SpitterBehaviour* spitter = m_LinkedComponent.get()) {
        spitter->FindTarget();
        spitter->CheckNeedFleeing();
    }
}

void SpitterSMBSpotted::OnSLStateEnter(Animator&, const StateInfo&, int) {
    if (SpitterBehaviour* spitter = m_LinkedComponent.get())
        spitter->Spotted();
}

void SpitterSMBHit::OnSLStateEnter(Animator& animator, const StateInfo&, int) {
    // Drops an attack queued before the hit, which would otherwise go off once the reaction ends.
    animator.ResetTrigger("Attack");
}

void SpitterSMBHit::OnSLStateExit(Animator&, const StateInfo&, int) {
    if (SpitterBehaviour* spitter = m_LinkedComponent.get())
        if (EnemyController* c = spitter->controller())
            c->ClearForce();
}

} // namespace Adventure
