#pragma once
// One input feed, as a recorder sees it: what a front end (the window, a script, a test) fed
// the InputSystem between two samples, the UI's pointer, wheel and typed text included. Feeding the
// same events in the same order between the same samples gives the same samples, which is what a
// replay relies on.

#include "engine/input/Key.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Engine {

class InputSystem;

struct InputEvent {
    // The numbers are stored in replay files: append, never renumber.
    enum class Kind : uint8_t {
        PressKey = 0,
        ReleaseKey = 1,
        PressButton = 2,   // name
        ReleaseButton = 3, // name
        SetAxis = 4,       // name, value
        ClearAxis = 5,     // name
        Pointer = 6,       // position
        BeginTouch = 7,    // finger, position
        MoveTouch = 8,     // finger, position
        EndTouch = 9,      // finger
        CancelTouch = 10,  // finger
        ReleaseAll = 11,
        // What the UI acts on (see InputSystem's UI feeds).
        UIPointerDown = 12, // position
        UIPointerMove = 13, // position
        UIPointerUp = 14,   // position
        UIScroll = 15,      // position: the wheel's steps
        UIText = 16,        // name: typed text, UTF-8
        UIBackspace = 17,
        UISubmit = 18,
    };
    static constexpr uint8_t k_KindCount = 19;

    Kind kind = Kind::ReleaseAll;
    Key key = Key::A;
    std::string name;
    float value = 0;
    int finger = 0;
    Vector2 position;

    static InputEvent Plain(Kind kind) {
        InputEvent e;
        e.kind = kind;
        return e;
    }
    static InputEvent Keyed(Kind kind, Key key) {
        InputEvent e = Plain(kind);
        e.key = key;
        return e;
    }
    static InputEvent Named(Kind kind, std::string name, float value = 0) {
        InputEvent e = Plain(kind);
        e.name = std::move(name);
        e.value = value;
        return e;
    }
    static InputEvent Touched(Kind kind, int finger, Vector2 position = {}) {
        InputEvent e = Plain(kind);
        e.finger = finger;
        e.position = position;
        return e;
    }
    static InputEvent PointerAt(Vector2 position, Kind kind = Kind::Pointer) {
        InputEvent e = Plain(kind);
        e.position = position;
        return e;
    }

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

/// Feeds one event to the system through its public feeding calls.
void Apply(InputSystem& input, const InputEvent& event);

} // namespace Engine
