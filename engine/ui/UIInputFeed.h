#pragma once
// The InputSystem's UI feeds (pointer, wheel, typed text) reach the world's UI through one
// connection, so a recorder tapping the InputSystem sees everything the player did and a
// replay drives the UI with the same calls the window made.

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace Engine::UI {

class UISystem;

/// Hands one of the InputSystem's UI feeds to the UI (other kinds are ignored).
void ForwardToUI(UISystem& ui, const InputEvent& event);
/// Connects ForwardToUI for the world's UI to the world's InputSystem; the UI is a system of
/// the same world, so it outlives the connection's use.
[[nodiscard]] InputSystem::TapConnection ConnectUI(World& world);

} // namespace Engine::UI
