/*
 * Turns the pointer's movement since the last frame, or the keyboard axes when nothing is pressed,
 * into touchX and touchY. Update handles press, release, keyboard and drag in that order.
 */
#include "runner/InputManager.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "runner/PrimaryPointer.h"

namespace Runner {

void InputManager::OnCreate() {
    if (!s_Instance)
        s_Instance = Engine::Ref<InputManager>(this);
    direction = Direction::None;
}

void InputManager::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

float InputManager::DragFraction(float delta, float sensitivity) {
    if (sensitivity == 0)
        return delta == 0 ? 0.0f : (delta > 0 ? 1.0f : -1.0f);
    return Engine::Mathf::Clamp(delta / sensitivity, -1.0f, 1.0f);
}

void InputManager::Update() {
    // Checked each frame, so a surviving instance registers itself once the registered one is
    // gone.
    if (!s_Instance)
        s_Instance = Engine::Ref<InputManager>(this);
    if (PrimaryPointer::WentDown()) {
        // Starting from the press point makes the first frame's delta zero, so a new touch doesn't
        // jump.
        prePos = PrimaryPointer::Position();
        isPressed = true;
    }
    if (PrimaryPointer::WentUp()) {
        isPressed = false;
        touchX = touchY = 0;
        return;
    }
    if (!isPressed) {
        touchX = Engine::Input::GetAxisRaw("Horizontal");
        touchY = Engine::Input::GetAxisRaw("Vertical");
        return;
    }
    Engine::Vector3 position = PrimaryPointer::Position();
    Engine::Vector3 delta = position - prePos;
    if (delta.x == 0 && delta.y == 0) {
        touchX = touchY = 0;
        return;
    }
    touchX = DragFraction(delta.x, sensitivityX);
    touchY = DragFraction(delta.y, sensitivityY);
    // Moved along every time, so the delta is per frame: 25 pixels at sensitivity 50 give 0.5.
    prePos = position;
}

} // namespace Runner
