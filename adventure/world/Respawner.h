#pragma once
// Keeps the player's position and rotation every `savePeriod` seconds (the 8 newest), so a
// fall can put her back where she last stood.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Adventure {

class Respawner : public Engine::Component {
public:
    static constexpr size_t k_MaxSnapshots = 8;
    struct Snapshot {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };

    Engine::Ref<Engine::SceneObject> player;
    float savePeriod = 5;
    std::vector<Snapshot> savedStates;
    float lastCheck = 0;
    bool paused = false;

    void Pause() { paused = true; }
    void Resume() { paused = false; }
    /// Puts the player at the newest snapshot and forgets it; nothing without one.
    void RestoreLast();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Adventure
