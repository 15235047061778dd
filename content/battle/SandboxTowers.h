#pragma once
// The sandbox's towers, one of each kind, with two or three levels each:
//   Laser      hitscan, 2 damage (3 at level 1), 4 shots a second, range 4
//   Rocket     homing with lead, 6 damage plus 3 splash, 1 shot a second, range 6
//   Mortar     2 x 2, ballistic at launch speed 12 on the low arc, 4 + 5 splash, range 8
//   Emp        slows agents in range 3 to 0.5 of their speed (0.4 at level 1)
//   Generator  +2 into the level's currency twice a second
// Every tower carves its footprint out of the navigation mesh.
// Prices (cost / sell per level): Laser 20/10, 30/25, 50/50; the others 40/20, 50/40.
// Made per world: templates' inert copies must not outlive the world they were read in.

#include "content/battle/TemplateHook.h"

#include "engine/scene/Template.h"

namespace TowerDefense::Content {

struct SandboxTowers {
    Engine::TemplateRef laser;
    Engine::TemplateRef rocket;
    Engine::TemplateRef mortar;
    Engine::TemplateRef emp;
    Engine::TemplateRef generator;

    /// `hook` runs on the root of every copy of a tower and of a flying shot, once it is built.
    static SandboxTowers Make(TemplateHook hook = nullptr);
};

} // namespace TowerDefense::Content
