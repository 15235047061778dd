/*
 * Makes coloured primitives and runs the small components that animate the scenes' props. Some
 * poll each frame, such as the heart, the swinging staff, the thrower and the walker; the hit
 * flash and the revival wait for events of a Damageable. References to other objects are looked up
 * at each use and checked, since their targets may be gone.
 */
#include "content/adventure/Props.h"

#include "engine/animation/AnimatorHash.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Content::AdventureKit {

using Engine::SceneObject;
using Engine::Vector3;

// Each shape gets a material of its own, so tinting one leaves the others alone. The name goes to
// both the object and the material, so changing it also changes what the footsteps go by.
SceneObject& Shape(SceneObject& parent, const std::string& name,
                   std::shared_ptr<const Engine::Mesh> mesh, Vector3 position, Vector3 scale,
                   Engine::Color color) {
    SceneObject& o = parent.CreateChild(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    o.AddComponent<Engine::MeshRenderer>(std::move(mesh),
                                         std::make_shared<Engine::Material>(name, color));
    return o;
}

void HeartIcon::Update() {
    Engine::UI::Image* shown = image.get();
    Engine::Animator* animator = GetComponent<Engine::Animator>();
    if (!shown || !animator)
        return;
    shown->color = animator->GetCurrentAnimatorStateInfo(0).IsName("Active") ? full : empty;
}

void HitFlash::Start() {
    std::vector<Engine::MeshRenderer*> renderers;
    sceneObject().GetComponentsInChildren(renderers);
    // Taken once: renderers added later are not tinted, and these stored colours are the ones put
    // back.
    for (Engine::MeshRenderer* r : renderers)
        m_Renderers.push_back({Engine::Ref<Engine::MeshRenderer>(r), r->material()->color()});
    if (Adventure::Damageable* d = damageable.get())
        d->OnReceiveDamage.AddListener([self = Engine::Ref<HitFlash>(this)] {
            // A hit during a flash restarts its time instead of adding to it.
            if (HitFlash* f = self.get())
                f->m_Left = f->seconds;
        });
}

void HitFlash::Update() {
    if (m_Left <= 0)
        return;
    // With 0.25 s and frames of 0.1 s this gives 0.15, 0.05 and -0.05; the third frame restores
    // the original colours, and the check above skips the frames after it.
    m_Left -= Engine::Time::deltaTime();
    for (const Tinted& t : m_Renderers)
        if (Engine::MeshRenderer* r = t.renderer.get())
            r->material()->SetColor(m_Left > 0 ? flash : t.original);
}

void Revive::Start() {
    if (Adventure::Damageable* d = damageable.get())
        d->OnDeath.AddListener([self = Engine::Ref<Revive>(this)] {
            if (Revive* r = self.get())
                r->Invoke(
                    [r] {
                        if (Adventure::Damageable* target = r->damageable.get())
                            target->ResetDamage();
                    },
                    r->delay);
        });
}

void TrainingSwing::Update() {
    m_Time += Engine::Time::deltaTime();
    const float phase = std::fmod(m_Time, period);
    Adventure::MeleeWeapon* staff = weapon.get();
    const bool swinging = phase < swingSeconds;
    // The inAttack checks keep these calls to the start and end of a sweep instead of every frame.
    if (staff && swinging && !staff->inAttack())
        staff->BeginAttack(false);
    if (staff && !swinging && staff->inAttack())
        staff->EndAttack();
    // The sweep goes out quickly and the staff drifts back during the rest.
    const float t =
        swinging ? phase / swingSeconds : 1 - (phase - swingSeconds) / (period - swingSeconds);
    // By default the arc runs from -75 to 75 degrees in 0.35 s and back in 2.15 s; at phase 1.425,
    // t is 0.5 and the angle 0. swingSeconds must be above 0 and below period.
    transform().SetLocalRotation(Engine::Quaternion::Euler(0, -arcDegrees / 2 + arcDegrees * t, 0));
}

void TimedThrower::Update() {
    Adventure::RangeWeapon* launcher = weapon.get();
    if (!launcher)
        return;
    const float before = m_Time;
    m_Time += Engine::Time::deltaTime();
    // Comparing the time before and after the step catches the crossing in a single frame: by
    // default it loads at 2 s and throws at 3 s. loadAhead must be less than period, or the
    // crossing never happens.
    if (before < period - loadAhead && m_Time >= period - loadAhead)
        launcher->LoadProjectile();
    if (m_Time >= period) {
        m_Time = 0;
        if (SceneObject* aim = target.get())
            launcher->Attack(aim->transform().position());
    }
}

} // namespace Content::AdventureKit

#include "adventure/ScreenFader.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace Content::AdventureKit {

void Walker::Update() {
    auto* body = GetComponent<Engine::CharacterController>();
    if (!body)
        return;
    const float dt = Engine::Time::deltaTime();
    Vector3 move{Engine::Input::GetAxis("Horizontal"), 0, Engine::Input::GetAxis("Vertical")};
    // Only input longer than 1 is cut: a diagonal of 1.41 becomes 1, while a half-tilted stick
    // still walks slowly.
    if (move.sqrMagnitude() > 1)
        move = move.normalized();
    if (move.sqrMagnitude() > 1e-4f)
        transform().SetRotation(Engine::Quaternion::LookRotation(move));
    // On the ground a constant -1 presses the body down to keep contact; in the air gravity adds
    // up.
    m_Fall = body->isGrounded() ? -1.0f : m_Fall + Engine::Physics::gravity().y * dt;
    body->Move((move * speed + Vector3{0, m_Fall, 0}) * dt);
    Vector3 p = transform().position();
    const Vector3 kept{Engine::Mathf::Clamp(p.x, -bounds, bounds), p.y,
                       Engine::Mathf::Clamp(p.z, -bounds, bounds)};
    if (kept.x != p.x || kept.z != p.z)
        transform().SetPosition(kept);
}

void ClipSwing::Start() {
    m_Rest = transform().localRotation();
}

void ClipSwing::LateUpdate() {
    float degrees = 0;
    Engine::Animation* a = animation.get();
    if (a && a->clip && a->IsPlaying(a->clip->name()))
        if (Engine::AnimationState* state = a->GetState(a->clip->name()))
            if (int i = state->clip->FindCurve(Engine::StringToHash(k_Curve)); i >= 0)
                degrees = state->clip->curves()[size_t(i)].curve.Evaluate(state->normalizedTime());
    // Worked out from the stored rest rotation, so the swing doesn't build up over frames; with no
    // clip playing, degrees is 0 and the rest pose returns.
    transform().SetLocalRotation(m_Rest * Engine::Quaternion::AngleAxis(degrees, axis));
}

void DespawnAfter::Start() {
    Engine::Destroy(sceneObject(), seconds);
}

void FadeControls::Start() {
    // Black is set before the fade in begins, so the scene doesn't show uncovered first.
    Adventure::ScreenFader::SetAlpha(1);
    if (Adventure::ScreenFader* fader = Adventure::ScreenFader::Instance())
        if (auto* black = fader->faderCanvasGroup.get())
            black->sceneObject().SetActive(true);
    Adventure::ScreenFader::FadeSceneIn();
}

void FadeControls::Update() {
    // The key is ignored during a fade, so two routines don't pull the screen in opposite
    // directions.
    if (Engine::Input::GetKeyDown(Engine::Key::F) && !Adventure::ScreenFader::IsFading())
        StartRoutine(OutAndIn());
}

Engine::Routine FadeControls::OutAndIn() {
    co_await Adventure::ScreenFader::FadeSceneOut(Adventure::ScreenFader::FadeType::Black);
    co_await Adventure::ScreenFader::FadeSceneIn();
}

} // namespace Content::AdventureKit
