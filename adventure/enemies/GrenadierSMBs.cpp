/*
 * Turns the heroine's distance and bearing into animator parameters; the animator's transitions
 * then pick which behaviour runs next. Idle and pursuit look for her afresh on each update and
 * choose by range between punching, throwing and walking. The throw and turn states carry a choice
 * out: one scales the loaded grenade, the other feeds the remaining angle to the animator. They
 * reach the grenadier through m_LinkedComponent and leave it alone when that is null.
 */
#include "adventure/enemies/GrenadierSMBs.h"

#include "adventure/player/PlayerController.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Adventure {

using Engine::Vector3;
using Orientation = GrenadierBehaviour::OrientationState;

namespace {
constexpr int k_HashInPursuit = Engine::StringToHash("InPursuit");
constexpr int k_HashMeleeAttack = Engine::StringToHash("MeleeAttack");
constexpr int k_HashRangeAttack = Engine::StringToHash("RangeAttack");
constexpr int k_HashTurnTrigger = Engine::StringToHash("TurnTrigger");
constexpr int k_HashRotate = Engine::StringToHash("Rotate");
constexpr int k_HashAngle = Engine::StringToHash("Angle");

// Squared, to spare a square root, so callers compare it with squared ranges: 4 becomes 16 and 10
// becomes 100. Height counts too, since y is not dropped.
float SquaredDistance(const GrenadierBehaviour& g, const PlayerController& target) {
    return (target.transform().position() - g.transform().position()).sqrMagnitude();
}
} // namespace

void GrenadierSMBIdle::OnSLStateEnter(Animator& animator, const StateInfo&, int) {
    // Clears what earlier states left set; a leftover attack trigger would otherwise start an
    // attack before idle has looked for the heroine.
    animator.SetBool(k_HashInPursuit, false);
    animator.ResetTrigger(k_HashMeleeAttack);
    animator.ResetTrigger(k_HashRangeAttack);
}

void GrenadierSMBIdle::OnSLStateNoTransitionUpdate(Animator& animator, const StateInfo&, int) {
    GrenadierBehaviour* g = m_LinkedComponent.get();
    if (!g)
        return;
    g->FindTarget();
    PlayerController* target = g->target();
    if (!target)
        return;
    const float d2 = SquaredDistance(*g, *target);
    // Punching needs her in front. In any other orientation the grenadier spins, but not behind a
    // raised shield, when it does nothing this update.
    if (d2 < g->meleeRange * g->meleeRange) {
        if (g->OrientTowardTarget() == Orientation::ORIENTED_FACE) {
            animator.SetTrigger(k_HashMeleeAttack);
        } else if (!g->shieldUp()) {
            // A turn still pending is dropped first, so that it cannot compete with the spin.
            animator.ResetTrigger(k_HashTurnTrigger);
            animator.SetTrigger(k_HashRotate);
        }
        return;
    }
    // Out of punching reach the grenadier finishes turning before it decides anything.
    const bool turning = g->OrientTowardTarget() == Orientation::IN_TRANSITION;
    if (turning)
        return;
    // With the default ranges, 5 away gives 25, which is under 100, so it throws; 12 away gives
    // 144, so it walks. Exactly 10 away also walks, as the test is strict.
    if (d2 < g->rangeRange * g->rangeRange)
        animator.SetTrigger(k_HashRangeAttack);
    else
        g->StartPursuit();
}

void GrenadierSMBPursuit::OnSLStateEnter(Animator&, const StateInfo&, int) {
    if (GrenadierBehaviour* g = m_LinkedComponent.get(); g && g->target())
        g->OrientTowardTarget();
}

void GrenadierSMBPursuit::OnSLStateNoTransitionUpdate(Animator& animator, const StateInfo&, int) {
    GrenadierBehaviour* g = m_LinkedComponent.get();
    EnemyController* c = g ? g->controller() : nullptr;
    if (!c)
        return;
    g->FindTarget();
    const Engine::NavMeshAgent* agent = c->navmeshAgent();
    // hasPath comes first so that an agent with no path yet is not taken for one whose path falls
    // short. A path that is not complete ends the pursuit before a new destination is set.
    if (agent && agent->enabled() && agent->hasPath() &&
        agent->pathStatus() != Engine::NavMeshPathStatus::PathComplete) {
        g->StopPursuit();
        return;
    }
    PlayerController* target = g->target();
    if (!target) {
        animator.SetBool(k_HashInPursuit, false);
        return;
    }
    // She moves, so the destination is renewed on every update.
    c->SetTarget(target->transform().position());
    const float d2 = SquaredDistance(*g, *target);
    // The shorter range is tested first because it lies inside the longer one. Both tests include
    // the limit itself, and unlike idle the attack does not wait for the turn to finish.
    if (d2 <= g->meleeRange * g->meleeRange) {
        g->OrientTowardTarget();
        animator.SetTrigger(k_HashMeleeAttack);
        animator.SetBool(k_HashInPursuit, false);
    } else if (d2 <= g->rangeRange * g->rangeRange) {
        g->OrientTowardTarget();
        animator.SetTrigger(k_HashRangeAttack);
        animator.SetBool(k_HashInPursuit, false);
    }
}

void GrenadierSMBRangeAttack::OnSLStateEnter(Animator&, const StateInfo&, int) {
    GrenadierBehaviour* g = m_LinkedComponent.get();
    if (!g)
        return;
    g->RememberTargetPosition();
    // The timer outlives the state, so it restarts here; otherwise a second grenade would begin at
    // the size the first one reached.
    m_GrowthTimer = 0;
    RangeWeapon* launcher = g->grenadeLauncher.get();
    if (!launcher)
        return;
    launcher->LoadProjectile();
    if (Projectile* grenade = launcher->loadedProjectile()) // none when the pool is spent
        grenade->transform().SetRotation(
            Engine::Quaternion::LookRotation(g->transform().forward(), Vector3::up()));
}

void GrenadierSMBRangeAttack::OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) {
    GrenadierBehaviour* g = m_LinkedComponent.get();
    RangeWeapon* launcher = g ? g->grenadeLauncher.get() : nullptr;
    Projectile* grenade = launcher ? launcher->loadedProjectile() : nullptr;
    if (!grenade)
        return;
    // Also keeps the division below from dividing by zero.
    if (growthTime <= 0) {
        grenade->transform().SetLocalScale(Vector3::one()); // no growth: full size at once
        return;
    }
    // The clamp holds the grenade at full size once grown. With growthTime 2, half a second gives
    // scale 0.25, and from 2 s on it stays 1.
    m_GrowthTimer =
        Engine::Mathf::Clamp(m_GrowthTimer + Engine::Time::deltaTime(), 0.0f, growthTime);
    grenade->transform().SetLocalScale(Vector3::one() * (m_GrowthTimer / growthTime));
}

void GrenadierSMBTurning::OnSLStateEnter(Animator&, const StateInfo&, int) {
    GrenadierBehaviour* g = m_LinkedComponent.get();
    if (!g)
        return;
    if (EnemyController* c = g->controller())
        c->applyAnimationRotation = true;
    // Taken once, at the start of the turn: measured against the live forward, the angle would
    // shrink as the body turns.
    originalForward = g->transform().forward();
}

void GrenadierSMBTurning::OnSLStateNoTransitionUpdate(Animator& animator, const StateInfo&, int) {
    GrenadierBehaviour* g = m_LinkedComponent.get();
    PlayerController* target = g ? g->target() : nullptr;
    if (!target)
        return;
    Vector3 toTarget = target->transform().position() - g->transform().position();
    // Flattened so that a height difference does not alter the angle.
    toTarget.y = 0;
    // Scales -180..180 degrees to -1..1: a quarter turn gives 0.5 or -0.5, depending on the side.
    animator.SetFloat(k_HashAngle,
                      Vector3::SignedAngle(originalForward, toTarget, Vector3::up()) / 180);
}

void GrenadierSMBTurning::OnSLStateExit(Animator&, const StateInfo&, int) {
    if (GrenadierBehaviour* g = m_LinkedComponent.get())
        if (EnemyController* c = g->controller())
            c->applyAnimationRotation = true; // stays on after the first turn, as authored
}

void GrenadierSMBPunch::OnSLStateEnter(Animator&, const StateInfo&, int) {
    if (GrenadierBehaviour* g = m_LinkedComponent.get())
        if (RandomAudioPlayer* audio = g->punchAudioPlayer.get())
            audio->PlayRandomClip();
}

} // namespace Adventure
