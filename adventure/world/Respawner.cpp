/*
 * Samples the player's transform on a timer into a short list, newest at the back, from which
 * RestoreLast takes its snapshots.
 */
#include "adventure/world/Respawner.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Adventure {

void Respawner::Start() {
    // Backdated by a whole period, so the first snapshot is due as soon as time moves on rather
    // than 5 seconds later.
    lastCheck = Engine::Time::time() - savePeriod;
}

void Respawner::Update() {
    if (paused)
        return;
    const float now = Engine::Time::time();
    if (!(now - lastCheck > savePeriod))
        return;
    lastCheck = now;
    if (Engine::SceneObject* p = player.get()) {
        savedStates.push_back({p->transform().position(), p->transform().rotation()});
        // The oldest snapshot is at the front; the ninth push drops it.
        if (savedStates.size() > k_MaxSnapshots)
            savedStates.erase(savedStates.begin());
    }
}

void Respawner::RestoreLast() {
    if (savedStates.empty())
        return;
    const Snapshot last = savedStates.back();
    savedStates.pop_back();
    if (Engine::SceneObject* p = player.get())
        p->transform().SetPositionAndRotation(last.position, last.rotation);
}

} // namespace Adventure
