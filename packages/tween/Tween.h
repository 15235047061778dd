#pragma once
// The game's small tweening package: a component that animates its own object's local scale
// or local position, or any float through a setter (a canvas group's alpha), from a start to
// an end value over time with an ease curve.
//
// Contracts:
// - Play (re)starts from the beginning: the start value is applied at once (taken from the
//   transform when fromCurrent), then the tween advances from the next frame on, after
//   `delay` seconds; scaled time, or unscaled with unscaledTime (menus animate while paused).
// - On the last step the end value is applied exactly, then onComplete runs once (anything it
//   throws is logged), then the component goes if destroyOnComplete.
// - Cancel stops where it is without onComplete. A tween lives on its object, so destroying
//   the object ends it; it holds while the object is inactive or the tween disabled.
// - A setter that reaches another object must check a Ref to it: the tween cannot know.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "packages/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace Tweening {

class Tween : public Engine::Component {
public:
    enum class Target { LocalScale, LocalPosition, Value };

    Target target = Target::LocalScale;
    Engine::Vector3 from, to;          // LocalScale and LocalPosition
    bool fromCurrent = true;           // start from the transform's value at Play
    float fromValue = 0, toValue = 1;  // Value
    std::function<void(float)> setter; // Value: receives every eased value
    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool unscaledTime = false;
    bool playOnStart = false;
    bool destroyOnComplete = false;
    std::function<void()> onComplete;

    void Play();
    void Cancel() { m_playing = false; }
    bool isPlaying() const { return m_playing; }

protected:
    void Start() override;
    void Update() override;

private:
    /// Writes the value at an eased amount; `end` lands exactly on the end value.
    void Apply(float amount, bool end = false);

    bool m_playing = false;
    float m_elapsed = 0;
    uint64_t m_playFrame = 0;
    Engine::Vector3 m_from;
};

/// Adds a tween to the object that plays at once and goes when done; set more fields on the
/// returned tween (delay, unscaledTime, onComplete) in the same frame.
Tween& ScaleTo(Engine::SceneObject& object, Engine::Vector3 to, float duration,
               Ease ease = Ease::OutQuad);
Tween& MoveTo(Engine::SceneObject& object, Engine::Vector3 localPosition, float duration,
              Ease ease = Ease::OutQuad);
Tween& ValueTo(Engine::SceneObject& owner, float from, float to, float duration,
               std::function<void(float)> setter, Ease ease = Ease::OutQuad);

} // namespace Tweening
