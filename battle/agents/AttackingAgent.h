#pragma once
// An agent that, when towers block its path, attacks the tower nearest the end of its blocked
// path with an attack affector of its own until that tower is gone, then walks on.
//
// Needs an Affectors::AttackAffector on the same object (with a launcher beside it) whose
// targetter sits on a child object: the targetter is moved to where the blocked path ends to
// find the tower in the way, and the attack range is measured from the agent.

#include "battle/agents/Agent.h"

#include "engine/scene/Ref.h"

namespace TowerDefense::Towers {
class Tower;
}
namespace TowerDefense::Affectors {
class AttackAffector;
}

namespace TowerDefense::Agents {

class AttackingAgent : public Agent {
public:
    /// The tower it goes for: the one its targetter saw at the end of the blocked path.
    Towers::Tower* targetTower() const { return m_TargetTower.get(); }
    bool isAttacking() const { return m_IsAttacking; }

    void Initialize() override;
    void Remove() override;

protected:
    void OnCreate() override;
    void OnPartialPathUpdate() override;
    /// Waits until the tower it bites is gone, then walks on.
    void AttackingUpdate() override;
    /// The tower it went for is removed (sold or destroyed).
    virtual void OnTargetTowerDestroyed(Core::Health::DamageableBehaviour& tower);

private:
    void SetTargetTower(Towers::Tower* tower);
    /// The targetter back on the agent itself.
    void ReturnTargetter();

    Engine::Ref<Towers::Tower> m_TargetTower;
    Engine::Ref<Affectors::AttackAffector> m_AttackAffector;
    bool m_IsAttacking = false;
    Engine::Event<Core::Health::DamageableBehaviour&>::Subscription m_TargetRemoved;
};

} // namespace TowerDefense::Agents
