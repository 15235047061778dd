/*
 * Leaves the system switched on when both references name the same one, and with no mobile system
 * set simply switches the default off.
 */
#include "battle/projectiles/MobileParticleSelector.h"

#include "engine/render/ParticleSystem.h"

namespace TowerDefense::Effects {

void MobileParticleSelector::OnCreate() {
    Engine::ParticleSystem* selected = mobileParticles.get();
    if (Engine::ParticleSystem* fallback = defaultParticles.get())
        fallback->sceneObject().SetActive(fallback == selected);
    if (selected)
        selected->sceneObject().SetActive(true);
}

} // namespace TowerDefense::Effects
