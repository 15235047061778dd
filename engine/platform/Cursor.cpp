/*
 * Reads and writes the cursor state held in the current world's device settings; services must be
 * bound first, because PlatformServices::current() aborts without them.
 */
#include "engine/platform/Cursor.h"

#include "engine/platform/PlatformServices.h"

namespace Engine::Cursor {

namespace {
CursorState& State() {
    return PlatformServices::current().device().cursor;
}
} // namespace

CursorLockMode lockState() {
    return State().lockState;
}

void SetLockState(CursorLockMode mode) {
    State().lockState = mode;
}

bool visible() {
    return !State().hidden;
}

void SetVisible(bool visible) {
    State().hidden = !visible;
}

} // namespace Engine::Cursor
