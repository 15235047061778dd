#pragma once
// A tower level's eyes: a trigger collider keeping the valid targets in range (in order of
// entry), choosing the nearest as the current target and turning a turret toward it. A target
// stays current until it leaves, dies or is removed; a nearer one never takes its place.

#include "battle/health/Targetable.h"

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <vector>

namespace Engine {
class Collider;
}

namespace TowerDefense::Targetting {

using ActionGameFramework::Health::Targetable;

class Targetter : public Engine::Component {
public:
    Engine::Event<Targetable&>& targetEntersRange() { return m_Notifications->targetEntersRange; }
    Engine::Event<Targetable&>& targetExitsRange() { return m_Notifications->targetExitsRange; }
    Engine::Event<Targetable&>& acquiredTarget() { return m_Notifications->acquiredTarget; }
    Engine::Event<>& lostTarget() { return m_Notifications->lostTarget; }

    Engine::Ref<Engine::SceneObject> turret;
    /// Allowed pitch of the turret, degrees (min, max).
    Engine::Vector2 turretXRotationRange{0, 359};
    bool onlyYTurretRotation = false;
    /// Seconds between searches for a new target.
    float searchRate = 0;
    float idleRotationSpeed = 39;
    float idleCorrectionTime = 2;
    /// The range trigger; empty: the collider on this object.
    Engine::Ref<Engine::Collider> attachedCollider;
    float idleWaitTime = 2;
    /// The tower's side: only what it may harm is a target.
    const Core::Health::IAlignmentProvider* alignment = nullptr;

    /// Radius of a sphere or capsule range, else 0.
    float effectRadius() const;
    Targetable* currentTarget() const { return m_CurrentTargetable.get(); }
    /// The valid targets in range that are still alive (gone and dead ones are skipped). The
    /// list is this targetter's own buffer, reused: it holds until the next call.
    const std::vector<Targetable*>& GetAllTargets() const;

    virtual bool IsTargetableValid(const Targetable* targetable) const;
    /// Forgets every target and every listener of the four notifications; the turret faces
    /// forward again.
    void ResetTargetter();

protected:
    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;
    void Start() override;
    void Update() override;
    virtual Targetable* GetNearestTargetable();
    virtual void AimTurret();

private:
    struct Notifications {
        Engine::Event<Targetable&> targetEntersRange;
        Engine::Event<Targetable&> targetExitsRange;
        Engine::Event<Targetable&> acquiredTarget;
        Engine::Event<> lostTarget;

        bool HasListeners() const {
            return targetEntersRange.hasListeners() || targetExitsRange.hasListeners() ||
                   acquiredTarget.hasListeners() || lostTarget.hasListeners();
        }
    };
    friend class TargetRangeWatch;
    /// The target's removal, heard through its watch: it leaves the range at once.
    void OnTargetRemoved(Core::Health::DamageableBehaviour& removed);
    void LoseIfCurrent(const Core::Health::DamageableBehaviour& target);
    /// Drops the entry; the target's watch forgets this targetter once no entry of it is left.
    void Drop(size_t index);

    static constexpr size_t k_UsualTargets = 32; // room reserved as it is made
    std::unique_ptr<Notifications> m_Notifications = std::make_unique<Notifications>();
    std::vector<Engine::Ref<Targetable>> m_TargetsInRange; // in order of entry
    mutable std::vector<Targetable*> m_AllTargets;         // GetAllTargets' buffer
    float m_SearchTimer = 0;
    float m_WaitTimer = 0;
    Engine::Ref<Targetable> m_CurrentTargetable;
    float m_XRotationCorrectionTime = 0;
    bool m_HadTarget = false;
    float m_CurrentRotationSpeed = 0;
};

} // namespace TowerDefense::Targetting
