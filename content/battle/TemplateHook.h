#pragma once
// What a level adds to every copy of the sandbox's templates: called on the root of each copy
// once the template has built it. Empty: the plain template.

#include "engine/scene/SceneObject.h"

namespace TowerDefense::Content {

using TemplateHook = void (*)(Engine::SceneObject& root);

} // namespace TowerDefense::Content
