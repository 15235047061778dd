#pragma once
// Effects that follow projectiles: a pooled effect whose particle systems and trails are
// switched off while it waits in its pool (when it is switched off on its way back), and the
// component on a projectile that takes one on each firing, keeps it at the projectile, and lets it
// linger and pool itself afterwards.

#include "battle/projectiles/IProjectile.h"
#include "battle/projectiles/ProjectileHelpers.h"

#include "core/Poolable.h"

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

#include <vector>

namespace Engine {
class ParticleSystem;
class TrailRenderer;
} // namespace Engine

namespace TowerDefense::Effects {

class PoolableEffect : public Core::Utilities::Poolable {
public:
    void StopAll();
    void TurnOnAllSystems();
    void TurnOffAllSystems();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_Systems;
    std::vector<Engine::Ref<Engine::TrailRenderer>> m_Trails;
    bool m_EffectsEnabled = true;
};

class ProjectileEffect : public Engine::Component {
public:
    Engine::TemplateRef effectTemplate;
    /// Empty: this object.
    Engine::Ref<Engine::SceneObject> followTransform;

protected:
    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnFired();

    Engine::Ref<Engine::SceneObject> m_SpawnedEffect;
    Engine::Ref<SelfDestroyTimer> m_DestroyTimer;
    Engine::Ref<PoolableEffect> m_Resetter;
    Engine::Event<>::Subscription m_FiredSubscription;
};

} // namespace TowerDefense::Effects
