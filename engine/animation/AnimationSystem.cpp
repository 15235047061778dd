/*
 * Holds references to the registered animators and legacy animations and steps them by index up to
 * the count taken at the start. Stepping can run callbacks that register or unregister components,
 * so removal empties a slot and Compact erases it only when no step is running. Animators are
 * split by update mode between the fixed and the frame pass; legacy animations run in the frame
 * pass, after the animators.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/time/Time.h"

namespace Engine {

template <class T> void AnimationSystem::Remove(std::vector<Ref<T>>& list, T& item, bool& dirty) {
    // Leaves the vector's size alone, so a step loop in progress keeps valid indices and finds
    // null in this slot.
    for (auto& ref : list)
        if (ref.get() == &item) {
            ref.Reset();
            dirty = true;
        }
}

void AnimationSystem::Register(Animator& animator) {
    // A second entry for the same animator would step it twice per pass.
    if (std::find(m_animators.begin(), m_animators.end(), &animator) == m_animators.end())
        m_animators.emplace_back(animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    Remove(m_animators, animator, m_dirty);
    Compact();
}

void AnimationSystem::Register(Animation& animation) {
    if (std::find(m_animations.begin(), m_animations.end(), &animation) == m_animations.end())
        m_animations.emplace_back(animation);
}

void AnimationSystem::Unregister(Animation& animation) {
    Remove(m_animations, animation, m_dirty);
    Compact();
}

size_t AnimationSystem::animatorCount() const {
    // Emptied slots can remain until the next compaction, so the list's size would count too many.
    return static_cast<size_t>(std::count_if(m_animators.begin(), m_animators.end(),
                                             [](const Ref<Animator>& a) { return bool(a); }));
}

void AnimationSystem::Compact() {
    // During a step this returns early with m_dirty still set; the pass calls it again after
    // lowering the counter.
    if (!m_dirty || m_stepping > 0)
        return;
    std::erase_if(m_animators, [](const Ref<Animator>& a) { return !a; });
    std::erase_if(m_animations, [](const Ref<Animation>& a) { return !a; });
    m_dirty = false;
}

void AnimationSystem::FixedAnimate(float fixedDt) {
    ++m_stepping;
    // Registered during the step: first stepped next time.
    for (size_t i = 0, n = m_animators.size(); i < n; ++i)
        if (Animator* a = m_animators[i].get();
            a && a->updateMode == AnimatorUpdateMode::AnimatePhysics)
            a->Step(fixedDt);
    --m_stepping;
    Compact();
}

void AnimationSystem::FrameAnimate(float dt) {
    ++m_stepping;
    float unscaled = Time::unscaledDeltaTime();
    // Indexing afresh each time matters: a registration during a step may reallocate the list and
    // would invalidate iterators.
    for (size_t i = 0, n = m_animators.size(); i < n; ++i) {
        Animator* a = m_animators[i].get();
        if (!a || a->updateMode == AnimatorUpdateMode::AnimatePhysics)
            continue;
        a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
    }
    for (size_t i = 0, n = m_animations.size(); i < n; ++i)
        if (Animation* a = m_animations[i].get())
            a->Step(dt);
    --m_stepping;
    Compact();
}

} // namespace Engine
