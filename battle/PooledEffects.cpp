/*
 * Takes a copy of an effect from Poolable, places it and starts its particles, handing the copy
 * back to the caller.
 */
#include "battle/PooledEffects.h"

#include "battle/projectiles/PoolableEffect.h"

#include "core/Poolable.h"

#include "engine/render/ParticleSystem.h"

namespace TowerDefense {

Engine::SceneObject* PlayPooledEffect(const Engine::TemplateRef& effectTemplate,
                                      Engine::Vector3 position) {
    Engine::SceneObject* copy = Core::Utilities::Poolable::TryGetPoolable(effectTemplate);
    if (!copy)
        return nullptr;
    // Moved before anything plays, so the effect starts at the new point.
    copy->transform().SetPosition(position);
    if (auto* effect = copy->GetComponent<Effects::PoolableEffect>())
        effect->TurnOnAllSystems();
    // Independent of the component above: a copy may have either, both or neither.
    if (auto* particles = copy->GetComponentInChildren<Engine::ParticleSystem>())
        particles->Play();
    return copy;
}

} // namespace TowerDefense
