/*
 * Checks how agents pick their way and what they pay when they die. The selector tests build nodes
 * and a selector that links them, then compare the picks with the cycle or the weights. The area
 * test draws random points through a node and turns them back into the area's own coordinates. The
 * loot test kills pooled agents in a sandbox and reads the balance.
 */
#include "content/battle/BattleSandbox.h"
#include "content/battle/BattleSides.h"

#include "battle/agents/Node.h"

#include "core/Poolable.h"

#include "engine/time/Random.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace Engine;
using namespace TowerDefense;
using Nodes::Node;

namespace {

// The nodes are created in the current world, so a TestWorld must exist before this is called. The
// result keeps the order of the weights.
std::vector<Node*> MakeNodes(std::vector<int> weights) {
    std::vector<Node*> nodes;
    for (int w : weights) {
        auto& n = CreateObject("Node").AddComponent<Node>();
        n.weight = w;
        nodes.push_back(&n);
    }
    return nodes;
}

template <class Selector> Selector& MakeSelector(const std::vector<Node*>& linked) {
    // The links are filled in while the build scope is still open, so the selector has them by the
    // time its construction ends.
    World::BuildScope scope(World::current());
    auto& s = CreateObject("Fork").AddComponent<Selector>();
    for (Node* n : linked)
        s.linkedNodes.emplace_back(n);
    return s;
}

} // namespace

TEST(NodeSelectors, FixedCyclesAndRandomFollowsTheWeights) {
    Testing::TestWorld tw;
    std::vector<Node*> abc = MakeNodes({1, 1, 1});
    auto& fixed = MakeSelector<Nodes::FixedNodeSelector>(abc);
    // The node sits on the selector's own object, which is how it finds the selector to ask for
    // its next node.
    Node& fork = *fixed.sceneObject().AddComponent<Node>().GetComponent<Node>();
    EXPECT_TRUE(fork.HasNextNode());
    EXPECT_TRUE(fork.HasNextNode()) << "asking twice advances nothing";
    std::vector<Node*> order;
    // Four picks from three nodes are enough to show the wrap: indexes 1, 2, 0 and then 1 again.
    for (int i = 0; i < 4; ++i)
        order.push_back(fork.GetNextNode());
    EXPECT_EQ(order, (std::vector<Node*>{abc[1], abc[2], abc[0], abc[1]}))
        << "from the second, in a cycle";
    EXPECT_FALSE(CreateObject("End").AddComponent<Node>().HasNextNode())
        << "no selector: an end node";

    // The weights sum to 4, so the expected shares are 3/4, 0 and 1/4.
    std::vector<Node*> weighted = MakeNodes({3, 0, 1});
    auto& random = MakeSelector<Nodes::RandomNodeSelector>(weighted);
    std::map<Node*, int> picks;
    for (int i = 0; i < 400; ++i)
        ++picks[random.GetNextNode()];
    EXPECT_EQ(picks[weighted[1]], 0) << "weight 0 is never chosen";
    // Over 400 picks the share's standard deviation is about 0.022, so 0.08 leaves room for more
    // than three of them.
    EXPECT_NEAR(double(picks[weighted[0]]) / 400, 0.75, 0.08);
}

TEST(AreaMeshCreator, PointsFallInsideTheTurnedArea) {
    Testing::TestWorld tw;
    SceneObject& o = CreateObject("Area");
    o.transform().SetPositionAndRotation({10, 2, -4}, Quaternion::Euler(0, 30, 0));
    auto& area = o.AddComponent<MeshCreator::AreaMeshCreator>();
    // A 4 x 2 rectangle as two triangles, and a sliver of no area that must never be chosen.
    area.meshObject.triangles = {MeshCreator::Triangle::Make({0, 0, 0}, {4, 0, 0}, {4, 0, 2}),
                                 MeshCreator::Triangle::Make({0, 0, 0}, {4, 0, 2}, {0, 0, 2}),
                                 MeshCreator::Triangle::Make({0, 0, 5}, {1, 0, 5}, {2, 0, 5})};
    // The areas are computed from the triangles, so this must follow any change to them. Each half
    // of the rectangle has 4 * 2 / 2 = 4 and the sliver adds 0, for a total of 8.
    area.meshObject.RecomputeArea();
    EXPECT_NEAR(area.meshObject.triangles[0].area, 4, 1e-4f) << "Heron's formula";
    EXPECT_NEAR(area.meshObject.completeArea, 8, 1e-4f);
    auto& node = o.AddComponent<Node>();
    node.areaMesh = &area;
    for (int i = 0; i < 1000; ++i) {
        // Undoing the object's move and turn lets the limits be those of the plain rectangle. A
        // point from the sliver would show up at z = 5.
        const Vector3 local = o.transform().InverseTransformPoint(node.GetRandomPointInNodeArea());
        ASSERT_GE(local.x, -1e-3f);
        ASSERT_LE(local.x, 4 + 1e-3f);
        ASSERT_GE(local.z, -1e-3f);
        ASSERT_LE(local.z, 2 + 1e-3f) << "never on the sliver";
        ASSERT_NEAR(local.y, 0, 1e-3f);
    }
}

// Loot is paid when something that may harm the agent kills it, and only then.
TEST(LootDrop, PaysForKillsByThePlayersSide) {
    struct Case {
        const char* name;
        const Core::Health::IAlignmentProvider* killer;
        bool kill; // Kill() rather than damage
        int32_t loot;
    };
    for (const Case& c :
         std::vector<Case>{{"a tower's shot", &Content::BattleSides::Get().player, false, 2},
                           {"an ally's shot", &Content::BattleSides::Get().enemy, false, 0},
                           {"Kill()", nullptr, true, 0}}) {
        SCOPED_TRACE(c.name);
        Testing::TestWorld tw;
        Content::SandboxOptions o;
        // With no waves, no income and an empty purse, loot is the one thing left that can raise
        // the balance.
        o.waves = {};
        o.gainRate = 0;
        o.startingCurrency = 0;
        Content::BattleSandbox sandbox(o);
        for (int life = 0; life < 2; ++life) { // a reused agent pays again
            Agents::Agent* agent = &sandbox.SpawnAt(sandbox.walker(), {0, 0, 15}, 4);
            if (c.kill) {
                agent->Kill();
            } else {
                // With health at 1 a hit of 100 is fatal if it counts at all. A hit from the
                // agent's own side does not, so Kill() ends that life and pays nothing.
                agent->configuration.SetHealth(1); // an ally cannot finish it: take it down
                agent->TakeDamage(100, {}, c.killer);
                if (!agent->isDead())
                    agent->Kill();
            }
            // The frame between the lives lets the dead agent go back before the next spawn.
            tw.StepFrames(1);
        }
        EXPECT_EQ(sandbox.level().currency().currentCurrency(), 2 * c.loot);
    }
}
