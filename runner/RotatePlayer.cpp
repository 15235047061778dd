/*
 * While a run is playing, each frame turns the drag into a target rotation and moves the model
 * part of the way there; otherwise the rotation stays as it was.
 */
#include "runner/RotatePlayer.h"

#include "engine/time/Time.h"
#include "runner/GameManager.h"
#include "runner/InputManager.h"

namespace Runner {

void RotatePlayer::Update() {
    GameManager* game = GameManager::Instance();
    InputManager* input = InputManager::Instance();
    if (!game || game->GameState() != GameState::Playing || !input)
        return;
    // A touchX of 1 gives -60° of roll; a touchY of 1 gives -60 / 1.5 = -40° of pitch.
    Engine::Quaternion target = Engine::Quaternion::Euler(
        input->touchY * -k_MaxRoll / k_PitchDivisor, 0, input->touchX * -k_MaxRoll);
    transform().SetRotation(Engine::Quaternion::Slerp(transform().rotation(), target,
                                                      Engine::Time::deltaTime() * k_Ease));
}

} // namespace Runner
