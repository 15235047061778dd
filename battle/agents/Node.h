#pragma once
// A point of the agents' path graph. A node passes an arriving agent on to the next node its
// selector picks; a node without selector is an end node (it carries a home base). Waves
// spawn agents at a random point of their starting node's area; without an area that point
// is the node's own position.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <vector>

namespace TowerDefense::MeshCreator {

struct Triangle {
    Engine::Vector3 v0, v1, v2; // in the area's local frame
    float area = 0;

    /// The area by Heron's formula from the three side lengths.
    static float HeronArea(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c);
    static Triangle Make(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c) {
        return {a, b, c, HeronArea(a, b, c)};
    }
};

struct MeshObject {
    std::vector<Triangle> triangles;
    float completeArea = 0;

    /// completeArea from the triangles, summed the way the weighted pick reads them.
    void RecomputeArea();
};

/// A node's area: triangles in its own local frame.
class AreaMeshCreator : public Engine::Component {
public:
    MeshObject meshObject;

    /// A uniformly distributed point of the area, in world space.
    Engine::Vector3 GetRandomPoint() const;
};

} // namespace TowerDefense::MeshCreator

namespace TowerDefense::Nodes {

class Node : public Engine::Component {
public:
    Engine::Ref<MeshCreator::AreaMeshCreator> areaMesh;
    /// Chance of being picked by a random selector, relative to its siblings.
    int32_t weight = 1;

    Engine::Vector3 GetRandomPointInNodeArea() const;
    /// The node an arriving agent goes on to; none for an end node.
    Node* GetNextNode();
    /// Whether there is a node to go on to; asks the selector nothing that would advance it.
    bool HasNextNode() const;

protected:
    /// An agent entering the trigger is passed on (if this is the node it heads for).
    void OnTriggerEnter(Engine::Collider& other) override;
};

class NodeSelector : public Engine::Component {
public:
    std::vector<Engine::Ref<Node>> linkedNodes;

    virtual Node* GetNextNode() = 0;
    bool HasNextNode() const { return !linkedNodes.empty(); }

protected:
    NodeSelector() = default;
};

/// Cycles through its linked nodes in order, starting with the second.
class FixedNodeSelector : public NodeSelector {
public:
    Node* GetNextNode() override;

private:
    int m_NodeIndex = 0;
};

/// Picks a linked node by its weight.
class RandomNodeSelector : public NodeSelector {
public:
    Node* GetNextNode() override;

protected:
    void OnCreate() override;

private:
    int32_t m_WeightSum = 0;
};

} // namespace TowerDefense::Nodes
