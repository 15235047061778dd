/*
 * Dresses an obstacle with random variation once in Start, then spins it each frame if the draw
 * said so. Centring runs as a routine started from Start, so it acts after the rotation and scale
 * are set and changes only the local position.
 */
#include "runner/ObstacleContrller.h"

#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "runner/RoadManager.h"

namespace Runner {

using Engine::Random::Range;

namespace {
Engine::Vector3 RandomBetween(Engine::Vector3 lo, Engine::Vector3 hi) {
    float x = Range(lo.x, hi.x);
    float y = Range(lo.y, hi.y);
    float z = Range(lo.z, hi.z);
    return {x, y, z};
}
} // namespace

void ObstacleContrller::Start() {
    if (randomRotationAtStart)
        transform().SetEulerAngles(RandomBetween(minRotation, maxRotation));
    // The draw stays within 0.001 to 0.999, so a frequency of 0 never scales and a frequency of 1
    // does so every time; rotationFrequency below works alike.
    if (Range(0.001f, 0.999f) <= scaleFrequency)
        transform().SetLocalScale(RandomBetween(minScale, maxScale));
    currentSpeedRotation = Range(minSpeedRotation, maxSpeedRotaion);
    isRotate = Range(0.001f, 0.999f) <= rotationFrequency;
    StartRoutine(MoveToCenter());
}

Engine::Routine ObstacleContrller::MoveToCenter() {
    co_await Engine::WaitForSeconds{k_CenterDelay};
    if (!isCenter)
        co_return;
    RoadManager* road = RoadManager::Instance();
    float height = road ? road->tunnelHeight : RoadManager::k_DefaultTunnelSize;
    Engine::Vector3 local = transform().localPosition();
    transform().SetLocalPosition({0, height / 2, local.z});
}

void ObstacleContrller::Update() {
    if (isRotate)
        transform().Rotate(dirRotation * (currentSpeedRotation * Engine::Time::deltaTime()));
}

} // namespace Runner
