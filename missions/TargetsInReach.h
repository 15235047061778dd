#pragma once
// The targetables in reach of a trigger, as SagaHAP and SagaAttack track them: a collider that
// enters and carries a targetable is added (once, however many colliders it has) and targeted;
// one that leaves is removed and untargeted. Cleaning drops the destroyed and the inactive.

#include "engine/scene/Ref.h"
#include "packages/quests/Targetable.h"

#include <vector>

namespace Engine {
class Collider;
}

class TargetsInReach {
public:
    void Enter(Engine::Collider& other);
    void Exit(Engine::Collider& other);
    void Clean();
    /// A copy to walk while the callees change the list.
    std::vector<Engine::Ref<Quests::Targetable>> Snapshot() const { return m_targets; }
    size_t size() const { return m_targets.size(); }

    /// Alive and active in the scene.
    static bool Usable(const Engine::Ref<Quests::Targetable>& target);

private:
    std::vector<Engine::Ref<Quests::Targetable>> m_targets;
};
