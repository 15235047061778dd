/*
 * Merges on-screen presses with keys and the mouse. PressButton collects names in the current
 * world's pending set, SampleInput makes them the frame's presses, and ButtonWentDown checks those
 * before the keys.
 */
#include "packages/touchcontrols/TouchControls.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace TouchControls {

namespace {
TouchButtons& Buttons() {
    return Engine::World::current().GetSystem<TouchButtons>();
}

bool KeysWentDown(const std::string& name) {
    using Engine::Input::GetKeyDown;
    if (name == k_Attack)
        return GetKeyDown(Engine::Key::F) || Engine::Input::GetMouseButtonDown(0);
    if (name == k_Interact)
        return GetKeyDown(Engine::Key::E);
    return false;
}
} // namespace

void TouchButtons::SampleInput() {
    // The swap leaves the last frame's names in pending, so they are cleared or they would fire
    // again.
    down.swap(pending);
    pending.clear();
}

void PressButton(const std::string& name) {
    Buttons().pending.insert(name);
}

bool ButtonWentDown(const std::string& name) {
    return Buttons().down.contains(name) || KeysWentDown(name);
}

float GetAxis(const std::string& name) {
    return Engine::Input::GetAxis(name);
}

} // namespace TouchControls
