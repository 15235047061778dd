/*
 * Merges touch and mouse into one pointer. While a finger is on the screen, WentDown, WentUp and
 * Position read touch 0 alone and ignore the mouse, whereas IsDown accepts either.
 */
#include "runner/PrimaryPointer.h"

#include "engine/input/Input.h"

namespace Runner::PrimaryPointer {

namespace In = Engine::Input;

bool WentDown() {
    if (In::touchCount() > 0)
        return In::GetTouch(0).phase == Engine::TouchPhase::Began;
    return In::GetMouseButtonDown(0);
}

bool WentUp() {
    if (In::touchCount() > 0) {
        Engine::TouchPhase phase = In::GetTouch(0).phase;
        // A cancelled touch counts as a release, so a drag interrupted by the system still ends.
        return phase == Engine::TouchPhase::Ended || phase == Engine::TouchPhase::Canceled;
    }
    return In::GetMouseButtonUp(0);
}

bool IsDown() {
    return In::touchCount() > 0 || In::GetMouseButton(0);
}

Engine::Vector3 Position() {
    if (In::touchCount() > 0) {
        Engine::Vector2 p = In::GetTouch(0).position;
        return {p.x, p.y, 0};
    }
    return In::mousePosition();
}

} // namespace Runner::PrimaryPointer
