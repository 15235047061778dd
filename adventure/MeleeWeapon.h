#pragma once
// A melee weapon (the heroine's staff, a chomper's jaws, a grenadier's fist). Between
// BeginAttack and EndAttack, every physics step sweeps a sphere per attack point from where it
// was at the last step to where it is now, so a fast swing cannot pass through a thin enemy,
// and a still one finds an enemy it stands in. Each touched Damageable on a target layer, other
// than the owner's own, gets a hit; the victim's invulnerability window limits the damage.

#include "adventure/RandomAudioPlayer.h"
#include "adventure/TimeEffect.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <array>
#include <vector>

namespace Adventure {

struct AttackPoint {
    float radius = 0;
    Engine::Vector3 offset; ///< in the root's local space
    Engine::Ref<Engine::SceneObject> attackRoot;
};

class MeleeWeapon : public Engine::Component {
public:
    static constexpr int PARTICLE_COUNT = 10;

    int damage = 1;
    Engine::TemplateRef hitParticleTemplate;
    uint32_t targetLayers = 0;
    std::vector<AttackPoint> attackPoints;
    std::vector<Engine::Ref<TimeEffect>> effects;
    Engine::Ref<RandomAudioPlayer> hitAudio, attackAudio;

    void SetOwner(Engine::SceneObject& owner) { m_Owner = &owner; }
    void BeginAttack(bool thowingAttack);
    void EndAttack() { m_InAttack = false; }
    bool inAttack() const { return m_InAttack; }
    bool throwingHit() const { return m_IsThrowingHit; }
    void SetThrowingHit(bool throwing) { m_IsThrowingHit = throwing; }
    int currentParticle() const { return m_CurrentParticle; }

protected:
    void OnCreate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Vector3 WorldPosition(const AttackPoint& point) const;
    void CheckDamage(Engine::Collider& other, const AttackPoint& point);

    Engine::Ref<Engine::SceneObject> m_Owner;
    std::vector<Engine::Vector3> m_PreviousPos;
    Engine::Vector3 m_Direction; // sent with hits; stays zero
    bool m_IsThrowingHit = false;
    bool m_InAttack = false;
    std::array<Engine::Ref<Engine::ParticleSystem>, PARTICLE_COUNT> m_ParticlesPool;
    int m_CurrentParticle = 0;
};

} // namespace Adventure
