/*
 * Turns a damage message into an enemy's response. Damaged and Killed share one course: end the
 * weapon's attack, find the flat direction away from the source, face the source, push the enemy
 * through AddForce and set the animator's triggers. They keep no state and do not end the push,
 * which is left to a later ClearForce.
 */
#include "adventure/enemies/EnemyReactions.h"

#include "adventure/camera/ThirdPersonCamera.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Adventure::EnemyReactions {

using Engine::Vector3;

namespace {
constexpr int k_HashHit = Engine::StringToHash("Hit");
constexpr int k_HashThrown = Engine::StringToHash("Thrown");
constexpr int k_HashVerticalDot = Engine::StringToHash("VerticalHitDot");
constexpr int k_HashHorizontalDot = Engine::StringToHash("HorizontalHitDot");

// At once, not by the agent's turn rate: the blow turns it.
void FaceAttacker(EnemyController& controller, Vector3 away) {
    if (away.sqrMagnitude() > 0) // zero keeps the facing
        controller.transform().SetRotation(Engine::Quaternion::LookRotation(-away));
}
} // namespace

Vector3 AwayFromSource(const Engine::Transform& enemy, const DamageMessage& msg) {
    Vector3 d = enemy.position() - msg.damageSource;
    d.y = 0;
    // So short a distance gives no usable direction; zero makes FaceAttacker keep the facing and
    // removes the sideways push.
    return d.magnitude() > 1e-5f ? d.normalized() : Vector3::zero();
}

void Damaged(EnemyController& controller, const DamageMessage& msg, MeleeWeapon* weapon,
             RandomAudioPlayer* hitAudio) {
    // The weapon is recognised by its object's name, so renaming "Staff" would end the camera
    // shake.
    if (const Engine::Component* damager = msg.damager.get();
        damager && damager->sceneObject().name == "Staff")
        CameraShake::ShakeAll(0.06f, 0.1f);
    if (weapon)
        weapon->EndAttack();
    const Vector3 away = AwayFromSource(controller.transform(), msg);
    // Must come before right() is read below, so that the horizontal value is measured against the
    // new facing.
    FaceAttacker(controller, away);
    // Without gravity the enemy slides level at 5.5 units per second until the force is cleared.
    controller.AddForce(away * 5.5f, false);
    if (Engine::Animator* animator = controller.animator()) {
        animator->SetFloat(k_HashVerticalDot, Vector3::Dot(Vector3::up(), msg.direction));
        animator->SetFloat(k_HashHorizontalDot,
                           Vector3::Dot(controller.transform().right(), msg.direction));
        animator->SetTrigger(k_HashHit);
    }
    if (hitAudio)
        hitAudio->PlayRandomClip();
}

void Killed(EnemyController& controller, const DamageMessage& msg, MeleeWeapon* weapon,
            RandomAudioPlayer* deathAudio) {
    if (weapon)
        weapon->EndAttack();
    const Vector3 away = AwayFromSource(controller.transform(), msg);
    FaceAttacker(controller, away);
    // Gravity points down, so subtracting it throws the body up. The upward speed equals 0.6
    // seconds of gravity, which brings the body back to its starting height after about 1.2
    // seconds.
    controller.AddForce(away * 7 - Engine::Physics::gravity() * 0.6f, true);
    if (Engine::Animator* animator = controller.animator()) {
        animator->SetTrigger(k_HashHit);
        animator->SetTrigger(k_HashThrown);
    }
    if (deathAudio) {
        // Detached so it outlives the body; its object goes when the sound is over.
        deathAudio->transform().SetParent(nullptr, true);
        const Engine::AudioClipPtr clip = deathAudio->PlayRandomClip();
        // A 2 second clip keeps the object for 2.5 seconds; with no clip there is no delay.
        Engine::Destroy(deathAudio->sceneObject(), clip ? clip->length() + 0.5f : 0.0f);
    }
}

} // namespace Adventure::EnemyReactions
