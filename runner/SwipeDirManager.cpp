/*
 * Dir is polled by its caller and works as a small state machine on the first touch: Began stores
 * the start, Moved measures the offset from it, and the end of the touch clears the result. A
 * stationary touch keeps the last direction.
 */
#include "runner/SwipeDirManager.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

#include <string>

namespace Runner {

void SwipeDirManager::OnCreate() {
    if (!s_Instance)
        s_Instance = Engine::Ref<SwipeDirManager>(this);
}

void SwipeDirManager::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void SwipeDirManager::Dir() {
    if (Engine::Input::touchCount() == 0)
        return;
    Engine::Touch touch = Engine::Input::GetTouch(0);
    switch (touch.phase) {
    case Engine::TouchPhase::Began:
        startPos = touch.position;
        break;
    case Engine::TouchPhase::Moved: {
        directionVec = touch.position - startPos;
        if (Engine::Camera* camera = Engine::Camera::main()) {
            float d = k_ConversionDepth;
            // Subtracting the world x of the screen's origin cancels the camera's own position and
            // leaves a pure distance. Only x is converted; y stays in screen units.
            directionVec.x = camera->ScreenToWorldPoint({directionVec.x, directionVec.y, d}).x -
                             camera->ScreenToWorldPoint({0, 0, d}).x;
        }
        Engine::Log::Info("(" + std::to_string(directionVec.x) + ", " +
                          std::to_string(directionVec.y) + ")");
        // The tests are not exclusive and the later ones win: (5, 1) becomes Right and then Up,
        // while (5, 0) stays Right.
        if (directionVec.x > 0)
            direction = Direction::Right;
        if (directionVec.x < 0)
            direction = Direction::Left;
        if (directionVec.y > 0)
            direction = Direction::Up;
        if (directionVec.y < 0)
            direction = Direction::Down;
        break;
    }
    case Engine::TouchPhase::Ended:
    case Engine::TouchPhase::Canceled:
        direction = Direction::None;
        directionVec = Engine::Vector2::zero();
        break;
    case Engine::TouchPhase::Stationary:
        break;
    }
}

} // namespace Runner
