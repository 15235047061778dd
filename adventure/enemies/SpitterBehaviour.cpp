/*
 * Gives the spitter's state behaviours their actions: sensing the heroine, deciding on flight,
 * aiming and playing sounds. m_Target is the shared state, so FindTarget has to run before
 * CheckNeedFleeing and RememberTargetPosition. The shot takes two steps: a state stores the aim
 * point, and later the "Shoot" animation event fires at it. Damage messages arrive separately and
 * go to the common enemy reactions.
 */
#include "adventure/enemies/SpitterBehaviour.h"

#include "adventure/SceneLinkedSMB.h"
#include "adventure/enemies/EnemyReactions.h"
#include "adventure/player/PlayerController.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"

namespace Adventure {

using Engine::Vector3;

namespace {
constexpr int k_HashAttack = Engine::StringToHash("Attack");
constexpr int k_HashHaveTarget = Engine::StringToHash("HaveTarget");
constexpr int k_HashFleeing = Engine::StringToHash("Fleeing");
constexpr int k_HashIdleState = Engine::StringToHash("Idle");
} // namespace

void SpitterBehaviour::OnEnable() {
    m_Controller = sceneObject().GetComponentInChildren<EnemyController>();
    if (EnemyController* c = m_Controller.get())
        if (Engine::Animator* animator = c->animator()) {
            // A random starting point in the clip keeps several spitters from idling in step.
            animator->Play(k_HashIdleState, 0, Engine::Random::value());
            SceneLinkedSMB<SpitterBehaviour>::Initialise(*animator, *this);
            const Engine::Ref<SpitterBehaviour> self(this);
            // OnEnable can run again; without this the handlers would pile up and one event would
            // fire several shots.
            animator->RemoveEventHandlers(*this);
            animator->AddEventHandler(*this, "Shoot", [self](const Engine::AnimationEvent&) {
                if (SpitterBehaviour* s = self.get())
                    s->Shoot();
            });
            animator->AddEventHandler(*this, "PlayStep", [self](const Engine::AnimationEvent& e) {
                if (SpitterBehaviour* s = self.get())
                    s->PlayStep(e.intParameter);
            });
        }
}

void SpitterBehaviour::FindTarget() {
    // The flag is true only while no target is held, so Detect can tell a first sighting from
    // keeping her in view.
    m_Target = playerScanner.Detect(transform(), !m_Target);
    if (EnemyController* c = m_Controller.get(); c && c->animator())
        c->animator()->SetBool(k_HashHaveTarget, m_Target.get() != nullptr);
}

// Flight starts and ends at different distances, so the spitter does not flicker between the two
// at the border. With fleeingDistance 3 it starts within 3 and ends beyond 6: at 5 away a calm
// spitter stays calm and a fleeing one keeps running.
void SpitterBehaviour::CheckNeedFleeing() {
    EnemyController* c = m_Controller.get();
    Engine::Animator* animator = c ? c->animator() : nullptr;
    PlayerController* target = m_Target.get();
    if (!target) {
        m_Fleeing = false;
        if (animator)
            animator->SetBool(k_HashFleeing, false);
        return;
    }
    const Vector3 fromTarget = transform().position() - target->transform().position();
    // Squares are compared, 25 against 9 for a distance of 5.
    if (!m_Fleeing && fromTarget.sqrMagnitude() > fleeingDistance * fleeingDistance)
        return;
    // Straight away from her, twice fleeingDistance from where the spitter stands now; it is
    // worked out afresh on each call, so the point keeps moving ahead of it.
    const Vector3 fleePoint =
        transform().position() + fromTarget.normalized() * 2 * fleeingDistance;
    // Needed only as flight begins, since the shooting state may have switched the agent off.
    if (!m_Fleeing && c)
        c->SetFollowNavmeshAgent(true);
    // Flight depends on the controller accepting the destination.
    m_Fleeing = c && c->SetTarget(fleePoint);
    if (!m_Fleeing)
        return;
    if (animator)
        animator->SetBool(k_HashFleeing, true);
    // The factor 4 is 2 squared: with 3 the limit is 36, a distance of 6.
    if (fromTarget.sqrMagnitude() > 4 * fleeingDistance * fleeingDistance) {
        m_Fleeing = false;
        if (animator)
            animator->SetBool(k_HashFleeing, false);
    }
}

void SpitterBehaviour::TriggerAttack() {
    if (EnemyController* c = m_Controller.get(); c && c->animator())
        c->animator()->SetTrigger(k_HashAttack);
}

// With no target the earlier position is kept.
void SpitterBehaviour::RememberTargetPosition() {
    if (PlayerController* target = m_Target.get())
        m_RememberedTargetPosition = target->transform().position();
}

// Aims at the remembered point and not at where she is now, so she can step aside after the aim is
// taken.
void SpitterBehaviour::Shoot() {
    if (RangeWeapon* weapon = rangeWeapon.get())
        weapon->Attack(m_RememberedTargetPosition);
}

void SpitterBehaviour::PlayStep(int frontFoot) {
    // 1 means the front foot; any other value plays the back step.
    if (RandomAudioPlayer* step = (frontFoot == 1 ? frontStepAudio : backStepAudio).get())
        step->PlayRandomClip();
}

void SpitterBehaviour::Grunt() {
    if (RandomAudioPlayer* grunt = gruntAudio.get())
        grunt->PlayRandomClip();
}

void SpitterBehaviour::Spotted() {
    if (RandomAudioPlayer* spotted = spottedAudio.get())
        spotted->PlayRandomClip();
}

// Only damage and death are handled, each with its own sound; other message types pass without
// effect.
void SpitterBehaviour::OnReceiveMessage(Message::MessageType type, Damageable&, DamageMessage msg) {
    EnemyController* c = m_Controller.get();
    if (!c)
        return;
    if (type == Message::MessageType::DAMAGED)
        EnemyReactions::Damaged(*c, msg, nullptr, hitAudio.get());
    else if (type == Message::MessageType::DEAD)
        EnemyReactions::Killed(*c, msg, nullptr, deathAudio.get());
}

} // namespace Adventure
