#pragma once
// What keeps the open world cheap to draw in the window, on a software renderer too: far
// scenery is drawn coarse or not at all, and a nearer haze hides where it goes.

#include "engine/scene/SceneObject.h"

namespace Engine {
class Camera;
class MeshRenderer;
} // namespace Engine

namespace Content::OpenWorld {

/// Gives the renderer a cull distance from its size, or from the size of the thing it is part
/// of when that is larger (`groupRadius`): it goes when the thing would be a few pixels tall.
/// Round primitives also get a coarse stand-in a little way off.
void SetDetail(Engine::MeshRenderer& renderer, float groupRadius = 0);
/// SetDetail on every mesh renderer at or under `root`, things (subtrees up to a few metres
/// across) going as one.
void SetSceneryDetail(Engine::SceneObject& root);
/// The haze and the camera's far plane that hide the cut: nothing is drawn past the fog.
void SetViewDistance(Engine::Camera& camera);

} // namespace Content::OpenWorld
