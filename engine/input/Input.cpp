/*
 * Free functions that forward each question to the current world's InputSystem and keep no state
 * of their own. Mouse buttons are first turned into key codes and then take the same path as keys,
 * while touch indices are checked here before the sample is read.
 */
#include "engine/input/Input.h"

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace Engine::Input {

namespace {
// Looked up on each call, not cached, so the answers follow whichever world is current.
InputSystem& System() {
    return World::current().GetSystem<InputSystem>();
}

// Mouse buttons share the key codes; a bad number reads as no key.
std::optional<Key> MouseKey(int button) {
    if (button < 0 || button >= k_MouseButtonCount) {
        Log::Error("[INPUT] No mouse button " + std::to_string(button));
        return std::nullopt;
    }
    // Counts up from Mouse0, so the mouse keys must stay consecutive in Key: button 2 has to land
    // on Mouse2.
    return static_cast<Key>(static_cast<int>(Key::Mouse0) + button);
}
} // namespace

bool GetKey(Key key) {
    return System().key(key);
}
bool GetKeyDown(Key key) {
    return System().keyDown(key);
}
bool GetKeyUp(Key key) {
    return System().keyUp(key);
}
bool anyKey() {
    return System().anyKey();
}
bool anyKeyDown() {
    return System().anyKeyDown();
}
bool GetButton(const std::string& name) {
    return System().button(name);
}
bool GetButtonDown(const std::string& name) {
    return System().buttonDown(name);
}
bool GetButtonUp(const std::string& name) {
    return System().buttonUp(name);
}
float GetAxis(const std::string& name) {
    return System().axis(name);
}
float GetAxisRaw(const std::string& name) {
    return System().axisRaw(name);
}
Vector3 mousePosition() {
    Vector2 p = System().pointerPosition();
    return {p.x, p.y, 0};
}
Vector2 mouseScrollDelta() {
    return System().scrollDelta();
}
bool GetMouseButton(int button) {
    auto key = MouseKey(button);
    return key && System().key(*key);
}
bool GetMouseButtonDown(int button) {
    auto key = MouseKey(button);
    return key && System().keyDown(*key);
}
bool GetMouseButtonUp(int button) {
    auto key = MouseKey(button);
    return key && System().keyUp(*key);
}
int touchCount() {
    return static_cast<int>(System().touches().size());
}
Touch GetTouch(int index) {
    const auto& touches = System().touches();
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (index < 0 || size_t(index) >= touches.size()) {
        Log::Error("[INPUT] No touch " + std::to_string(index));
        return Touch{};
    }
    return touches[size_t(index)];
}
bool backKeyDown() {
    return System().keyDown(Key::Escape);
}

} // namespace Engine::Input
