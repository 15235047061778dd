/*
 * Picks random points in a node's area and decides where an agent goes next. A node hands itself
 * to an agent entering its trigger, and answers questions about its successor through the selector
 * beside it. Triangles and linked nodes are drawn by the same weighted pick, which relies on a sum
 * worked out beforehand. That sum has to match the list: RecomputeArea renews it for triangles,
 * OnCreate for linked nodes.
 */
#include "battle/agents/Node.h"

#include "battle/agents/Agent.h"

#include "core/IListExtensions.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"

#include <cmath>
#include <exception>

namespace TowerDefense::MeshCreator {

namespace Lists = Core::Extensions::IListExtensions;

float Triangle::HeronArea(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 c) {
    const float x = (b - a).magnitude(), y = (c - b).magnitude(), z = (a - c).magnitude();
    const float s = (x + y + z) * 0.5f;
    // Sides 3, 4 and 5 give s = 6 and the root of 6 * 3 * 2 * 1 = 36, so 6. For a very thin
    // triangle rounding can push the product below zero, and the root would be NaN without the
    // clamp.
    return std::sqrt(std::max(0.0f, s * (s - x) * (s - y) * (s - z)));
}

void MeshObject::RecomputeArea() {
    // The same float sum the weighted pick walks, so a draw never runs past the last triangle.
    double sum = 0;
    for (const Triangle& t : triangles)
        sum += double(float(t.area));
    completeArea = float(sum);
}

Engine::Vector3 AreaMeshCreator::GetRandomPoint() const {
    // Written as a negation so that a NaN area falls back to the position too.
    if (meshObject.triangles.empty() || !(meshObject.completeArea > 0))
        return transform().position();
    const Triangle& t = Lists::WeightedSelection(meshObject.triangles, meshObject.completeArea,
                                                 [](const Triangle& tri) { return tri.area; });
    float r1 = Engine::Random::value();
    float r2 = Engine::Random::value();
    // Folds the outer half of the unit square back onto the triangle: 0.7 and 0.6 become 0.3 and
    // 0.4, leaving 0.3 for v2. Unfolded, v2 would get -0.3 and the point would lie outside.
    if (r1 + r2 >= 1) {
        r1 = 1 - r1;
        r2 = 1 - r2;
    }
    return transform().TransformPoint(t.v0 * r1 + t.v1 * r2 + t.v2 * (1 - r1 - r2));
}

} // namespace TowerDefense::MeshCreator

namespace TowerDefense::Nodes {

Engine::Vector3 Node::GetRandomPointInNodeArea() const {
    if (const MeshCreator::AreaMeshCreator* area = areaMesh.get()) {
        try {
            return area->GetRandomPoint();
        } catch (const std::exception& e) {
            // A failed draw is logged and the caller still gets a usable point, the node's
            // position.
            Engine::Log::Error(std::string("[NODE] ") + e.what());
        }
    }
    return transform().position();
}

Node* Node::GetNextNode() {
    NodeSelector* selector = GetComponent<NodeSelector>();
    return selector ? selector->GetNextNode() : nullptr;
}

bool Node::HasNextNode() const {
    const NodeSelector* selector = GetComponent<NodeSelector>();
    return selector && selector->HasNextNode();
}

void Node::OnTriggerEnter(Engine::Collider& other) {
    if (auto* agent = other.sceneObject().GetComponent<Agents::Agent>())
        agent->GetNextNode(*this);
}

Node* FixedNodeSelector::GetNextNode() {
    if (linkedNodes.empty())
        return nullptr;
    // The index moves before it is read: three links are visited as 1, 2, 0, 1.
    Core::Extensions::IListExtensions::Next(linkedNodes, m_NodeIndex, true);
    return linkedNodes[size_t(m_NodeIndex)].get();
}

void RandomNodeSelector::OnCreate() {
    m_WeightSum = 0;
    // Empty links add nothing, in step with the weight 0 they get in the draw. Weights 1 and 3 sum
    // to 4, so the second node comes up three times in four.
    for (const Engine::Ref<Node>& n : linkedNodes)
        if (const Node* node = n.get())
            m_WeightSum += node->weight;
}

Node* RandomNodeSelector::GetNextNode() {
    if (linkedNodes.empty())
        return nullptr;
    return Core::Extensions::IListExtensions::WeightedSelection(
               linkedNodes, m_WeightSum,
               [](const Engine::Ref<Node>& n) { return n ? n->weight : 0; })
        .get();
}

} // namespace TowerDefense::Nodes
