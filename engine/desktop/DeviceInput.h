#pragma once
// Turns SDL events into engine input: keys, mouse buttons, pointer and wheel, touches and
// game controllers feed the world's InputSystem (see DeviceBindings.h for the table), and so
// do the UI's pointer (the mouse, or the first finger down), the wheel and typed text, which
// the InputSystem hands on to the world's UI (engine/ui's ConnectUI, made on the first event): a
// recorder tapping the InputSystem sees everything the player did. Positions become screen
// pixels with the origin at the bottom left, as the engine counts them.

#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Vector.h"
#include "engine/scene/World.h"

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Engine::Desktop {

class Window;

class DeviceInput {
public:
    explicit DeviceInput(const Window& window);
    ~DeviceInput();
    DeviceInput(const DeviceInput&) = delete;
    DeviceInput& operator=(const DeviceInput&) = delete;

    /// Handles every pending event.
    void Poll(World& world);
    /// Handles one event (tests feed synthetic ones).
    void Handle(const SDL_Event& event, World& world);

    /// The player closed the window.
    bool closeRequested() const { return m_close; }
    /// The mouse position in screen pixels while it is over the window.
    std::optional<Vector2> mousePointer() const { return m_mouse; }

private:
    Vector2 FromWindowPoint(float x, float y) const;
    Vector2 FromTouch(float x, float y) const;
    void HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type, World& world);
    void HandleController(const SDL_Event& e, World& world);

    const Window& m_window;
    bool m_close = false;
    std::optional<Vector2> m_mouse;
    std::vector<std::pair<SDL_FingerID, int>> m_fingers; // SDL finger -> engine finger id
    std::optional<SDL_FingerID> m_primaryFinger;         // the one that drives the UI pointer
    std::vector<SDL_GameController*> m_controllers;
    InputSystem::TapConnection m_ui;
};

} // namespace Engine::Desktop
