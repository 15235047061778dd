/*
 * SwipeDetection follows the pointer from press to release and, while it is held, classifies the
 * whole way from the press point rather than the last frame's movement. Classify rejects short
 * swipes and turns the rest into an angle, which Sector maps to a direction. The caller must poll
 * it, since presses and releases are read at the moment of the call.
 */
#include "runner/SwipeManager.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "runner/PrimaryPointer.h"

#include <cmath>

namespace Runner {

namespace {
const char* LogText(Swipes s) {
    switch (s) {
    case Swipes::Up:
        return "Up";
    case Swipes::Down:
        return "Down";
    case Swipes::Left:
        return "Left";
    case Swipes::Right:
        return "Right";
    case Swipes::TopRight:
        return "top right";
    case Swipes::TopLeft:
        return "top left";
    case Swipes::BottomRight:
        return "bottom right";
    case Swipes::BottomLeft:
        return "bottom left";
    case Swipes::None:
        return "";
    }
    return "";
}
} // namespace

void SwipeManager::OnCreate() {
    if (!s_Instance)
        s_Instance = Engine::Ref<SwipeManager>(this);
}

void SwipeManager::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

Swipes SwipeManager::Classify(Engine::Vector2 swipe, float minLength, Swipes previous) {
    if (swipe.magnitude() < minLength)
        return Swipes::None;
    // A swipe of (300, 300) is about 424 long, above the default 200, and its angle divided by pi
    // is 0.25: TopRight.
    return Sector(std::atan2(swipe.y, swipe.x) / Engine::Mathf::PI, previous);
}

// Each sector is 0.25 wide, or 45°, centred on its direction: Up spans 0.375 to 0.625 around 0.5.
// Left needs two tests because the angle jumps from 1 to -1 there.
Swipes SwipeManager::Sector(float a, Swipes previous) {
    if (a > 0.375f && a < 0.625f)
        return Swipes::Up;
    if (a > -0.625f && a < -0.375f)
        return Swipes::Down;
    if (a < -0.875f || a > 0.875f)
        return Swipes::Left;
    if (a > -0.125f && a < 0.125f)
        return Swipes::Right;
    if (a > 0.125f && a < 0.375f)
        return Swipes::TopRight;
    if (a > 0.625f && a < 0.875f)
        return Swipes::TopLeft;
    if (a > -0.375f && a < -0.125f)
        return Swipes::BottomRight;
    if (a > -0.875f && a < -0.625f)
        return Swipes::BottomLeft;
    return previous;
}

void SwipeManager::SwipeDetection() {
    Engine::Vector3 p = PrimaryPointer::Position();
    // Start and end are set together, so a new press never measures from the previous swipe's
    // start.
    if (PrimaryPointer::WentDown())
        fingerStart = fingerEnd = {p.x, p.y};
    if (PrimaryPointer::WentUp()) {
        direction = Swipes::None;
        return;
    }
    if (!PrimaryPointer::IsDown())
        return;
    fingerEnd = {p.x, p.y};
    currentSwipe = fingerEnd - fingerStart;
    // The old direction is kept so that a held swipe is logged once per change, not on each call.
    Swipes before = direction;
    direction = Classify(currentSwipe, minSwipeLength, direction);
    if (direction != Swipes::None && direction != before)
        Engine::Log::Info(LogText(direction));
}

} // namespace Runner
