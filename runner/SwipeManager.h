#pragma once
// Classifies the primary pointer's swipe into eight sectors when SwipeDetection() is called.
// A swipe shorter than minSwipeLength pixels is None; a swipe exactly on a sector boundary
// keeps the previous direction; a release gives None.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "runner/SwipeTypes.h"

namespace Runner {

class SwipeManager : public Engine::Component {
public:
    static SwipeManager* Instance() { return s_Instance.get(); }

    float minSwipeLength = 200;
    Engine::Vector2 currentSwipe;
    Swipes direction = Swipes::None;
    Engine::Vector2 fingerStart;
    Engine::Vector2 fingerEnd;

    void SwipeDetection();
    /// The sector of a swipe vector; `previous` on a boundary, None when too short.
    static Swipes Classify(Engine::Vector2 swipe, float minLength, Swipes previous);
    /// The sector of an angle given as a fraction of pi in [-1, 1]; `previous` on a boundary.
    static Swipes Sector(float a, Swipes previous);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<SwipeManager> s_Instance;
};

} // namespace Runner
