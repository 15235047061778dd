#pragma once
// Attacks the targetables in reach: Damage() waits 0.4 s (the swing) and then attacks every one
// still usable — one destroyed or deactivated during the swing is skipped.

#include "engine/scene/Component.h"
#include "missions/TargetsInReach.h"

class SagaAttack : public Engine::Component {
public:
    static constexpr float k_Swing = 0.4f;

    void Damage();
    const TargetsInReach& targets() const { return m_targets; }

protected:
    void OnTriggerEnter(Engine::Collider& other) override { m_targets.Enter(other); }
    void OnTriggerExit(Engine::Collider& other) override { m_targets.Exit(other); }

private:
    Engine::Routine AttackRoutine();
    TargetsInReach m_targets;
};
