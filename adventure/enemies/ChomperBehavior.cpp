/*
 * Keeps the chomper's target and its registration with that target's distributor, and offers the
 * actions its animator states call. Sight comes in through FindTarget, which hands a change of
 * target to Adopt; pursuit then shows in the animator's InPursuit flag and in the follower's
 * request for a slot. FixedUpdate tells the animator about ground and post, while animation events
 * drive the bite and the steps. A follower record belongs to one target's distributor, so Adopt
 * and WalkBackToBase give it up before they change the target.
 */
#include "adventure/enemies/ChomperBehavior.h"

#include "adventure/SceneLinkedSMB.h"
#include "adventure/enemies/EnemyReactions.h"
#include "adventure/player/PlayerController.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace Adventure {

using Engine::Vector3;

namespace {
// These strings must match the parameter and state names in the chomper's animator.
constexpr int k_HashInPursuit = Engine::StringToHash("InPursuit");
constexpr int k_HashAttack = Engine::StringToHash("Attack");
constexpr int k_HashSpotted = Engine::StringToHash("Spotted");
constexpr int k_HashGrounded = Engine::StringToHash("Grounded");
constexpr int k_HashNearBase = Engine::StringToHash("NearBase");
constexpr int k_HashIdleState = Engine::StringToHash("ChomperIdle");
} // namespace

void ChomperBehavior::OnEnable() {
    m_Controller = sceneObject().GetComponentInChildren<EnemyController>();
    // Taken on every enable, so the post becomes wherever the chomper stands when it is enabled
    // again.
    originalPosition = transform().position();
    if (MeleeWeapon* weapon = meleeWeapon.get())
        weapon->SetOwner(sceneObject());
    if (EnemyController* c = m_Controller.get())
        if (Engine::Animator* animator = c->animator()) {
            // A random start point in the idle clip keeps chompers enabled together from moving in
            // step.
            animator->Play(k_HashIdleState, 0, Engine::Random::value());
            SceneLinkedSMB<ChomperBehavior>::Initialise(*animator, *this);
            const Engine::Ref<ChomperBehavior> self(this);
            // Without this, a second enable would leave two handlers for each event, and one bite
            // would begin twice.
            animator->RemoveEventHandlers(*this);
            animator->AddEventHandler(*this, "AttackBegin", [self](const Engine::AnimationEvent&) {
                if (ChomperBehavior* c = self.get())
                    c->AttackBegin();
            });
            animator->AddEventHandler(*this, "AttackEnd", [self](const Engine::AnimationEvent&) {
                if (ChomperBehavior* c = self.get())
                    c->AttackEnd();
            });
            animator->AddEventHandler(*this, "PlayStep", [self](const Engine::AnimationEvent& e) {
                if (ChomperBehavior* c = self.get())
                    c->PlayStep(e.intParameter);
            });
        }
}

void ChomperBehavior::OnDisable() {
    // A disabled chomper must not stay registered as a follower.
    Unregister();
}

void ChomperBehavior::FixedUpdate() {
    EnemyController* c = m_Controller.get();
    Engine::Animator* animator = c ? c->animator() : nullptr;
    if (!animator)
        return;
    animator->SetBool(k_HashGrounded, c->grounded());
    Vector3 toBase = originalPosition - transform().position();
    toBase.y = 0;
    // The limit is a squared length: 0.01 means within 0.1 units of the post, measured flat so
    // that a height difference does not count.
    animator->SetBool(k_HashNearBase, toBase.sqrMagnitude() < 0.01f);
}

// Can be called with no registration. The record is dropped even when its distributor no longer
// exists.
void ChomperBehavior::Unregister() {
    if (m_FollowerInstance)
        if (TargetDistributor* d = m_FollowerInstance->distributor.get())
            d->UnregisterFollower(m_FollowerInstance);
    m_FollowerInstance.reset();
}

// Null means losing the target. A target without a distributor is still stored, but leaves the
// follower empty, which the pursuit state takes as a reason to stop.
void ChomperBehavior::Adopt(PlayerController* target) {
    Unregister();
    m_Target = target;
    if (!target)
        return;
    if (auto* distributor = target->sceneObject().GetComponentInChildren<TargetDistributor>())
        m_FollowerInstance = distributor->RegisterNewFollower();
}

void ChomperBehavior::FindTarget() {
    PlayerController* seen = playerScanner.Detect(transform(), !m_Target);
    PlayerController* current = m_Target.get();
    if (!current) {
        if (seen) {
            // Fires only when there was no target before; switching from one target to another
            // sets no trigger.
            if (EnemyController* c = m_Controller.get(); c && c->animator())
                c->animator()->SetTrigger(k_HashSpotted);
            Adopt(seen);
        }
        return;
    }
    if (!seen) {
        m_TimerSinceLostTarget += Engine::Time::deltaTime();
        // Both conditions must hold. With the default of 2 seconds, a target unseen for 3 seconds
        // but still inside detectionRadius is kept; once farther away, it is dropped.
        if (m_TimerSinceLostTarget >= timeToStopPursuit &&
            Vector3::Distance(current->transform().position(), transform().position()) >
                playerScanner.detectionRadius)
            Adopt(nullptr);
        return;
    }
    if (seen != current)
        Adopt(seen);
    // Reached only while someone is seen, so the timer measures one unbroken loss of sight: after
    // 1.5 seconds unseen, a single glimpse starts the count again from 0.
    m_TimerSinceLostTarget = 0;
}

// The flag is set even without a follower; the pursuit state then clears it on its next update.
void ChomperBehavior::StartPursuit() {
    if (m_FollowerInstance)
        m_FollowerInstance->requireSlot = true;
    RequestTargetPosition();
    if (EnemyController* c = m_Controller.get(); c && c->animator())
        c->animator()->SetBool(k_HashInPursuit, true);
}

// Gives up the wish for a slot, but keeps the target and the registration, so a later StartPursuit
// can resume.
void ChomperBehavior::StopPursuit() {
    if (m_FollowerInstance)
        m_FollowerInstance->requireSlot = false;
    if (EnemyController* c = m_Controller.get(); c && c->animator())
        c->animator()->SetBool(k_HashInPursuit, false);
}

void ChomperBehavior::RequestTargetPosition() {
    PlayerController* target = m_Target.get();
    if (!target || !m_FollowerInstance)
        return;
    Vector3 fromTarget = transform().position() - target->transform().position();
    fromTarget.y = 0;
    // The point lies on the chomper's own side of the target at 90% of the reach: 2.7 units out
    // for an attackDistance of 3.
    m_FollowerInstance->requiredPoint =
        target->transform().position() + fromTarget.normalized() * attackDistance * 0.9f;
}

void ChomperBehavior::WalkBackToBase() {
    // With the follower gone first, StopPursuit below has only the animator flag left to clear.
    Unregister();
    m_Target.Reset();
    StopPursuit();
    if (EnemyController* c = m_Controller.get()) {
        c->SetTarget(originalPosition);
        c->SetFollowNavmeshAgent(true);
    }
}

void ChomperBehavior::TriggerAttack() {
    if (EnemyController* c = m_Controller.get(); c && c->animator())
        c->animator()->SetTrigger(k_HashAttack);
}

// Called by a clip event, so the animation sets when the bite starts and ends.
void ChomperBehavior::AttackBegin() {
    if (MeleeWeapon* weapon = meleeWeapon.get())
        weapon->BeginAttack(false);
}

void ChomperBehavior::AttackEnd() {
    if (MeleeWeapon* weapon = meleeWeapon.get())
        weapon->EndAttack();
}

void ChomperBehavior::PlayStep(int frontFoot) {
    // Only 1 selects the front foot; other values, 0 included, play the back step.
    if (RandomAudioPlayer* step = (frontFoot == 1 ? frontStepAudio : backStepAudio).get())
        step->PlayRandomClip();
}

void ChomperBehavior::Grunt() {
    if (RandomAudioPlayer* grunt = gruntAudio.get())
        grunt->PlayRandomClip();
}

void ChomperBehavior::Spotted() {
    if (RandomAudioPlayer* spotted = spottedAudio.get())
        spotted->PlayRandomClip();
}

// Without a controller even the sounds are skipped. Weapon and audio may be null here, as the
// reactions test them.
void ChomperBehavior::OnReceiveMessage(Message::MessageType type, Damageable&, DamageMessage msg) {
    EnemyController* c = m_Controller.get();
    if (!c)
        return;
    if (type == Message::MessageType::DAMAGED)
        EnemyReactions::Damaged(*c, msg, meleeWeapon.get(), hitAudio.get());
    else if (type == Message::MessageType::DEAD)
        EnemyReactions::Killed(*c, msg, meleeWeapon.get(), deathAudio.get());
}

} // namespace Adventure
