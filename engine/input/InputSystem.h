#pragma once
// Input for the frame. Feeders (the desktop backend, a script, a test) press and release keys,
// move the pointer and touches, or override axes at any time; the world samples all of it once
// per frame, in its input step, and game code reads that sample (through Input.h) for the
// whole frame: a key that went down is "down this frame" in every FixedUpdate, Update and
// LateUpdate of that frame, and in none of the next.
//
// Contracts:
// - A press and a release fed between two samples both show: down and up in the same frame.
// - A button is held while any of its keys (or its virtual press) is held; it goes down when
//   it becomes held and up when it stops, not when a second key joins or leaves.
// - Axes are integrated at the sample, on unscaled time, so menus and a paused game read them.
// - An overridden axis (SetAxis) reads the given value, raw and smoothed, until cleared.
// - A touch shows Began in its first sampled frame, then Moved or Stationary, then Ended or
//   Canceled for one frame, after which it is gone; a touch that began and ended between two
//   samples still shows Began, then Ended.
// - With simulateMouseWithTouches, the first finger down also drives the pointer and Mouse0.
// - Unknown axis and button names read as 0/false and are logged once per name.
// Pointer positions are screen pixels with the origin at the bottom left.

#include "engine/input/InputBindings.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Vector.h"
#include "engine/scene/WorldSystem.h"

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition; // since the previous sample
    TouchPhase phase = TouchPhase::Canceled;
};

class InputSystem : public WorldSystem {
public:
    static constexpr SystemOrder k_Order = SystemOrder::Input;
    static constexpr int k_MaxTouches = 10;

    InputSystem();

    void SampleInput() override;

    // --- feeding -----------------------------------------------------------------------------
    void PressKey(Key key);
    void ReleaseKey(Key key);
    /// Presses a named button without a key (a touch-screen button). False for unknown names.
    bool PressButton(const std::string& name);
    bool ReleaseButton(const std::string& name);
    /// Overrides an axis with a value (a joystick, a script); false for unknown names or a
    /// non-finite value.
    bool SetAxis(const std::string& name, float value);
    void ClearAxis(const std::string& name);
    void SetPointerPosition(Vector2 position);
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    /// Releases every key and button and cancels every touch (the window lost focus).
    void ReleaseAll();
    bool simulateMouseWithTouches = true;

    // --- what the UI acts on ------------------------------------------------------------------
    // The UI's pointer (the left mouse button or the first finger), the wheel and typed text
    // pass through here on their way to the UI, so that the tap sees them in order with the
    // rest of the input: each is reported, then handed at once to the UI receiver (the front
    // end that shows the world's UI connects it; without one they go no further). What the
    // receiver feeds while handling one (a button that presses a virtual button) is part of
    // it, not reported again.
    void UIPointerDown(Vector2 position);
    void UIPointerMove(Vector2 position);
    void UIPointerUp(Vector2 position);
    /// Wheel steps (see UISystem::Scroll).
    void UIScroll(Vector2 steps);
    /// Text typed into the focused field, UTF-8.
    void UITypeText(std::string utf8);
    void UIBackspace();
    void UISubmit();

    /// Sees every feed the system accepted, once, as it was called (a touch's pointer and
    /// Mouse0 are part of the touch, not events of their own). One tap at a time; the tap
    /// ends when the returned connection goes.
    using Tap = std::function<void(const InputEvent&)>;
    class TapConnection {
    public:
        TapConnection() = default;
        explicit TapConnection(std::weak_ptr<Tap> tap) : m_tap(std::move(tap)) {}
        TapConnection(TapConnection&&) noexcept = default;
        TapConnection& operator=(TapConnection&& o) noexcept;
        ~TapConnection() { Disconnect(); }
        void Disconnect();

    private:
        std::weak_ptr<Tap> m_tap; // expires with the system or when another tap replaces it
    };
    [[nodiscard]] TapConnection SetTap(Tap tap);
    /// Connects the UI receiver: it gets every UI feed. One at a time, like the tap.
    [[nodiscard]] TapConnection ConnectUI(Tap receiver);
    bool uiConnected() const { return m_uiReceiver && *m_uiReceiver; }

    const InputBindings& bindings() const { return m_bindings; }
    /// Replaces the table; every axis restarts at 0 and overrides are dropped.
    void SetBindings(InputBindings bindings);

    // --- the frame's sample --------------------------------------------------------------
    bool key(Key k) const { return Valid(k) && m_held.test(Index(k)); }
    bool keyDown(Key k) const { return Valid(k) && m_down.test(Index(k)); }
    bool keyUp(Key k) const { return Valid(k) && m_up.test(Index(k)); }
    bool anyKey() const { return m_held.any(); }
    bool anyKeyDown() const { return m_down.any(); }
    bool button(const std::string& name) const;
    bool buttonDown(const std::string& name) const;
    bool buttonUp(const std::string& name) const;
    float axis(const std::string& name) const;
    float axisRaw(const std::string& name) const;
    Vector2 pointerPosition() const { return m_pointer; }
    Vector2 pointerDelta() const { return m_pointerDelta; }
    /// Wheel steps fed since the last sample (up and right positive), whether or not the UI
    /// scrolled with them.
    Vector2 scrollDelta() const { return m_scrollDelta; }
    const std::vector<Touch>& touches() const { return m_touches; }

private:
    struct ButtonState {
        bool virtualHeld = false;                    // sampled virtual press
        bool virtualDown = false, virtualUp = false; // its edges in this sample
        bool held = false, down = false, up = false;
    };
    struct AxisState {
        float value = 0, raw = 0;
        std::optional<float> overrideValue; // fed; takes effect at the sample
    };
    struct FedTouch {
        int fingerId;
        Vector2 position, sampledPosition;
        std::optional<TouchPhase> ending; // Ended or Canceled, shown at the next sample
        bool sampled = false, finished = false, primary = false;
    };

    static size_t Index(Key k) { return static_cast<size_t>(k); }
    static bool Valid(Key k) { return Index(k) < size_t(k_KeyCount); }
    int FindAxis(const std::string& name) const;
    int FindButton(const std::string& name) const;
    void ReportUnknown(const char* kind, const std::string& name) const;
    FedTouch* FindLiveTouch(int fingerId);
    void FinishTouch(int fingerId, TouchPhase phase);
    void SampleKeys();
    void SampleButtons();
    void SampleAxes(float dt);
    void SampleTouches();

    void Report(InputEvent event) const {
        if (m_tap && *m_tap && m_feedDepth == 0)
            (*m_tap)(event);
    }
    void FeedUI(const InputEvent& event);
    // Calls made from inside a feed (a touch pressing Mouse0) are part of that feed.
    struct Nested {
        explicit Nested(InputSystem& s) : system(s) { ++system.m_feedDepth; }
        ~Nested() { --system.m_feedDepth; }
        InputSystem& system;
    };

    InputBindings m_bindings;
    std::shared_ptr<Tap> m_tap;
    std::shared_ptr<Tap> m_uiReceiver;
    int m_feedDepth = 0;

    // fed since the last sample
    std::vector<std::pair<Key, bool>> m_keyEvents;
    std::vector<std::pair<size_t, bool>> m_buttonEvents;
    Vector2 m_fedPointer;
    bool m_pointerFed = false;
    std::vector<FedTouch> m_fedTouches; // in the order they began

    // the sample
    std::bitset<k_KeyCount> m_held, m_down, m_up;
    std::vector<ButtonState> m_buttons; // parallel to m_bindings.buttons
    std::vector<AxisState> m_axes;      // parallel to m_bindings.axes
    Vector2 m_pointer, m_pointerDelta;
    Vector2 m_fedScroll, m_scrollDelta;
    bool m_pointerSampled = false;
    std::vector<Touch> m_touches;

    mutable std::unordered_set<std::string> m_reported;
};

} // namespace Engine
