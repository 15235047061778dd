/*
 * Keeps a list of the valid targets inside a trigger collider, makes the nearest one current and
 * turns a turret toward it. The trigger callbacks add and drop entries, and each target's
 * TargetRangeWatch calls OnTargetRemoved when the target is removed while in range. Update
 * searches only while nothing is current, then aims. Exit and removal both pass through
 * LoseIfCurrent, which raises lostTarget, whereas ResetTargetter clears everything without raising
 * it.
 */
#include "battle/towers/Targetter.h"

#include "battle/towers/TargetRangeWatch.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Colliders.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace TowerDefense::Targetting {

using Engine::Quaternion;
using Engine::Vector3;

namespace {
// fmod keeps the sign and leaves a value between -360 and 360, so one shift is enough: 350 becomes
// -10 and -190 becomes 170.
float WrapPitch(float x) {
    x = std::fmod(x, 360.0f);
    if (x < -180)
        x += 360;
    else if (x > 180)
        x -= 360;
    return x;
}
} // namespace

void Targetter::OnCreate() {
    if (!attachedCollider)
        attachedCollider = GetComponent<Engine::Collider>();
    m_TargetsInRange.reserve(k_UsualTargets);
    m_AllTargets.reserve(k_UsualTargets);
}

// With no collider both casts give null and the radius is 0, the same as for any other shape.
float Targetter::effectRadius() const {
    const Engine::Collider* c = attachedCollider.get();
    if (auto* sphere = dynamic_cast<const Engine::SphereCollider*>(c))
        return sphere->radius();
    if (auto* capsule = dynamic_cast<const Engine::CapsuleCollider*>(c))
        return capsule->radius();
    return 0;
}

// A side without an alignment provider, ours or theirs, counts as harmable; CanHarm decides only
// when both have one.
bool Targetter::IsTargetableValid(const Targetable* t) const {
    if (!t)
        return false;
    const Core::Health::IAlignmentProvider* theirs = t->configuration.alignmentProvider();
    return !alignment || !theirs || alignment->CanHarm(theirs);
}

void Targetter::OnTriggerEnter(Engine::Collider& other) {
    auto* t = other.sceneObject().GetComponent<Targetable>();
    if (!IsTargetableValid(t))
        return;
    // There is no duplicate check: each enter adds an entry and each exit drops one. The watch
    // lists this targetter once regardless, so Drop has to look for other entries before it
    // unregisters.
    m_TargetsInRange.emplace_back(t);
    TargetRangeWatch::Of(*t).Add(*this);
    targetEntersRange().Raise(*t);
}

void Targetter::OnTriggerExit(Engine::Collider& other) {
    auto* t = other.sceneObject().GetComponent<Targetable>();
    if (!IsTargetableValid(t))
        return;
    // Listeners hear of the exit while the target is still in the list and may still be current.
    // Its position is looked up only after these events, because a listener may change the list.
    targetExitsRange().Raise(*t);
    LoseIfCurrent(*t);
    auto it = std::find(m_TargetsInRange.begin(), m_TargetsInRange.end(), t);
    if (it != m_TargetsInRange.end())
        Drop(size_t(it - m_TargetsInRange.begin()));
}

void Targetter::OnTargetRemoved(Core::Health::DamageableBehaviour& removed) {
    LoseIfCurrent(removed);
    // The watch has forgotten this targetter already: drop every entry without telling it.
    std::erase_if(m_TargetsInRange,
                  [&](const Engine::Ref<Targetable>& t) { return t.get() == &removed; });
}

void Targetter::LoseIfCurrent(const Core::Health::DamageableBehaviour& target) {
    if (m_CurrentTargetable.get() != &target)
        return;
    // Raised before the reference is cleared, so listeners can still read the lost target through
    // currentTarget().
    lostTarget().Raise();
    m_HadTarget = false;
    m_CurrentTargetable.Reset();
    m_XRotationCorrectionTime = 0;
}

void Targetter::Drop(size_t index) {
    // Read before the erase, which destroys the reference. A null one has no watch left to tell.
    Targetable* t = m_TargetsInRange[index].get();
    m_TargetsInRange.erase(m_TargetsInRange.begin() + std::ptrdiff_t(index));
    if (!t ||
        std::find(m_TargetsInRange.begin(), m_TargetsInRange.end(), t) != m_TargetsInRange.end())
        return;
    if (auto* watch = t->GetComponent<TargetRangeWatch>())
        watch->Remove(*this);
}

// Skips dead and inactive entries but leaves them in the list; GetNearestTargetable is what drops
// them.
const std::vector<Targetable*>& Targetter::GetAllTargets() const {
    m_AllTargets.clear();
    for (const Engine::Ref<Targetable>& e : m_TargetsInRange)
        if (Targetable* t = e.get(); t && !t->isDead() && t->sceneObject().activeInHierarchy())
            m_AllTargets.push_back(t);
    return m_AllTargets;
}

Targetable* Targetter::GetNearestTargetable() {
    const Vector3 here = transform().position();
    Targetable* nearest = nullptr;
    float best = Engine::Mathf::Infinity;
    // Walks backward so that Drop(i) shifts only entries already visited. With the strict
    // comparison below, the latest to enter wins a tie: distances 5, 3, 3 give the last entry.
    for (size_t i = m_TargetsInRange.size(); i-- > 0;) {
        Targetable* t = m_TargetsInRange[i].get();
        if (!t || t->isDead() || !t->sceneObject().activeInHierarchy()) {
            Drop(i);
            continue;
        }
        const float d = (t->position() - here).magnitude();
        if (d < best) {
            best = d;
            nearest = t;
        }
    }
    return nearest;
}

void Targetter::ResetTargetter() {
    while (!m_TargetsInRange.empty())
        Drop(m_TargetsInRange.size() - 1);
    m_CurrentTargetable.Reset();
    // Replacing the object invalidates event references taken earlier from the accessors. Without
    // listeners the old object stays, which saves an allocation.
    if (m_Notifications->HasListeners())
        m_Notifications = std::make_unique<Notifications>(); // drops every listener
    if (Engine::SceneObject* t = turret.get())
        t->transform().SetLocalRotation(Quaternion::identity());
}

void Targetter::Start() {
    m_SearchTimer = searchRate;
    m_WaitTimer = idleWaitTime;
}

void Targetter::Update() {
    m_SearchTimer -= Engine::Time::deltaTime();
    // The timer also runs down while a target is held and restarts only on a successful search.
    // Once it has expired, a loss or a new arrival is therefore answered at the next Update.
    if (m_SearchTimer <= 0 && !m_CurrentTargetable && !m_TargetsInRange.empty()) {
        m_CurrentTargetable = GetNearestTargetable();
        if (Targetable* t = m_CurrentTargetable.get()) {
            acquiredTarget().Raise(*t);
            m_SearchTimer = searchRate;
        }
    }
    AimTurret();
    m_HadTarget = bool(m_CurrentTargetable);
}

void Targetter::AimTurret() {
    Engine::SceneObject* turretObject = turret.get();
    if (!turretObject)
        return;
    Engine::Transform& t = turretObject->transform();
    const float dt = Engine::Time::deltaTime();
    if (Targetable* target = m_CurrentTargetable.get()) {
        // Refilled on every aimed frame, so the idle wait is counted from the moment the target is
        // lost.
        m_WaitTimer = idleWaitTime;
        Vector3 aim = target->position();
        if (onlyYTurretRotation)
            aim.y = t.position().y;
        const Vector3 look = aim - t.position();
        if (look.sqrMagnitude() <= 0)
            return; // target at the turret: keep the rotation
        const Vector3 e = Quaternion::LookRotation(look).eulerAngles();
        // Wrapping comes before the clamp: with a range of -20 to 20, a pitch of 350 counts as -10
        // and is kept, where unwrapped it would be forced to 20.
        const float x = std::clamp(WrapPitch(e.x), turretXRotationRange.x, turretXRotationRange.y);
        t.SetRotation(Quaternion::Euler(x, e.y, e.z));
        return;
    }
    if (m_WaitTimer > 0) {
        m_WaitTimer -= dt;
        // Drawn once, as the wait runs out. The random value is mapped from 0..1 to -1..1, so an
        // idle speed of 39 gives a sweep between -39 and 39 degrees per second, either way round.
        if (m_WaitTimer <= 0)
            m_CurrentRotationSpeed = idleRotationSpeed * (Engine::Random::value() * 2 - 1);
        return;
    }
    const Vector3 e = t.eulerAngles();
    // Wrapped so that levelling takes the short way: 350 is treated as -10 and rises to 0.
    const float x = WrapPitch(e.x);
    const float c = Engine::Mathf::Clamp01(m_XRotationCorrectionTime);
    m_XRotationCorrectionTime =
        Engine::Mathf::Clamp01((m_XRotationCorrectionTime + dt) / idleCorrectionTime);
    t.SetEulerAngles({x + (0 - x) * c, e.y + m_CurrentRotationSpeed * dt, e.z});
}

} // namespace TowerDefense::Targetting
