/*
 * Connects an AnimatorRuntime, which does the state machine work, to a scene object. Calls from
 * game code are forwarded to the runtime, and the AnimationSystem drives it through Step while the
 * component is enabled. The runtime reports back through the listener callbacks at the end, which
 * pass state changes to behaviours, events to the registered handlers, and root motion to receiver
 * components or the transform.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationLog.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/RootMotionReceiver.h"
#include "engine/scene/Hooks.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

Animator::Animator(AnimatorControllerPtr controller) {
    SetController(std::move(controller));
}

Animator::~Animator() = default;

// Builds a fresh runtime for the new controller, copying nothing from the old one, so parameters,
// speed and layer weights set earlier are lost. A null controller leaves the animator without a
// runtime.
void Animator::SetController(AnimatorControllerPtr controller) {
    // Replacing m_runtime destroys the old one, which must not happen while one of its own
    // functions is still on the call stack.
    if (m_runtime && m_runtime->busy()) {
        LogAnimationProblem("The controller of an animator cannot change inside its own "
                            "callbacks; kept the old one");
        return;
    }
    m_controller = std::move(controller);
    m_runtime = m_controller ? std::make_unique<AnimatorRuntime>(
                                   m_controller, static_cast<AnimatorRuntimeListener*>(this))
                             : nullptr;
}

// The forwarding below keeps an animator without a controller harmless: writes are dropped,
// reads give zero.
void Animator::SetFloat(int hash, float value) {
    if (m_runtime)
        m_runtime->SetFloat(hash, value);
}
float Animator::GetFloat(int hash) const {
    return m_runtime ? m_runtime->GetFloat(hash) : 0.0f;
}
void Animator::SetInteger(int hash, int value) {
    if (m_runtime)
        m_runtime->SetInteger(hash, value);
}
int Animator::GetInteger(int hash) const {
    return m_runtime ? m_runtime->GetInteger(hash) : 0;
}
void Animator::SetBool(int hash, bool value) {
    if (m_runtime)
        m_runtime->SetBool(hash, value);
}
bool Animator::GetBool(int hash) const {
    return m_runtime && m_runtime->GetBool(hash);
}
void Animator::SetTrigger(int hash) {
    if (m_runtime)
        m_runtime->SetTrigger(hash);
}
void Animator::ResetTrigger(int hash) {
    if (m_runtime)
        m_runtime->ResetTrigger(hash);
}

float Animator::speed() const {
    // Without a runtime this reads 1, the normal rate, not zero.
    return m_runtime ? m_runtime->speed() : 1.0f;
}
void Animator::SetSpeed(float speed) {
    if (m_runtime)
        m_runtime->SetSpeed(speed);
}
int Animator::layerCount() const {
    return m_runtime ? m_runtime->layerCount() : 0;
}
float Animator::GetLayerWeight(int layer) const {
    return m_runtime ? m_runtime->GetLayerWeight(layer) : 0.0f;
}
void Animator::SetLayerWeight(int layer, float weight) {
    if (m_runtime)
        m_runtime->SetLayerWeight(layer, weight);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (m_runtime)
        m_runtime->Play(stateHash, layer, normalizedTime);
}
void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float offset) {
    if (m_runtime)
        m_runtime->CrossFade(stateHash, normalizedDuration, layer, offset);
}
void Animator::CrossFadeInFixedTime(int stateHash, float seconds, int layer, float offset) {
    if (m_runtime)
        m_runtime->CrossFadeInFixedTime(stateHash, seconds, layer, offset);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    // Without a runtime the three info getters return a value-initialised struct.
    return m_runtime ? m_runtime->GetCurrentStateInfo(layer) : AnimatorStateInfo{};
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return m_runtime ? m_runtime->GetNextStateInfo(layer) : AnimatorStateInfo{};
}
AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    return m_runtime ? m_runtime->GetTransitionInfo(layer) : AnimatorTransitionInfo{};
}
bool Animator::IsInTransition(int layer) const {
    return m_runtime && m_runtime->IsInTransition(layer);
}
bool Animator::HasState(int layer, int stateHash) const {
    return m_runtime && m_runtime->HasState(layer, stateHash);
}

void Animator::Step(float dt) {
    if (!m_runtime)
        return;
    // Cleared first, so a step with a zero, negative or non-finite dt leaves no velocity from an
    // earlier step.
    m_velocity = {};
    m_runtime->Update(dt);
    // m_deltaPosition is the world displacement stored by OnRootMotion, so this has to follow
    // Update. A delta of (0, 0, 0.1) over 0.02 s gives 5 units per second along Z.
    if (dt > 0 && std::isfinite(dt))
        m_velocity = m_deltaPosition / dt;
}

std::string Animator::ToString() const {
    return sceneObject().name + " (Animator)";
}

void Animator::OnEnable() {
    // Without a world there is no system to register with, so nothing steps the animator from
    // there.
    if (World* world = sceneObject().world())
        world->GetSystem<AnimationSystem>().Register(*this);
}

void Animator::OnDisable() {
    if (World* world = sceneObject().world())
        world->GetSystem<AnimationSystem>().Unregister(*this);
}

// ---- runtime callbacks ----

void Animator::OnStateEnter(int layer, int state, const AnimatorStateInfo& info) {
    // SetController refuses a change while the runtime is busy, which keeps this reference and the
    // behaviour list usable if a behaviour tries to swap the controller.
    const AnimatorController& c = *m_controller;
    for (const auto& b : m_runtime->Behaviours(layer, state)) {
        // Both overloads are called, the shorter first, so a behaviour may implement either; one
        // that implements both is run twice per entry. Update and exit follow the same pattern.
        HookAccess::Guard("OnStateEnter of a state behaviour", [&] {
            b->OnStateEnter(*this, info, layer);
            b->OnStateEnter(*this, info, layer, c);
        });
    }
}

void Animator::OnStateUpdate(int layer, int state, const AnimatorStateInfo& info) {
    const AnimatorController& c = *m_controller;
    for (const auto& b : m_runtime->Behaviours(layer, state)) {
        HookAccess::Guard("OnStateUpdate of a state behaviour", [&] {
            b->OnStateUpdate(*this, info, layer);
            b->OnStateUpdate(*this, info, layer, c);
        });
    }
}

void Animator::OnStateExit(int layer, int state, const AnimatorStateInfo& info) {
    const AnimatorController& c = *m_controller;
    for (const auto& b : m_runtime->Behaviours(layer, state)) {
        HookAccess::Guard("OnStateExit of a state behaviour", [&] {
            b->OnStateExit(*this, info, layer);
            b->OnStateExit(*this, info, layer, c);
        });
    }
}

// Handlers receive the event alone; the state info and the layer are not passed on.
void Animator::OnAnimationEvent(const AnimationEvent& e, const AnimatorStateInfo&, int) {
    m_handlers.Dispatch(e, sceneObject().name);
}

void Animator::OnRootMotion(Vector3 localDeltaPosition, Quaternion localDeltaRotation) {
    Transform& t = transform();
    Quaternion rotation = t.rotation();
    // Turns the displacement from the object's frame into world space: with the object yawed by 90
    // degrees, a local (0, 0, 1) becomes (1, 0, 0).
    m_deltaPosition = rotation * localDeltaPosition;
    // Conjugating by the current rotation gives the same turn in world axes, so m_deltaRotation *
    // rotation equals rotation * localDeltaRotation. That is why it is applied from the left
    // below.
    m_deltaRotation = rotation * localDeltaRotation * rotation.inverse();

    m_scratch.clear();
    // Set by a receiver's mere presence: even a disabled one takes over root motion, and the
    // object then stays put instead of falling back to the automatic move.
    bool hasReceiver = false;
    for (const auto& c : sceneObject().components())
        if (dynamic_cast<RootMotionReceiver*>(c.get())) {
            hasReceiver = true;
            if (c->isActiveAndEnabled())
                m_scratch.push_back(c.get());
        }
    if (hasReceiver) {
        // Gathered first: a receiver may add or remove components.
        for (size_t i = 0; i < m_scratch.size(); ++i)
            HookAccess::OnAnimatorMove(*m_scratch[i]);
        m_scratch.clear();
        return;
    }
    if (!applyRootMotion)
        return;
    // Leaves the transform unwritten when the clip did not move the root.
    if (localDeltaPosition == Vector3::zero() && localDeltaRotation == Quaternion::identity())
        return;
    // Uses the rotation read at the top, the one both deltas were computed from. Normalising stops
    // rounding errors from building up over many steps.
    t.SetPositionAndRotation(t.position() + m_deltaPosition,
                             (m_deltaRotation * rotation).normalized());
}

} // namespace Engine
