#pragma once
// Small helpers shared by the rendering tests.

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

inline void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

/// A camera object at `position` looking along `euler` (degrees).
inline Camera& MakeCamera(Vector3 position = {}, Vector3 euler = {}, std::string tag = "Untagged") {
    SceneObject& o = CreateObject("Camera");
    o.tag = std::move(tag);
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    return o.AddComponent<Camera>();
}

} // namespace Engine::Testing
