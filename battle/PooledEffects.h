#pragma once
// Effects that play once where something happened (hits, deaths): a pooled copy of the effect
// template, moved to the point and played.

#include "engine/math/Vector.h"
#include "engine/scene/Template.h"

namespace Engine {
class SceneObject;
}

namespace TowerDefense {

/// The copy (null when the template gives none), with its particle systems playing.
Engine::SceneObject* PlayPooledEffect(const Engine::TemplateRef& effectTemplate,
                                      Engine::Vector3 position);

} // namespace TowerDefense
