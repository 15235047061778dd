#pragma once
// Picks which of an effect's two particle systems runs. The game runs as on mobile devices, so
// the mobile set is the one kept: the default system's object is switched off (unless it is the
// mobile one) and the mobile system's object on. It acts when created, so it goes on the
// effect before a PoolableEffect that collects the systems still active.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class ParticleSystem;
}

namespace TowerDefense::Effects {

class MobileParticleSelector : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> defaultParticles;
    Engine::Ref<Engine::ParticleSystem> mobileParticles;

protected:
    void OnCreate() override;
};

} // namespace TowerDefense::Effects
