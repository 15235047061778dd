/*
 * Animates the coin's transform with coroutines, one step a frame. Start launches the endless spin
 * and the bob; GoUp raises m_stop to end the bob and launches the flight, which takes over the
 * height from wherever the bob left it. The spin keeps running during the flight.
 */
#include "runner/CoinController.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "runner/CoinManager.h"

namespace Runner {

using Engine::Mathf::Clamp01;

void CoinController::Start() {
    StartRoutine(Spin());
    StartRoutine(Bob());
}

void CoinController::SetHeight(float y) {
    Engine::Vector3 p = transform().position();
    p.y = y;
    transform().SetPosition(p);
}

Engine::Routine CoinController::Spin() {
    for (;;) {
        // The step is per frame, not per second: a full turn takes 360 / 2 = 180 frames at
        // whatever the frame rate is.
        transform().Rotate({0, k_SpinDegrees, 0});
        co_await Engine::NextFrame{};
    }
}

Engine::Routine CoinController::Bob() {
    while (!m_stop) {
        float startY = transform().position().y;
        float endY = startY + k_BobHeight;
        // Both halves test m_stop after every wait, so a bob interrupted midway writes no further
        // height and can't fight FlyUp over y.
        for (float t = 0; t < k_BobHalf && !m_stop;) {
            t += Engine::Time::deltaTime();
            // Clamping makes the last step land on the end height: t = 0.52 gives 1.04, cut to 1.
            SetHeight(startY + (endY - startY) * Clamp01(t / k_BobHalf));
            co_await Engine::NextFrame{};
        }
        for (float r = 0; r < k_BobHalf && !m_stop;) {
            r += Engine::Time::deltaTime();
            SetHeight(endY + (startY - endY) * Clamp01(r / k_BobHalf));
            co_await Engine::NextFrame{};
        }
    }
}

void CoinController::GoUp() {
    m_stop = true;
    StartRoutine(FlyUp());
}

Engine::Routine CoinController::FlyUp() {
    float startY = transform().position().y;
    float endY = startY + k_FlyHeight;
    for (float t = 0; t < k_BobHalf;) {
        t += Engine::Time::deltaTime();
        SetHeight(startY + (endY - startY) * Clamp01(t / k_BobHalf));
        co_await Engine::NextFrame{};
    }
    if (auto* collider = GetComponent<Engine::Collider>())
        collider->SetEnabled(true);
    transform().SetPosition(Engine::Vector3::zero());
    if (CoinManager* coins = CoinManager::Instance())
        transform().SetParent(&coins->transform());
    // Last: deactivating stops this routine.
    sceneObject().SetActive(false);
}

} // namespace Runner
