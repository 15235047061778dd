#pragma once
// Keeps placing objects on the ground around itself, out of the camera's sight: batches of
// numberOfObjects, one attempt every spawnInterval seconds at a random bearing and a distance in
// [minDistance, maxDistance], on the "Terrain" layer below (or at the spawner's height when the
// ray misses) plus yOffset; an attempt whose point the camera sees does not count. After a batch
// it rests spawnDuration seconds; with isSpawning off it first waits pauseDuration. Placed
// objects are never removed.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <memory>

namespace Engine {
class Camera;
}

class ContinuousSpawner : public Engine::Component {
public:
    std::shared_ptr<const Engine::Template> objectToSpawn;
    int numberOfObjects = 5;
    float minDistance = 5;
    float maxDistance = 15;
    float yOffset = 2;
    float spawnInterval = 2;
    float spawnDuration = 300;
    float pauseDuration = 300;
    Engine::Ref<Engine::Camera> mainCamera;
    bool isSpawning = true;

    int spawned() const { return m_Spawned; }
    int attempts() const { return m_Attempts; }

protected:
    void Start() override;

private:
    Engine::Routine SpawnRoutine();
    bool TrySpawn();
    int m_Spawned = 0;
    int m_Attempts = 0;
};
