#pragma once
// Small builders shared by the physics tests.

#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PhysicsTest {

using namespace Engine;

inline constexpr float k_Dt = 0.02f;

/// A world whose error reports are collected instead of printed.
struct TestWorld {
    PhysicsWorld world;
    std::vector<std::string> errors;
    TestWorld() {
        world.SetErrorHandler([this](const std::string& e) { errors.push_back(e); });
    }
    ColliderId Box(Vector3 position, Vector3 size, bool trigger = false, int layer = 0,
                   Quaternion rotation = {}) {
        ColliderDesc d;
        d.shape = ShapeDesc::Box(size);
        d.position = position;
        d.rotation = rotation;
        d.isTrigger = trigger;
        d.layer = layer;
        return world.CreateCollider(d);
    }
    ColliderId Sphere(Vector3 position, float radius, bool trigger = false, int layer = 0) {
        ColliderDesc d;
        d.shape = ShapeDesc::Sphere(radius);
        d.position = position;
        d.isTrigger = trigger;
        d.layer = layer;
        return world.CreateCollider(d);
    }
    /// A dynamic body at position with one solid collider of the given shape.
    BodyId Body(Vector3 position, const ShapeDesc& shape, BodyType type = BodyType::Dynamic,
                ColliderId* collider = nullptr) {
        BodyDesc b;
        b.type = type;
        b.position = position;
        BodyId id = world.CreateBody(b);
        ColliderDesc d;
        d.shape = shape;
        d.body = id;
        ColliderId c = world.CreateCollider(d);
        if (collider)
            *collider = c;
        return id;
    }
    /// Steps once and renders the events as text, e.g. "B 1-2 T" (begin, trigger pair of the
    /// colliders with slot indices 1 and 2).
    std::vector<std::string> StepEvents() {
        world.Step(k_Dt);
        std::vector<std::string> out;
        for (const PairEvent& e : world.events()) {
            const char* type = e.type == PairEventType::Begin  ? "B"
                               : e.type == PairEventType::Stay ? "S"
                                                               : "E";
            out.push_back(std::string(type) + " " + std::to_string(e.a.index) + "-" +
                          std::to_string(e.b.index) + (e.isTrigger ? " T" : " C"));
        }
        return out;
    }
};

inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

using Events = std::vector<std::string>;

} // namespace PhysicsTest
