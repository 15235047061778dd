/*
 * Forwards a mission's start and end to the runner's game manager, looking the instance up on each
 * call instead of keeping a pointer.
 */
#include "missions/RunnerLink.h"

#include "runner/GameManager.h"

namespace RunnerLink {

bool Exists() {
    return Runner::GameManager::Instance() != nullptr;
}

void StartGame() {
    if (Runner::GameManager* runner = Runner::GameManager::Instance())
        runner->StartGame();
}

void GameOver() {
    if (Runner::GameManager* runner = Runner::GameManager::Instance())
        runner->GameOver();
}

} // namespace RunnerLink
