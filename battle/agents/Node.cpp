#include "battle/agents/Node.h"

#include "engine/scene/Transform.h"

namespace TowerDefense::Nodes {

Engine::Vector3 Node::GetRandomPointInNodeArea() const {
    return transform().position();
}

} // namespace TowerDefense::Nodes
