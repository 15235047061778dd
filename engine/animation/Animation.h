#pragma once
// The legacy animation component: a set of named clips, one playing at a time, with no state
// machine. A looping clip plays until stopped; another stops (and rewinds) at its end, after
// delivering its events, including those at the very end. Events go to handlers registered
// with AddEventHandler, as on an Animator. Stepped per frame in scaled time while enabled on
// an active object; with playAutomatically, enabling starts the default clip.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationEventHandlers.h"
#include "engine/animation/Motion.h"
#include "engine/scene/Component.h"

namespace Engine {

struct AnimationState {
    std::string name;
    ClipPtr clip;
    float time = 0; ///< seconds into the clip
    float speed = 1;
    float length() const { return clip->length(); }
    float normalizedTime() const { return time / clip->length(); }
    /// Setting 1 jumps to the end: a clip that does not loop finishes on the next step.
    void SetNormalizedTime(float t) { time = std::isfinite(t) ? t * clip->length() : 0.0f; }
};

class Animation : public Component {
public:
    ClipPtr clip; ///< the default clip; added under its own name when first needed
    bool playAutomatically = true;

    /// Adds or replaces the clip under `name` (the clip's own name when empty).
    void AddClip(ClipPtr clip, std::string name = {});
    ClipPtr GetClip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(m_states.size()); }
    AnimationState* GetState(std::string_view name);

    /// Plays the default clip; false when there is none.
    bool Play();
    /// Starts the named clip from its beginning unless it is already playing; false (and a
    /// log line) for an unknown name.
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return m_playing >= 0; }
    bool IsPlaying(std::string_view name) const;

    void AddEventHandler(const Component& owner, std::string_view functionName,
                         AnimationEventHandler fn) {
        m_handlers.Add(owner, functionName, std::move(fn));
    }
    void RemoveEventHandlers(const Component& owner) { m_handlers.Remove(owner); }

    /// Advances the playing clip by dt; the AnimationSystem calls this each frame.
    void Step(float dt);

    std::string ToString() const override { return sceneObject().name + " (Animation)"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int Find(std::string_view name) const;
    void EnsureDefaultClip();

    std::vector<AnimationState> m_states;
    AnimationEventHandlers m_handlers;
    int m_playing = -1;
};

} // namespace Engine
