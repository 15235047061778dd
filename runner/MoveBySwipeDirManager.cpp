/*
 * Each frame computes one step, player speed times frame time, and moves the object by it along
 * its own forward axis, then shifts world x or y by the swipe vector scaled by that same step.
 * With no living player the step is 0, so the swipe has no effect either.
 */
#include "runner/MoveBySwipeDirManager.h"

#include "engine/time/Time.h"
#include "runner/PlayerController.h"
#include "runner/SwipeDirManager.h"

namespace Runner {

void MoveBySwipeDirManager::Update() {
    float step = PlayerController::CurrentSpeed() * Engine::Time::deltaTime();
    Engine::Vector3 position = transform().position() + transform().forward() * step;
    if (SwipeDirManager* swipe = SwipeDirManager::Instance()) {
        Engine::Vector2 v = swipe->directionVec;
        switch (swipe->direction) {
        case Direction::Left:
            position.x += v.x * step;
            break;
        case Direction::Right:
            position.x -= v.x * step;
            break;
        case Direction::Up:
            position.y += v.y * step;
            break;
        case Direction::Down:
            position.y -= v.y * step;
            break;
        default:
            break;
        }
    }
    transform().SetPosition(position);
}

} // namespace Runner
