/*
 * Moves its object a step per frame along its own forward axis, while the drag shifts it along
 * world x.
 */
#include "runner/TargetController.h"

#include "engine/time/Time.h"
#include "runner/GameManager.h"
#include "runner/InputManager.h"

namespace Runner {

void TargetController::Update() {
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState() != GameState::Playing)
        return;
    // At speed 5 and a 0.02 s frame the step is 0.1; a touchX of 0.5 then adds 0.05 sideways.
    float step = Engine::Time::deltaTime() * float(speedDefault);
    Engine::Vector3 position = transform().position() + transform().forward() * step;
    InputManager* input = InputManager::Instance();
    if (input && input->touchX != 0)
        position.x += input->touchX * step;
    transform().SetPosition(position);
}

} // namespace Runner
