#pragma once
// A point of the agents' path graph. Waves spawn agents at a random point of their starting
// node's area; without an area that point is the node's own position.

#include "engine/scene/Component.h"

#include <cstdint>

namespace TowerDefense::Nodes {

class Node : public Engine::Component {
public:
    /// Chance of being picked by a random selector, relative to its siblings.
    int32_t weight = 1;

    Engine::Vector3 GetRandomPointInNodeArea() const;
};

} // namespace TowerDefense::Nodes
