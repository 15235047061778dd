/*
 * Checks transform placement, parenting, child order, refused edits and version numbers, first on
 * small cases worked out by hand and then on a tree edited at random. The random test recomputes
 * world values from the local placements after a mix of edits and reads, and compares them bit for
 * bit with what the transform returns. Between checks it remembers each node's last matrix and
 * version, so a move that leaves the version unchanged is caught too.
 */
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::Testing;

namespace {
// Tolerates small rounding errors per component, as yaws and scales rarely give the exact decimals
// written in the tests.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Transform, LocalAndWorldPlacementThroughParents) {
    TestWorld tw;
    SceneObject& parent = CreateObject("P");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    SceneObject& child = CreateObject("C", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});
    // Parent yawed 90°: its forward is world +X; scale 2 doubles the offset.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    // The way back: subtracting the parent's position leaves (2, 0, 0), undoing the yaw gives (0,
    // 0, 2) and halving gives (0, 0, 1).
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // Reparenting keeps the world placement by default, or the local one on request.
    SceneObject& other = CreateObject("O");
    other.transform().SetPosition({0, 5, 0});
    child.transform().SetParent(&other.transform());
    ExpectNear(child.transform().position(), {12, 0, 0});
    child.transform().SetParent(&parent.transform(), false);
    // Under O, at (0, 5, 0) without turn or scale, the child's world (12, 0, 0) was the local (12,
    // -5, 0). With false that local value is carried over to P as it stands, so the world position
    // changes.
    ExpectNear(child.transform().localPosition(), {12, -5, 0});
}

TEST(Transform, ChildrenOrderCyclesAndNonFiniteValues) {
    TestWorld tw;
    tw.ExpectError("[TRANSFORM] Cannot parent R under its own child");
    tw.ExpectError("[TRANSFORM] Refused a non-finite position");
    SceneObject& root = CreateObject("R");
    SceneObject& a = CreateObject("A", &root.transform());
    SceneObject& b = CreateObject("B", &root.transform());
    EXPECT_EQ(&root.transform().GetChild(0), &a.transform());
    b.transform().SetSiblingIndex(0);
    EXPECT_EQ(&root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(root.transform().Find("A"), &a.transform());

    // Would close a loop, as A is already a child of R. The call is refused and R stays a root.
    root.transform().SetParent(&a.transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_TRUE(tw.log().Contains("[TRANSFORM] Cannot parent R under its own child"));

    a.transform().SetPosition({1, 2, 3});
    // One bad component refuses the whole vector, so y and z are not taken over either.
    a.transform().SetPosition({std::nanf(""), 0, 0});
    ExpectNear(a.transform().position(), {1, 2, 3});
    EXPECT_TRUE(tw.log().Contains("[TRANSFORM] Refused a non-finite position"));
}

TEST(Transform, LookAtAndVersions) {
    TestWorld tw;
    SceneObject& eye = CreateObject("Eye");
    uint64_t v0 = eye.transform().version();
    eye.transform().LookAt({0, 0, -5});
    ExpectNear(eye.transform().forward(), {0, 0, -1});
    EXPECT_GT(eye.transform().version(), v0);
    SceneObject& child = CreateObject("Child", &eye.transform());
    uint64_t v1 = child.transform().version();
    eye.transform().Translate({1, 0, 0});
    EXPECT_GT(child.transform().version(), v1) << "a parent's move changes the child's version";
}

namespace {
// World values worked out from the local placements alone, as they were before they were
// cached: the cache must give the very same bits.
struct WorldValues {
    Matrix4x4 matrix;
    Vector3 position, scale;
    Quaternion rotation;
};
// Recurses to the root and reads only local values, so no cached world value can slip into the
// expected result. The comparison is by bits: regrouping these products, or reading the position
// out of the matrix instead, could round differently and fail even though the maths is equal.
WorldValues Uncached(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    if (!t.parent())
        return {local, t.localPosition(), t.localScale(), t.localRotation()};
    const WorldValues p = Uncached(*t.parent());
    return {p.matrix * local, p.matrix.MultiplyPoint3x4(t.localPosition()),
            Vector3::Scale(p.scale, t.localScale()), p.rotation * t.localRotation()};
}
// Stricter than comparing floats: 0 and -0 differ, while identical NaN patterns count as equal.
bool SameBits(const Matrix4x4& a, const Matrix4x4& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
template <class V> bool SameBits(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

// Random edits of a small tree (moves, turns, non-uniform scales, world-space sets, reparenting
// either way) with random reads in between, so some cached values are fresh and some stale at
// each edit: every read gives exactly the uncached value, and a version grows whenever the
// world placement it covers changed.
TEST(Transform, CachedWorldValuesFollowEveryEditThroughTheTree) {
    TestWorld tw;
    std::vector<Transform*> nodes;
    for (int i = 0; i < 9; ++i) {
        // For example node 7 hangs under 3, 3 under 1 and 1 under 0, so an edit at the root has
        // three levels to reach.
        Transform* parent = i == 0 ? nullptr : nodes[size_t(i - 1) / 2]; // a binary tree
        nodes.push_back(&CreateObject("N" + std::to_string(i), parent).transform());
    }
    // A fixed seed repeats the same run with a given standard library. Adding or reordering any
    // draw shifts all the later ones.
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution(lo, hi)(rng); };
    // The upper bound 8 is the last index of the nine nodes and must change with their number.
    auto pick = [&] { return nodes[std::uniform_int_distribution<size_t>(0, 8)(rng)]; };
    auto vec = [&](float lo, float hi) {
        // Braces evaluate left to right, so x, y and z are drawn in that order.
        return Vector3{uniform(lo, hi), uniform(lo, hi), uniform(lo, hi)};
    };
    std::vector<Matrix4x4> seen(nodes.size());
    std::vector<uint64_t> versions(nodes.size());
    // Compares against the node's previous check, not its last edit, so several moves may lie in
    // between. The version must have grown if the matrix differs; if it doesn't, the version may
    // still have grown, but never shrunk.
    auto check = [&](size_t i) {
        const Transform& t = *nodes[i];
        const WorldValues want = Uncached(t);
        EXPECT_TRUE(SameBits(t.localToWorldMatrix(), want.matrix)) << t.sceneObject().name;
        EXPECT_TRUE(SameBits(t.position(), want.position)) << t.sceneObject().name;
        EXPECT_TRUE(SameBits(t.rotation(), want.rotation)) << t.sceneObject().name;
        EXPECT_TRUE(SameBits(t.lossyScale(), want.scale)) << t.sceneObject().name;
        const Vector3 probe{1, 2, 3};
        EXPECT_TRUE(SameBits(t.InverseTransformPoint(probe),
                             want.matrix.inverse().MultiplyPoint3x4(probe)));
        if (!SameBits(seen[i], want.matrix))
            EXPECT_GT(t.version(), versions[i]) << t.sceneObject().name << " moved";
        else
            EXPECT_GE(t.version(), versions[i]);
        seen[i] = want.matrix;
        versions[i] = t.version();
    };
    // Stops at the first failing step, so one broken value doesn't repeat through the rest of the
    // run.
    for (int step = 0; step < 400 && !HasFailure(); ++step) {
        Transform& t = *pick();
        switch (std::uniform_int_distribution(0, 5)(rng)) {
        case 0:
            t.SetLocalPosition(vec(-3, 3));
            break;
        case 1:
            t.SetLocalRotation(Quaternion::Euler(vec(-180, 180)));
            break;
        case 2:
            t.SetLocalScale(vec(0.5f, 2));
            break;
        case 3:
            // The position reached may differ from the one asked for by rounding. That doesn't
            // matter here, since the expected value is built from the local position that results.
            t.SetPosition(vec(-5, 5));
            break;
        case 4:
            t.SetRotation(Quaternion::Euler(vec(-180, 180)));
            break;
        default: {
            Transform* parent = pick();
            // A refused SetParent logs an error, and since this test declares none, the fixture
            // would fail it.
            if (parent->IsChildOf(t)) // under itself is refused (and logged): go to the root
                parent = nullptr;
            // Draws whether the world placement or the local one is kept.
            t.SetParent(parent, std::uniform_int_distribution(0, 1)(rng) == 1);
        }
        }
        // Reads that freshen one value here and there, and now and then a full check.
        for (int reads = std::uniform_int_distribution(0, 3)(rng); reads > 0; --reads) {
            const Transform& r = *pick();
            switch (std::uniform_int_distribution(0, 3)(rng)) {
            case 0:
                (void)r.position();
                break;
            case 1:
                (void)r.rotation();
                break;
            case 2:
                (void)r.lossyScale();
                break;
            default:
                (void)r.version();
            }
        }
        // Only about one step in three checks a node. A check reads all of a node's world values,
        // so doing it for every node at each step would leave few stale values for the next edit
        // to meet.
        if (std::uniform_int_distribution(0, 2)(rng) == 0)
            check(std::uniform_int_distribution<size_t>(0, nodes.size() - 1)(rng));
    }
    // Ends with every node, including any the random checks never picked.
    for (size_t i = 0; i < nodes.size(); ++i)
        check(i);
}
