/*
 * A routine started with the component loops forever, calling TrySpawn until enough attempts of a
 * batch succeed. Each attempt picks a point, drops it to the ground and rejects it when it
 * projects inside the view.
 */
#include "missions/ContinuousSpawner.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/time/Random.h"

#include <cmath>

void ContinuousSpawner::Start() {
    StartRoutine(SpawnRoutine());
}

bool ContinuousSpawner::TrySpawn() {
    ++m_Attempts;
    // Converted to radians; bearing 0 points along +z and 90 degrees along +x.
    const float bearing = Engine::Random::Range(0.0f, 360.0f) * 0.017453293f;
    const float distance = Engine::Random::Range(minDistance, maxDistance);
    const Engine::Vector3 from = transform().position();
    Engine::Vector3 at{from.x + std::sin(bearing) * distance, from.y,
                       from.z + std::cos(bearing) * distance};
    Engine::RaycastHit hit;
    if (Engine::Physics::Raycast({at.x, from.y + 100, at.z}, {0, -1, 0}, hit,
                                 Engine::Physics::k_Infinity,
                                 static_cast<int32_t>(Engine::LayerMask::GetMask({"Terrain"}))))
        at.y = hit.point.y + yOffset;
    const Engine::Camera* camera = mainCamera.get();
    if (camera) {
        const Engine::Vector3 v = camera->WorldToViewportPoint(at);
        if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1)
            return false; // in sight
    }
    if (objectToSpawn)
        objectToSpawn->Instantiate(at, Engine::Quaternion::identity());
    // Counts as placed even with no template set, so the batch still ends.
    ++m_Spawned;
    return true;
}

Engine::Routine ContinuousSpawner::SpawnRoutine() {
    for (;;) {
        // Read only between batches: clearing the flag mid-batch lets that batch finish, then
        // causes one pause before it is set again.
        if (!isSpawning) {
            co_await Engine::WaitForSeconds{pauseDuration};
            isSpawning = true;
        }
        for (int placed = 0; placed < numberOfObjects;) {
            if (TrySpawn())
                ++placed;
            // Rejected attempts wait too, which spreads the retries over time.
            co_await Engine::WaitForSeconds{spawnInterval};
        }
        co_await Engine::WaitForSeconds{spawnDuration};
    }
}
