#pragma once
// The three enemy kinds as content: animator controllers, figures from primitives, weapons,
// sounds and ragdolls.
//
// How the figures move: the engine animates no transforms, so EnemyPose turns named parts by
// the animator's current state: the chomper's jaw snaps in "Attack" and its body bobs while it
// runs, the spitter's head recoils when it shoots, the grenadier's fist swings in "Punch", its
// whole body turns in "Spin" and its arm lifts the growing grenade in "RangeAttack"; every kind
// leans back when hit and falls over when it dies.

#include "adventure/enemies/ChomperBehavior.h"
#include "adventure/enemies/GrenadierBehaviour.h"
#include "adventure/enemies/SpitterBehaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Content::AdventureKit {

class EnemyPose : public Engine::Component {
public:
    struct Rule {
        int stateHash = 0;
        Engine::Ref<Engine::SceneObject> part;
        Engine::Vector3 euler; ///< the turn at the height of the move
        bool loop = false;     ///< swings back and forth every cycle, else out and back once
        bool hold = false;     ///< keeps the turn to the end (a fall)
    };
    std::vector<Rule> rules;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<std::pair<Engine::Ref<Engine::SceneObject>, Engine::Quaternion>> m_Rest;
};

Adventure::ChomperBehavior& BuildChomper(Engine::Vector3 at, float headingDegrees);
Adventure::SpitterBehaviour& BuildSpitter(Engine::Vector3 at, float headingDegrees);
Adventure::GrenadierBehaviour& BuildGrenadier(Engine::Vector3 at, float headingDegrees);

} // namespace Content::AdventureKit
