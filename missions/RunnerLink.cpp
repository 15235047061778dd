#include "missions/RunnerLink.h"

#if __has_include("runner/GameManager.h")
#include "runner/GameManager.h"
#define MH_HAS_RUNNER_GAME_STATE 1
#endif

namespace RunnerLink {

#ifdef MH_HAS_RUNNER_GAME_STATE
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
#else
// Built without the runner folder: no runner game state can live.
bool Exists() {
    return false;
}
void StartGame() {}
void GameOver() {}
#endif

} // namespace RunnerLink
