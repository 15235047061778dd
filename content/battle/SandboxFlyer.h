#pragma once
// The sandbox's flying agent: walks the node path on the navigation mesh, flies over towers
// that block it, charges at the base and hits it for 1. Health 10, speed 4, 2 coins when the
// player's side kills it, pooled, on the Enemy layer like the stand-in.

#include "engine/scene/Template.h"

namespace TowerDefense::Content {

Engine::TemplateRef MakeSandboxFlyerTemplate();

} // namespace TowerDefense::Content
