/*
 * Drains SDL's event queue and passes each event on to the world's InputSystem, with positions
 * converted to bottom-left pixels first. Handle deals with window, keyboard and mouse events
 * itself and hands touches and controllers to their own methods. The finger list, the primary
 * finger and the open pads persist between events, because later motion, release and removal
 * events are matched against them. The window is held by reference and must outlive this object.
 */
#include "engine/desktop/DeviceInput.h"

#include "engine/desktop/DeviceBindings.h"
#include "engine/desktop/Window.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIInputFeed.h"
#include "engine/ui/UISystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine::Desktop {

DeviceInput::DeviceInput(const Window& window) : m_window(window) {
    // Controllers are optional: without the subsystem the pad is simply not read. Pads
    // already plugged in arrive as "device added" events like new ones.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

DeviceInput::~DeviceInput() {
    // Pads are closed while the controller subsystem is still running, since quitting it first
    // could leave these pointers dangling.
    for (SDL_GameController* pad : m_controllers)
        SDL_GameControllerClose(pad);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Vector2 DeviceInput::FromWindowPoint(float x, float y) const {
    Vector2 scale = m_window.pixelsPerPoint();
    // SDL counts mouse positions in points from the top. With 2 pixels per point and a height of
    // 1200 pixels, the point (100, 300) becomes (200, 1200 - 600) = (200, 600).
    return {x * scale.x, float(m_window.pixelHeight()) - y * scale.y};
}

Vector2 DeviceInput::FromTouch(float x, float y) const {
    // Touch coordinates are fractions of the window, not points, so pixelsPerPoint plays no part:
    // y = 0.25 in a 1000 pixel high window gives 750.
    return {x * float(m_window.pixelWidth()), (1.0f - y) * float(m_window.pixelHeight())};
}

void DeviceInput::Poll(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event, world);
}

void DeviceInput::Handle(const SDL_Event& e, World& world) {
    InputSystem& input = world.GetSystem<InputSystem>();
    UI::UISystem& ui = world.GetSystem<UI::UISystem>();
    // Tested on every event, so a world whose InputSystem has no UI connected gets one before its
    // event is dispatched.
    if (!input.uiConnected())
        m_ui = UI::ConnectUI(world);
    switch (e.type) {
    case SDL_QUIT:
        m_close = true;
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            m_close = true;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            input.ReleaseAll(); // keys released elsewhere never come back to us
        else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
            m_mouse.reset();
        break;
    case SDL_KEYDOWN:
        // Editing keys sit outside the repeat test below, so holding Backspace keeps deleting.
        // They also go on to PressKey like other keys.
        if (ui.focusedInputField()) {
            if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
                input.UIBackspace();
            else if (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                     e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)
                input.UISubmit();
        }
        // The system's auto-repeat is dropped here, so holding a key does not send a stream of
        // presses.
        if (!e.key.repeat)
            if (auto key = KeyForScancode(e.key.keysym.scancode))
                input.PressKey(*key);
        break;
    case SDL_KEYUP:
        if (auto key = KeyForScancode(e.key.keysym.scancode))
            input.ReleaseKey(*key);
        break;
    case SDL_TEXTINPUT:
        if (ui.focusedInputField())
            input.UITypeText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        // SDL can synthesise mouse events from touches. HandleFinger already reports those
        // fingers, so letting them through would count a tap twice and set a mouse position
        // without a mouse.
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break;
        m_mouse = FromWindowPoint(float(e.motion.x), float(e.motion.y));
        input.SetPointerPosition(*m_mouse);
        input.UIPointerMove(*m_mouse);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // The position is updated before the button is reported, so a click lands where it
        // happened even if no motion event came first.
        m_mouse = FromWindowPoint(float(e.button.x), float(e.button.y));
        input.SetPointerPosition(*m_mouse);
        if (auto button = MouseButtonFor(e.button.button)) {
            down ? input.PressMouseButton(*button) : input.ReleaseMouseButton(*button);
            // Only the left button drives the UI pointer; right and middle reach the engine as
            // plain mouse buttons.
            if (*button == 0)
                down ? input.UIPointerDown(*m_mouse) : input.UIPointerUp(*m_mouse);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            break;
        // SDL negates wheel values when the direction is flipped, so they are negated back: a
        // flipped preciseY of 1.5 is sent as -1.5.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.UIScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(e.tfinger, e.type, world);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        HandleController(e, world);
        break;
    default:
        break;
    }
}

void DeviceInput::HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type, World& world) {
    InputSystem& input = world.GetSystem<InputSystem>();
    const Vector2 p = FromTouch(e.x, e.y);
    auto known = std::find_if(m_fingers.begin(), m_fingers.end(),
                              [&](const auto& f) { return f.first == e.fingerId; });
    if (type == SDL_FINGERDOWN) {
        // A second down event for a finger already tracked is ignored, so each SDL finger holds
        // one engine id.
        if (known != m_fingers.end())
            return;
        // The smallest engine id not in use, as touch screens number fingers.
        int id = 0;
        // Ids are reused: with 0 and 1 down, lifting 0 lets the next finger take 0 while the other
        // keeps 1.
        while (std::any_of(m_fingers.begin(), m_fingers.end(),
                           [&](const auto& f) { return f.second == id; }))
            ++id;
        m_fingers.emplace_back(e.fingerId, id);
        input.BeginTouch(id, p);
        // If the primary finger lifts while others stay down, none of them inherits the UI
        // pointer; the next finger to go down does.
        if (!m_primaryFinger) {
            m_primaryFinger = e.fingerId;
            input.UIPointerDown(p);
        }
        return;
    }
    // Motion or release of a finger whose press was not recorded has no engine id to report, so it
    // is dropped.
    if (known == m_fingers.end())
        return;
    const bool primary = m_primaryFinger == e.fingerId;
    if (type == SDL_FINGERMOTION) {
        input.MoveTouch(known->second, p);
        if (primary)
            input.UIPointerMove(p);
        return;
    }
    // The id must be read before the erase, which invalidates the iterator.
    input.EndTouch(known->second);
    m_fingers.erase(known);
    if (primary) {
        m_primaryFinger.reset();
        input.UIPointerUp(p);
    }
}

void DeviceInput::HandleController(const SDL_Event& e, World& world) {
    InputSystem& input = world.GetSystem<InputSystem>();
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is a device index, whereas for a removed one it is an
        // instance id, hence the different lookup below. Opening a pad that is already open
        // returns the same pointer, so the search keeps the list free of duplicates.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            if (std::find(m_controllers.begin(), m_controllers.end(), pad) == m_controllers.end())
                m_controllers.push_back(pad);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = m_controllers.begin(); it != m_controllers.end(); ++it)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                SDL_GameControllerClose(*it);
                m_controllers.erase(it);
                // Buttons and sticks held on the lost pad must not stay in effect. Neither call is
                // limited to that pad: input from other devices is released too, and the bound
                // axes are cleared by name.
                input.ReleaseAll();
                for (const ControllerAxisBinding& a : ControllerAxes())
                    input.ClearAxis(a.name);
                // Leaving the loop here is required, because the erase has invalidated the
                // iterator.
                break;
            }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto key = KeyForControllerButton(SDL_GameControllerButton(e.cbutton.button)))
            e.type == SDL_CONTROLLERBUTTONDOWN ? input.PressKey(*key) : input.ReleaseKey(*key);
        break;
    case SDL_CONTROLLERAXISMOTION:
        for (const ControllerAxisBinding& a : ControllerAxes())
            if (a.axis == e.caxis.axis) {
                // The raw range is -32768 to 32767, so the lowest value divides to just under -1
                // and needs the clamp.
                const float v = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
                // A raw 6000 is about 0.18 and clears the axis; 16384 is about 0.5 and is sent as
                // 0.5 or -0.5 by sign. Values are not rescaled past the dead zone, so an axis
                // starts at about 0.2 rather than 0.
                if (std::fabs(v) < k_StickDeadZone)
                    input.ClearAxis(a.name);
                else
                    input.SetAxis(a.name, v * a.sign);
            }
        break;
    default:
        break;
    }
}

} // namespace Engine::Desktop
