#pragma once
// The sandbox's enemies. Both walk the node path on the navigation mesh, charge at the base and
// hit it for 1; both have health 10, speed 4, a collider on the Enemy layer, pay 2 coins when
// the player's side kills them and are pooled.
//   Walker  an attacking agent: a tower blocking its way is bitten (2 damage, twice a second,
//           within 2.5) until it is gone.
//   Flyer   flies over towers that block its way.
// Made per world (kept by the world's agent configurations), so their inert copies go with it.

#include "content/battle/TemplateHook.h"

#include "engine/scene/Template.h"

namespace TowerDefense::Content {

/// `hook` runs on the root of every copy, once the agent is built.
Engine::TemplateRef MakeSandboxWalkerTemplate(TemplateHook hook = nullptr);
Engine::TemplateRef MakeSandboxFlyerTemplate(TemplateHook hook = nullptr);

} // namespace TowerDefense::Content
