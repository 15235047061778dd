/*
 * Decides, for each animator state, what the linked ChomperBehavior does next. The states never
 * call one another: they set InPursuit or a trigger through the behaviour and leave the change of
 * state to the animator. Idle, Spotted, Pursuit and Return renew the target as they update,
 * whereas Attack, Hit and Fall act only on entry and exit, where they switch between agent, root
 * motion and external force. Code that uses the linked component tests it first.
 */
#include "adventure/enemies/ChomperSMBs.h"

#include "adventure/player/PlayerController.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace Adventure {

using Engine::Vector3;

namespace {
// The flat direction from the chomper to the heroine.
Vector3 FlatToward(const ChomperBehavior& chomper, const PlayerController& target) {
    Vector3 d = target.transform().position() - chomper.transform().position();
    // Without the height, a target on a slope does not tilt the chomper when this direction
    // reaches SetForward.
    d.y = 0;
    return d.normalized();
}
} // namespace

void ChomperSMBIdle::OnSLStateEnter(Animator&, const StateInfo&, int) {
    // Keeps the range in order: a minimum of 7 with a maximum of 5 becomes 5 and 5. The field
    // itself is changed, so the timer in the update uses the same range.
    minimumIdleGruntTime = std::min(minimumIdleGruntTime, maximumIdleGruntTime);
    remainingToNextGrunt = Engine::Random::Range(minimumIdleGruntTime, maximumIdleGruntTime);
}

void ChomperSMBIdle::OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) {
    ChomperBehavior* chomper = m_LinkedComponent.get();
    if (!chomper)
        return;
    remainingToNextGrunt -= Engine::Time::deltaTime();
    if (remainingToNextGrunt < 0) {
        remainingToNextGrunt = Engine::Random::Range(minimumIdleGruntTime, maximumIdleGruntTime);
        chomper->Grunt();
    }
    // Must come before target() is read, since it may adopt or drop the target in this very
    // update.
    chomper->FindTarget();
    if (chomper->target())
        chomper->StartPursuit();
}

void ChomperSMBSpotted::OnSLStateEnter(Animator&, const StateInfo&, int) {
    if (ChomperBehavior* chomper = m_LinkedComponent.get())
        chomper->Spotted();
}

void ChomperSMBSpotted::OnSLStateNoTransitionUpdate(Animator&, const StateInfo& info, int) {
    ChomperBehavior* chomper = m_LinkedComponent.get();
    if (!chomper)
        return;
    chomper->FindTarget();
    PlayerController* target = chomper->target();
    // A respawning heroine stays the target; only the pursuit of her stops.
    if (!target || target->respawning()) {
        chomper->StopPursuit();
        return;
    }
    const Vector3 toward = FlatToward(*chomper, *target);
    // At a quarter of the clip the result lies a quarter of the way from the present facing to the
    // heroine. The facing is read anew each time, so the turns add up; the clamp holds full facing
    // once the clip has run past its end.
    const Vector3 forward = Vector3::Lerp(chomper->transform().forward(), toward,
                                          Engine::Mathf::Clamp01(info.normalizedTime));
    if (EnemyController* c = chomper->controller())
        c->SetForward(forward);
}

void ChomperSMBPursuit::OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) {
    ChomperBehavior* chomper = m_LinkedComponent.get();
    EnemyController* c = chomper ? chomper->controller() : nullptr;
    if (!c)
        return;
    chomper->FindTarget();
    const Engine::NavMeshAgent* agent = c->navmeshAgent();
    // A partial or invalid path ends the pursuit even within biting reach, as this test comes
    // first. An agent with no path yet passes, because SetTarget below may be what gives it one.
    if (agent && agent->enabled() && agent->hasPath() &&
        agent->pathStatus() != Engine::NavMeshPathStatus::PathComplete) {
        chomper->StopPursuit();
        return;
    }
    PlayerController* target = chomper->target();
    const TargetFollower* follower = chomper->followerData();
    if (!target || target->respawning() || !follower) {
        chomper->StopPursuit();
        return;
    }
    // Both of them move, so the wished point is renewed on each update.
    chomper->RequestTargetPosition();
    const Vector3 targetPosition = target->transform().position();
    // Height counts in this distance, unlike in the flat directions. A bite returns early and
    // leaves the agent's destination as it was.
    if (Vector3::Distance(targetPosition, chomper->transform().position()) <
        chomper->attackDistance) {
        chomper->TriggerAttack();
        return;
    }
    const TargetDistributor* distributor = follower->distributor.get();
    // Slot -1 means none is assigned. Otherwise the goal is 2.7 units from her at the default
    // reach of 3, close enough on level ground for the next distance test to trigger the bite.
    if (follower->assignedSlot != -1 && distributor)
        c->SetTarget(targetPosition + distributor->GetDirection(follower->assignedSlot) *
                                          chomper->attackDistance * 0.9f);
    else
        chomper->StopPursuit();
}

void ChomperSMBAttack::OnSLStateEnter(Animator&, const StateInfo&, int) {
    ChomperBehavior* chomper = m_LinkedComponent.get();
    EnemyController* c = chomper ? chomper->controller() : nullptr;
    if (!c)
        return;
    // With following off, the bite clip's root motion carries the chomper instead of the agent.
    c->SetFollowNavmeshAgent(false);
    if (PlayerController* target = chomper->target()) {
        m_AttackPosition = target->transform().position();
        Vector3 toward = m_AttackPosition - chomper->transform().position();
        toward.y = 0;
        // Aimed once on entry; this state has no update, so the bite does not track her
        // afterwards.
        c->SetForward(toward.normalized());
    }
    if (RandomAudioPlayer* audio = chomper->attackAudio.get())
        audio->PlayRandomClip();
}

void ChomperSMBAttack::OnSLStateExit(Animator&, const StateInfo&, int) {
    ChomperBehavior* chomper = m_LinkedComponent.get();
    if (!chomper)
        return;
    // Cuts the sound when the bite is interrupted before its clip has played out.
    if (RandomAudioPlayer* audio = chomper->attackAudio.get())
        if (auto* source = audio->GetComponent<Engine::AudioSource>())
            source->Stop();
    if (EnemyController* c = chomper->controller())
        c->SetFollowNavmeshAgent(true);
}

void ChomperSMBReturn::OnSLStateEnter(Animator&, const StateInfo&, int) {
    if (ChomperBehavior* chomper = m_LinkedComponent.get())
        chomper->WalkBackToBase();
}

void ChomperSMBReturn::OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) {
    ChomperBehavior* chomper = m_LinkedComponent.get();
    if (!chomper)
        return;
    // WalkBackToBase cleared the target, so seeing her here counts as a first sighting and sets
    // the Spotted trigger again.
    chomper->FindTarget();
    if (chomper->target())
        chomper->StartPursuit();
    else
        chomper->WalkBackToBase();
}

void ChomperSMBHit::OnSLStateEnter(Animator& animator, const StateInfo&, int) {
    // An Attack trigger still waiting from the pursuit would otherwise start a bite straight after
    // the hit.
    animator.ResetTrigger("Attack");
}

void ChomperSMBHit::OnSLStateExit(Animator&, const StateInfo&, int) {
    // Ends the knock-back begun by EnemyReactions::Damaged; until then root motion and agent
    // movement stay suspended.
    if (ChomperBehavior* chomper = m_LinkedComponent.get())
        if (EnemyController* c = chomper->controller())
            c->ClearForce();
}

void ChomperSMBFall::OnSLStateEnter(Animator&, const StateInfo&, int) {
    // A zero force with gravity starts the fall from rest, and ForceMovement adds speed at each
    // step.
    if (ChomperBehavior* chomper = m_LinkedComponent.get())
        if (EnemyController* c = chomper->controller())
            c->AddForce(Vector3::zero(), true);
}

void ChomperSMBFall::OnSLStateExit(Animator&, const StateInfo&, int) {
    if (ChomperBehavior* chomper = m_LinkedComponent.get())
        if (EnemyController* c = chomper->controller())
            c->ClearForce();
}

} // namespace Adventure
