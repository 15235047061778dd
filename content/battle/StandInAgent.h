#pragma once
// A placeholder enemy: walks in a straight line to the home base nearest its starting node
// (by way of any node it is sent to), hits it with its Damager and leaves. Killed by the
// player's side it drops 2 coins. It has a health record, a collider on the Enemy layer
// and is pooled, so towers can shoot it and waves can count it.

#include "battle/agents/Agent.h"
#include "battle/level/PlayerHomeBase.h"

#include "engine/scene/Template.h"

namespace TowerDefense::Content {

class StandInAgent : public Agents::Agent {
public:
    float speed = 4;
    /// Distance to the base at which it attacks.
    float reach = 0.75f;

    float movementSpeed() const override { return speed; }
    void SetMovementSpeed(float s) override { speed = s; }
    void SetNode(Nodes::Node& node) override;
    Level::PlayerHomeBase* target() const { return m_Target.get(); }

    /// Health 10, speed 4, base damage 1, enemy side, pooled. Made per world (kept by the
    /// world's agent configuration), so its inert copy goes with the world.
    static Engine::TemplateRef MakeTemplate();

protected:
    void Update() override;
    /// Walks straight to the point, then on to the base.
    void NavigateTo(Engine::Vector3 point) override;

private:
    Engine::Ref<Level::PlayerHomeBase> m_Target;
    bool m_HasWaypoint = false;
};

} // namespace TowerDefense::Content
