#pragma once
// Pieces both battle builds share, the sandbox and the game's levels: the home base's working
// parts and the registration of an agent configuration.

#include "content/battle/TemplateHook.h"

#include "battle/agents/AgentConfiguration.h"
#include "battle/level/PlayerHomeBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace TowerDefense::Content {

/// Makes the block the base of a route: the player's home base with `health`, a trigger that
/// takes the attackers in (2.4 across the ground for a block 3 wide), the end node of the route,
/// its charge and attack sparks and sounds. The block brings its own look and solid collider
/// and sits on the Node layer.
Level::PlayerHomeBase& MakeHomeBase(Engine::SceneObject& block, float health);

/// The world's agent configuration named `asset`: registered once per process, its template
/// made by `makeTemplate(hook)` for each world.
const Agents::Data::AgentConfiguration&
AgentConfigurationAsset(const char* asset, const char* name, const char* description,
                        Engine::TemplateRef (*makeTemplate)(TemplateHook),
                        TemplateHook hook = nullptr);

} // namespace TowerDefense::Content
