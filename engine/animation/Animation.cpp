/*
 * Plays one entry of m_states at a time, identified by its index in m_playing, with -1 for none.
 * Entries are added or replaced but not removed here, so that index stays valid. Enabling
 * registers the component with the AnimationSystem, whose calls to Step move the time on and
 * dispatch the events crossed; disabling unregisters and rewinds.
 */
#include "engine/animation/Animation.h"

#include <cmath>

#include "engine/animation/AnimationLog.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

void Animation::AddClip(ClipPtr newClip, std::string name) {
    if (!newClip)
        return;
    if (name.empty())
        name = newClip->name();
    int existing = Find(name);
    if (existing >= 0) {
        // Replacing in place keeps the index, so a playing clip that is replaced goes on playing,
        // from the start of the new one.
        m_states[static_cast<size_t>(existing)].clip = std::move(newClip);
        m_states[static_cast<size_t>(existing)].time = 0;
        return;
    }
    m_states.push_back({std::move(name), std::move(newClip)});
}

int Animation::Find(std::string_view name) const {
    for (size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

void Animation::EnsureDefaultClip() {
    // Looks only at the name: a clip already stored under it is not replaced by the default clip.
    if (clip && Find(clip->name()) < 0)
        AddClip(clip);
}

ClipPtr Animation::GetClip(std::string_view name) const {
    int i = Find(name);
    return i >= 0 ? m_states[static_cast<size_t>(i)].clip : nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
    EnsureDefaultClip();
    int i = Find(name);
    return i >= 0 ? &m_states[static_cast<size_t>(i)] : nullptr;
}

bool Animation::Play() {
    if (!clip)
        return false;
    EnsureDefaultClip();
    return Play(clip->name());
}

bool Animation::Play(std::string_view name) {
    EnsureDefaultClip();
    int i = Find(name);
    if (i < 0) {
        LogAnimationProblem("Animation on " + sceneObject().name + " has no clip '" +
                            std::string(name) + "'");
        return false;
    }
    if (m_playing == i)
        return true;
    Stop();
    m_playing = i;
    m_states[static_cast<size_t>(i)].time = 0;
    return true;
}

void Animation::Stop() {
    if (m_playing >= 0)
        m_states[static_cast<size_t>(m_playing)].time = 0;
    m_playing = -1;
}

bool Animation::IsPlaying(std::string_view name) const {
    return m_playing >= 0 && m_states[static_cast<size_t>(m_playing)].name == name;
}

void Animation::Step(float dt) {
    // Written as !(dt >= 0) so that NaN is rejected along with negative steps.
    if (m_playing < 0 || !(dt >= 0) || !std::isfinite(dt))
        return;
    int playing = m_playing;
    AnimationState& s = m_states[static_cast<size_t>(playing)];
    ClipPtr current = s.clip; // kept alive if a handler swaps the clip
    double length = current->length();
    double from = s.time / length;
    // Negative speeds count as 0 and hold the clip. With length 2, time 1.9, speed 1 and dt 0.2,
    // the stretch is 0.95 to 1.05, which finishes a clip that does not loop.
    double to = (s.time + dt * std::max(0.0f, s.speed)) / length;
    bool finished = !current->isLooping() && to >= 1.0;
    // Stored before any handler runs, and s is not used afterwards: a handler that adds a clip may
    // reallocate m_states.
    s.time = static_cast<float>(to * length);
    // Events of this stretch; a finishing clip also delivers the events at its very end.
    current->ForEachEventCrossed(from, finished ? 2.0 : to, [&](const AnimationEvent& e, double) {
        m_handlers.Dispatch(e, sceneObject().name);
    });
    // A handler may have started another clip, which must not be stopped here.
    if (finished && m_playing == playing)
        Stop();
}

void Animation::OnEnable() {
    if (World* world = sceneObject().world())
        world->GetSystem<AnimationSystem>().Register(*this);
    if (playAutomatically)
        Play();
}

void Animation::OnDisable() {
    if (World* world = sceneObject().world())
        world->GetSystem<AnimationSystem>().Unregister(*this);
    Stop();
}

} // namespace Engine
