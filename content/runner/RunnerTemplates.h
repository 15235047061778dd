#pragma once
// The runner's objects, drawn from primitives: the road part (four walls, a light ring and the
// item plane), three obstacle kinds, the coin and the player models.

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"

#include <memory>
#include <vector>

namespace Content::Runner {

/// The inner size of the tunnel the templates are drawn for.
inline constexpr float k_TunnelWidth = 6;
inline constexpr float k_TunnelHeight = 4.5f;
/// The physics layer of the obstacles' solid bodies (their passing slabs stay on the default).
inline constexpr int k_ObstacleLayer = 9;

/// The materials the colour manager tints each run.
struct TunnelMaterials {
    std::shared_ptr<Engine::Material> walls = std::make_shared<Engine::Material>("TunnelWalls");
    std::shared_ptr<Engine::Material> floor = std::make_shared<Engine::Material>("TunnelFloor");
    std::shared_ptr<Engine::Material> ceiling = std::make_shared<Engine::Material>("TunnelCeiling");
    std::shared_ptr<Engine::Material> rings = std::make_shared<Engine::Material>("TunnelRings");
    std::shared_ptr<Engine::Material> obstacles = std::make_shared<Engine::Material>("Obstacles");
};

/// Obstacles tagged "Enemy" (solid body and a passing slab behind it).
std::vector<Engine::TemplateRef> ObstacleTemplates(const TunnelMaterials& materials);
/// A golden coin tagged "Gold" with a trigger.
Engine::TemplateRef CoinTemplate();
/// One road part, ten units long, carrying its plane first; the plane places these items.
Engine::TemplateRef RoadPartTemplate(const TunnelMaterials& materials,
                                     std::vector<Engine::TemplateRef> obstacles,
                                     Engine::TemplateRef coin);

/// The runner's characters, each a player model in its own colour.
struct CharacterLook {
    const char* name;
    Engine::Color color;
    int price;
};
const std::vector<CharacterLook>& CharacterLooks();
std::vector<Engine::TemplateRef> CharacterTemplates();

} // namespace Content::Runner
