#pragma once
// Steps the world's animators and legacy animations: per-frame ones in FrameAnimate (scaled
// time, or unscaled for AnimatorUpdateMode::UnscaledTime), fixed-step ones in FixedAnimate.
// Components register themselves while enabled on an active object, so nothing inactive is
// stepped. Order: registration order, which follows the order they were enabled.

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace Engine {

class Animator;
class Animation;

class AnimationSystem : public WorldSystem {
public:
    static constexpr SystemOrder k_Order = SystemOrder::Animation;
    void FixedAnimate(float fixedDt) override;
    void FrameAnimate(float dt) override;

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(Animation& animation);
    void Unregister(Animation& animation);

    size_t animatorCount() const;

private:
    template <class T> static void Remove(std::vector<Ref<T>>& list, T& item, bool& dirty);
    void Compact();

    std::vector<Ref<Animator>> m_animators;
    std::vector<Ref<Animation>> m_animations;
    bool m_dirty = false;
    int m_stepping = 0;
};

} // namespace Engine
