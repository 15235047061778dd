/*
 * Carries out the grenadier's turns, punches, throws and shield at the animator's call. OnEnable
 * binds clip events to member functions, which open and close the punch, launch the grenade or
 * switch the shield. Some calls depend on earlier ones: OrientTowardTarget uses the target
 * FindTarget stored, and Shoot uses the point kept by RememberTargetPosition. The shield also runs
 * on a timer in Update, so it comes down without an event too.
 */
#include "adventure/enemies/GrenadierBehaviour.h"

#include "adventure/SceneLinkedSMB.h"
#include "adventure/player/PlayerController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

#include <cmath>
#include <utility>

namespace Adventure {

using Engine::Vector3;

namespace {
constexpr int k_HashInPursuit = Engine::StringToHash("InPursuit");
constexpr int k_HashAngle = Engine::StringToHash("Angle");
constexpr int k_HashTurnTrigger = Engine::StringToHash("TurnTrigger");
constexpr int k_HashHit = Engine::StringToHash("Hit");
constexpr int k_HashDeath = Engine::StringToHash("Death");
constexpr int k_HashIdleState = Engine::StringToHash("GrenadierIdle");
constexpr float k_TurnAngle = 20; // degrees off target before it turns instead of snapping
const Engine::Color k_HitCore{1, 0, 0, 1};
} // namespace

void GrenadierBehaviour::OnEnable() {
    m_EnemyController = sceneObject().GetComponentInChildren<EnemyController>();
    m_NavMeshAgent = GetComponent<Engine::NavMeshAgent>();
    Engine::Animator* animator = controller() ? controller()->animator() : nullptr;
    if (animator) {
        SceneLinkedSMB<GrenadierBehaviour>::Initialise(*animator, *this);
        const Engine::Ref<GrenadierBehaviour> self(this);
        // Clears the handlers of an earlier enable, so no event runs its operation twice.
        animator->RemoveEventHandlers(*this);
        using Operation = void (GrenadierBehaviour::*)();
        // A further clip event needs a row here with its exact name and a method that takes no
        // arguments and returns nothing.
        const std::pair<const char*, Operation> events[] = {
            {"StartAttack", &GrenadierBehaviour::StartAttack},
            {"EndAttack", &GrenadierBehaviour::EndAttack},
            {"Shoot", &GrenadierBehaviour::Shoot},
            {"PlayStep", &GrenadierBehaviour::PlayStep},
            {"ActivateShield", &GrenadierBehaviour::ActivateShield},
            {"DeactivateShield", &GrenadierBehaviour::DeactivateShield},
            {"ReturnVulnerable", &GrenadierBehaviour::ReturnVulnerable}};
        // The lambda copies the member pointer into op, because C++17 does not let it capture a
        // structured binding by name and the table is gone once OnEnable returns.
        for (const auto& [name, operation] : events)
            animator->AddEventHandler(*this, name,
                                      [self, op = operation](const Engine::AnimationEvent&) {
                                          if (GrenadierBehaviour* g = self.get())
                                              (g->*op)();
                                      });
    }
    if (MeleeWeapon* fist = fistWeapon.get()) {
        fist->SetOwner(sceneObject());
        // Makes sure no punch is under way at the start, for example after being disabled in the
        // middle of one.
        fist->EndAttack();
    }
    if (Engine::MeshRenderer* core = coreRenderer.get()) {
        m_CoreMaterial = core->material();
        // Kept so that ReturnVulnerable can undo the red that Hit puts on the core.
        m_OriginalCoreMaterial = m_CoreMaterial->color();
    }
    if (animator)
        animator->Play(k_HashIdleState, 0, Engine::Random::value());
    if (Engine::SceneObject* s = shield.get())
        s->SetActive(false);
    m_Damageable = sceneObject().GetComponentInChildren<Damageable>();
}

void GrenadierBehaviour::Update() {
    // At zero or below the timer is at rest. With 0.01 seconds left, a step of 0.02 takes it to
    // -0.01 and lowers the shield once; the next update stops here.
    if (m_ShieldActivationTime <= 0)
        return;
    m_ShieldActivationTime -= Engine::Time::deltaTime();
    if (m_ShieldActivationTime <= 0)
        DeactivateShield();
}

void GrenadierBehaviour::SetTrigger(int hash) {
    if (EnemyController* c = controller(); c && c->animator())
        c->animator()->SetTrigger(hash);
}

void GrenadierBehaviour::ActivateShield() {
    if (Engine::SceneObject* s = shield.get())
        s->SetActive(true);
    // A repeated call while the shield is up starts the full time again.
    m_ShieldActivationTime = k_ShieldSeconds;
    if (Damageable* d = m_Damageable.get())
        d->SetColliderState(false);
}

// Reached from the clip event and from the timer; a second call sets the same states again.
void GrenadierBehaviour::DeactivateShield() {
    if (Engine::SceneObject* s = shield.get())
        s->SetActive(false);
    if (Damageable* d = m_Damageable.get())
        d->SetColliderState(true);
}

// Applies no force, unlike the chomper's reaction, so a hit does not push the grenadier. The core
// stays red until ReturnVulnerable is called.
void GrenadierBehaviour::Hit() {
    if (RandomAudioPlayer* audio = damageAudioPlayer.get())
        audio->PlayRandomClip();
    if (MeleeWeapon* fist = fistWeapon.get())
        fist->EndAttack(); // an interrupted punch stops sweeping
    SetTrigger(k_HashHit);
    if (m_CoreMaterial)
        m_CoreMaterial->SetColor(k_HitCore);
}

void GrenadierBehaviour::ReturnVulnerable() {
    if (m_CoreMaterial)
        m_CoreMaterial->SetColor(m_OriginalCoreMaterial);
}

void GrenadierBehaviour::Die() {
    if (RandomAudioPlayer* audio = deathAudioPlayer.get())
        audio->PlayRandomClip();
    // The death may cut the punch off before its own EndAttack event arrives.
    if (MeleeWeapon* fist = fistWeapon.get())
        fist->EndAttack();
    SetTrigger(k_HashDeath);
}

void GrenadierBehaviour::FindTarget() {
    // Each scan replaces the target outright. There is no grace time as with the chomper: when the
    // scan finds nobody, the target is lost at once.
    m_Target = playerScanner.Detect(transform(), true);
}

void GrenadierBehaviour::StartPursuit() {
    if (EnemyController* c = controller(); c && c->animator())
        c->animator()->SetBool(k_HashInPursuit, true);
}

void GrenadierBehaviour::StopPursuit() {
    if (EnemyController* c = controller(); c && c->animator())
        c->animator()->SetBool(k_HashInPursuit, false);
}

// Turns at most once per call and reports whether the grenadier now faces the target. Having no
// target gives the same answer as a turn under way, so a caller that must tell them apart has to
// check the target itself.
GrenadierBehaviour::OrientationState GrenadierBehaviour::OrientTowardTarget() {
    PlayerController* target = m_Target.get();
    if (!target)
        return OrientationState::IN_TRANSITION;
    Vector3 v = target->transform().position() - transform().position();
    v.y = 0;
    const float angle = Vector3::SignedAngle(transform().forward(), v, Vector3::up());
    // At 45 degrees the turn is left to the animation; at 12 the grenadier snaps round in this
    // call. Exactly 20 still counts as a turn.
    if (std::fabs(angle) >= k_TurnAngle) {
        if (EnemyController* c = controller(); c && c->animator()) {
            // Maps -180 to 180 degrees onto -1 to 1, with the sign giving the side: -90 becomes
            // -0.5.
            c->animator()->SetFloat(k_HashAngle, angle / 180);
            c->animator()->SetTrigger(k_HashTurnTrigger);
        }
        return OrientationState::IN_TRANSITION;
    }
    // A target straight above or below leaves no flat direction to look along, so the facing
    // stays.
    if (v.sqrMagnitude() > 1e-8f)
        transform().SetRotation(Engine::Quaternion::LookRotation(v.normalized()));
    // More than 0.3 units higher counts as above; a target lower down counts as in front.
    return target->transform().position().y - transform().position().y > 0.3f
               ? OrientationState::ORIENTED_ABOVE
               : OrientationState::ORIENTED_FACE;
}

// Fixes the aim at this moment, so the grenade goes by where the target was and not where it is at
// the throw. Without a target the previous point remains.
void GrenadierBehaviour::RememberTargetPosition() {
    if (PlayerController* target = m_Target.get())
        m_GrenadeTarget = target->transform().position();
}

// The attack stays open until the EndAttack event, a hit or death closes it.
void GrenadierBehaviour::StartAttack() {
    if (MeleeWeapon* fist = fistWeapon.get())
        fist->BeginAttack(true);
}

void GrenadierBehaviour::EndAttack() {
    if (MeleeWeapon* fist = fistWeapon.get())
        fist->EndAttack();
}

void GrenadierBehaviour::Shoot() {
    if (RandomAudioPlayer* audio = throwAudioPlayer.get())
        audio->PlayRandomClip();
    // Aims 70% of the way to the remembered point, height included: a point 10 units ahead and 2
    // up gives 7 ahead and 1.4 up.
    if (RangeWeapon* launcher = grenadeLauncher.get())
        launcher->Attack(transform().position() +
                         (m_GrenadeTarget - transform().position()) * 0.7f);
}

void GrenadierBehaviour::PlayStep() {
    if (RandomAudioPlayer* audio = footstepAudioPlayer.get())
        audio->PlayRandomClip();
}

} // namespace Adventure
