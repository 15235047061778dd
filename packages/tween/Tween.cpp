/*
 * Animates a scale, a position or a float. Play fixes the start value and shows it, Update adds up
 * frame time and eases the progress, and Apply writes the result. The helper functions fill in the
 * target and end value before calling Play, because Play already reads the target and writes a
 * first value.
 */
#include "packages/tween/Tween.h"

#include "engine/scene/Hooks.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <cmath>

namespace Tweening {

using Engine::Vector3;

void Tween::Play() {
    // A Value tween starts from fromValue and does not use m_from.
    if (target != Target::Value)
        m_from = fromCurrent ? (target == Target::LocalScale ? transform().localScale()
                                                             : transform().localPosition())
                             : from;
    m_elapsed = 0;
    // Update skips this frame, so the time of the frame that called Play is not counted.
    m_playFrame = Engine::Time::frameCount();
    m_playing = true;
    Apply(0);
}

void Tween::Start() {
    // A tween already played from code is not started over.
    if (playOnStart && !m_playing)
        Play();
}

void Tween::Update() {
    if (!m_playing || Engine::Time::frameCount() == m_playFrame)
        return;
    m_elapsed += unscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    // With delay 0.2 and duration 0.3, an elapsed 0.35 gives active 0.15, progress 0.5 and, with
    // OutQuad, amount 0.75.
    float active = m_elapsed - delay;
    if (active < 0)
        return;
    // The negated test also ends a tween whose duration is NaN, and keeps zero out of the division
    // below.
    if (!(duration > 0) || active >= duration) {
        // Cleared before the completion runs, so that a Play made there is not undone.
        m_playing = false;
        Apply(1, true);
        if (onComplete)
            Engine::HookAccess::Guard("tween completion on " + name(), onComplete);
        // A completion that plays the tween again keeps it.
        if (destroyOnComplete && !m_playing && !isPendingDestroy())
            Engine::Destroy(*this);
        return;
    }
    Apply(Evaluate(ease, active / duration));
}

void Tween::Apply(float amount, bool end) {
    switch (target) {
    case Target::LocalScale:
        // Unclamped, so the Back curves can pass the end value.
        transform().SetLocalScale(end ? to : Vector3::LerpUnclamped(m_from, to, amount));
        break;
    case Target::LocalPosition:
        transform().SetLocalPosition(end ? to : Vector3::LerpUnclamped(m_from, to, amount));
        break;
    case Target::Value:
        if (setter) {
            float v = end ? toValue : fromValue + (toValue - fromValue) * amount;
            Engine::HookAccess::Guard("tween setter on " + name(), [&] { setter(v); });
        }
        break;
    }
}

namespace {
Tween& AddPlaying(Engine::SceneObject& object, Tween::Target target, float duration, Ease ease) {
    auto& tween = object.AddComponent<Tween>();
    tween.target = target;
    tween.duration = duration;
    tween.ease = ease;
    // The returned reference is good only until the tween completes.
    tween.destroyOnComplete = true;
    return tween;
}
} // namespace

Tween& ScaleTo(Engine::SceneObject& object, Vector3 to, float duration, Ease ease) {
    Tween& t = AddPlaying(object, Tween::Target::LocalScale, duration, ease);
    t.to = to;
    t.Play();
    return t;
}

Tween& MoveTo(Engine::SceneObject& object, Vector3 localPosition, float duration, Ease ease) {
    Tween& t = AddPlaying(object, Tween::Target::LocalPosition, duration, ease);
    t.to = localPosition;
    t.Play();
    return t;
}

Tween& ValueTo(Engine::SceneObject& owner, float from, float to, float duration,
               std::function<void(float)> setter, Ease ease) {
    Tween& t = AddPlaying(owner, Tween::Target::Value, duration, ease);
    t.fromValue = from;
    t.toValue = to;
    t.setter = std::move(setter);
    t.Play();
    return t;
}

} // namespace Tweening
