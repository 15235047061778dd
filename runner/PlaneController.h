#pragma once
// The floor plane of a road part, first child of the part: it places the part's one item, a
// coin or one of the obstacle kinds, as its own child at its z.
//
// Contract: an empty obstacle list or a missing template is logged and places nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <vector>

namespace Runner {

class PlaneController : public Engine::Component {
public:
    // Scene data.
    std::vector<Engine::TemplateRef> listEnemys;
    Engine::TemplateRef coin;

    /// The plane of a road part (its first child), or null.
    static PlaneController* OfPart(const Engine::SceneObject& part);

    void CreateItem();
    void CreateEnemy();
};

} // namespace Runner
