#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {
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
    ExpectNear(parent.transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // Reparenting keeps the world placement by default, or the local one on request.
    SceneObject& other = CreateObject("O");
    other.transform().SetPosition({0, 5, 0});
    child.transform().SetParent(&other.transform());
    ExpectNear(child.transform().position(), {12, 0, 0});
    child.transform().SetParent(&parent.transform(), false);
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

    root.transform().SetParent(&a.transform());
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_TRUE(tw.log().Contains("[TRANSFORM] Cannot parent R under its own child"));

    a.transform().SetPosition({1, 2, 3});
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
