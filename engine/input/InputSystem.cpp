/*
 * Turns input fed at arbitrary times into one stable sample per frame. Key and button feeds are
 * queued in order, while pointer, scroll, axis override and touch feeds are stored as pending
 * state; SampleInput then folds all of it into what the reading methods return. Accepted feeds are
 * also reported to the tap, and UI feeds go on to the UI receiver at once. Nested raises a depth
 * count so that calls made from inside a feed are not reported a second time. Button and axis
 * states are found by index, so they must stay parallel to the binding table.
 */
#include "engine/input/InputSystem.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

InputSystem::InputSystem() {
    SetBindings(InputBindings::Default());
}

// Sizes the state arrays to the new table, one entry per binding. Queued button events hold
// indexes into the old table, so they are dropped; kept, they could hit another button or run past
// the end. Unknown names may be logged again, since the new table can differ.
void InputSystem::SetBindings(InputBindings bindings) {
    m_bindings = std::move(bindings);
    m_buttons.assign(m_bindings.buttons.size(), ButtonState{});
    m_axes.assign(m_bindings.axes.size(), AxisState{});
    m_buttonEvents.clear();
    m_reported.clear();
}

// --- the tap -------------------------------------------------------------------------------

InputSystem::TapConnection InputSystem::SetTap(Tap tap) {
    // Replacing the shared pointer frees the previous tap, so an older connection's weak pointer
    // expires and its later Disconnect cannot silence the new tap.
    m_tap = std::make_shared<Tap>(std::move(tap));
    return TapConnection(m_tap);
}

InputSystem::TapConnection InputSystem::ConnectUI(Tap receiver) {
    m_uiReceiver = std::make_shared<Tap>(std::move(receiver));
    return TapConnection(m_uiReceiver);
}

InputSystem::TapConnection& InputSystem::TapConnection::operator=(TapConnection&& o) noexcept {
    if (this != &o) {
        // The connection held so far is ended before the other is taken over; otherwise its
        // callback would stay active with no owner left to end it.
        Disconnect();
        m_tap = std::move(o.m_tap);
    }
    return *this;
}

void InputSystem::TapConnection::Disconnect() {
    // Empties the function inside the shared object, which the system still owns. That is why
    // Report and uiConnected test both the pointer and the function it points to. The lock fails
    // once the system is gone or another callback was set, and nothing happens then.
    if (auto tap = m_tap.lock())
        *tap = nullptr;
    m_tap.reset();
}

// --- feeding -------------------------------------------------------------------------------

void InputSystem::FeedUI(const InputEvent& event) {
    // Reported before Nested raises the depth, so the tap gets this event but not what the
    // receiver feeds in response. It is reported even with no receiver connected.
    Report(event);
    if (!uiConnected())
        return;
    Nested nested(*this);
    // A copy: the receiver may connect another (a scene that rebuilds the UI) while it runs.
    std::shared_ptr<Tap> receiver = m_uiReceiver;
    (*receiver)(event);
}

void InputSystem::UIPointerDown(Vector2 position) {
    FeedUI(InputEvent::PointerAt(position, InputEvent::Kind::UIPointerDown));
}
void InputSystem::UIPointerMove(Vector2 position) {
    FeedUI(InputEvent::PointerAt(position, InputEvent::Kind::UIPointerMove));
}
void InputSystem::UIPointerUp(Vector2 position) {
    FeedUI(InputEvent::PointerAt(position, InputEvent::Kind::UIPointerUp));
}
void InputSystem::UIScroll(Vector2 steps) {
    // Steps add up until the next sample: two feeds of (0, 1) read as (0, 2). One NaN would spoil
    // the whole frame's sum, so non-finite steps are not added.
    if (std::isfinite(steps.x) && std::isfinite(steps.y))
        m_fedScroll = m_fedScroll + steps;
    FeedUI(InputEvent::PointerAt(steps, InputEvent::Kind::UIScroll));
}
void InputSystem::UITypeText(std::string utf8) {
    FeedUI(InputEvent::Named(InputEvent::Kind::UIText, std::move(utf8)));
}
void InputSystem::UIBackspace() {
    FeedUI(InputEvent::Plain(InputEvent::Kind::UIBackspace));
}
void InputSystem::UISubmit() {
    FeedUI(InputEvent::Plain(InputEvent::Kind::UISubmit));
}

// Only queues the change; key() does not see it before the next sample. The range check comes
// first because the key later serves as a bitset index.
void InputSystem::PressKey(Key key) {
    if (!Valid(key))
        return;
    Report(InputEvent::Keyed(InputEvent::Kind::PressKey, key));
    m_keyEvents.emplace_back(key, true);
}

void InputSystem::ReleaseKey(Key key) {
    if (!Valid(key))
        return;
    Report(InputEvent::Keyed(InputEvent::Kind::ReleaseKey, key));
    m_keyEvents.emplace_back(key, false);
}

// The name is resolved here and the index queued, so an unknown name is neither reported nor
// queued.
bool InputSystem::PressButton(const std::string& name) {
    int i = FindButton(name);
    if (i < 0)
        return false;
    Report(InputEvent::Named(InputEvent::Kind::PressButton, name));
    m_buttonEvents.emplace_back(size_t(i), true);
    return true;
}

bool InputSystem::ReleaseButton(const std::string& name) {
    int i = FindButton(name);
    if (i < 0)
        return false;
    Report(InputEvent::Named(InputEvent::Kind::ReleaseButton, name));
    m_buttonEvents.emplace_back(size_t(i), false);
    return true;
}

bool InputSystem::SetAxis(const std::string& name, float value) {
    int i = FindAxis(name);
    if (i < 0)
        return false;
    if (!std::isfinite(value)) {
        Log::Error("[INPUT] Refused a non-finite value for axis " + name);
        return false;
    }
    Report(InputEvent::Named(InputEvent::Kind::SetAxis, name, value));
    // Written directly into the axis state, but value and raw pick it up only in SampleAxes.
    m_axes[size_t(i)].overrideValue = value;
    return true;
}

void InputSystem::ClearAxis(const std::string& name) {
    if (int i = FindAxis(name); i >= 0) {
        Report(InputEvent::Named(InputEvent::Kind::ClearAxis, name));
        // The smoothed value is left where the override put it, so a key axis glides back from
        // there: from 1, with gravity 3 and a step of 0.1 s, the next sample gives 0.7 if no key
        // is held.
        m_axes[size_t(i)].overrideValue.reset();
    }
}

void InputSystem::SetPointerPosition(Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Error("[INPUT] Refused a non-finite pointer position");
        return;
    }
    Report(InputEvent::PointerAt(position));
    // Only the last position fed before a sample counts; the delta is measured from sample to
    // sample.
    m_fedPointer = position;
    m_pointerFed = true;
}

void InputSystem::PressMouseButton(int button) {
    if (button < 0 || button >= k_MouseButtonCount) {
        Log::Error("[INPUT] No mouse button " + std::to_string(button));
        return;
    }
    // Relies on the mouse keys being consecutive in Key: button 2 becomes Mouse2. The tap sees a
    // plain PressKey.
    PressKey(static_cast<Key>(static_cast<int>(Key::Mouse0) + button));
}

void InputSystem::ReleaseMouseButton(int button) {
    if (button < 0 || button >= k_MouseButtonCount) {
        Log::Error("[INPUT] No mouse button " + std::to_string(button));
        return;
    }
    ReleaseKey(static_cast<Key>(static_cast<int>(Key::Mouse0) + button));
}

// Skips touches that are already ending, so a finger id can begin again before its previous touch
// has left the list. The pointer is into a vector and is invalid once a touch is added or erased.
InputSystem::FedTouch* InputSystem::FindLiveTouch(int fingerId) {
    for (FedTouch& t : m_fedTouches)
        if (t.fingerId == fingerId && !t.ending)
            return &t;
    return nullptr;
}

void InputSystem::BeginTouch(int fingerId, Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Error("[INPUT] Refused a non-finite touch position");
        return;
    }
    if (FindLiveTouch(fingerId)) {
        Log::Warning("[INPUT] Touch " + std::to_string(fingerId) + " began twice; taken as a move");
        // MoveTouch does its own reporting, so the tap sees a move here and no second begin.
        MoveTouch(fingerId, position);
        return;
    }
    // Touches that have ended but are not yet erased by sampling still count towards the limit.
    if (m_fedTouches.size() >= size_t(k_MaxTouches)) {
        Log::Warning("[INPUT] More than " + std::to_string(k_MaxTouches) + " touches; ignored");
        return;
    }
    // Worked out before the new touch is added, which would otherwise count as a live one itself.
    // The role is not handed on: if fingers 1 and 2 are down and 1 lifts, 2 does not take over the
    // mouse.
    bool primary =
        simulateMouseWithTouches && std::none_of(m_fedTouches.begin(), m_fedTouches.end(),
                                                 [](const FedTouch& t) { return !t.ending; });
    Report(InputEvent::Touched(InputEvent::Kind::BeginTouch, fingerId, position));
    m_fedTouches.push_back({fingerId, position, position, std::nullopt, false, false, primary});
    if (primary) {
        Nested nested(*this);
        SetPointerPosition(position);
        PressKey(Key::Mouse0);
    }
}

void InputSystem::MoveTouch(int fingerId, Vector2 position) {
    FedTouch* t = FindLiveTouch(fingerId);
    if (!t) {
        Log::Warning("[INPUT] Touch " + std::to_string(fingerId) + " moved without beginning");
        return;
    }
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Error("[INPUT] Refused a non-finite touch position");
        return;
    }
    Report(InputEvent::Touched(InputEvent::Kind::MoveTouch, fingerId, position));
    t->position = position;
    if (t->primary) {
        Nested nested(*this);
        SetPointerPosition(position);
    }
}

void InputSystem::FinishTouch(int fingerId, TouchPhase phase) {
    FedTouch* t = FindLiveTouch(fingerId);
    if (!t) {
        Log::Warning("[INPUT] Touch " + std::to_string(fingerId) + " ended without beginning");
        return;
    }
    Report(InputEvent::Touched(phase == TouchPhase::Ended ? InputEvent::Kind::EndTouch
                                                          : InputEvent::Kind::CancelTouch,
                               fingerId));
    // Only marks the touch. The entry stays until SampleTouches has shown its last phase.
    t->ending = phase;
    if (t->primary) {
        Nested nested(*this);
        ReleaseKey(Key::Mouse0);
    }
}

void InputSystem::EndTouch(int fingerId) {
    FinishTouch(fingerId, TouchPhase::Ended);
}

void InputSystem::CancelTouch(int fingerId) {
    FinishTouch(fingerId, TouchPhase::Canceled);
}

// Reported as a single event, with the releases it causes nested inside it. Releases of keys that
// are not held do nothing at the sample. They queue behind presses already fed, so a key pressed
// just before still shows down and up. Touches already ending keep their phase.
void InputSystem::ReleaseAll() {
    Report(InputEvent::Plain(InputEvent::Kind::ReleaseAll));
    Nested nested(*this);
    for (int k = 0; k < k_KeyCount; ++k)
        ReleaseKey(static_cast<Key>(k));
    for (size_t b = 0; b < m_buttons.size(); ++b)
        m_buttonEvents.emplace_back(b, false);
    for (FedTouch& t : m_fedTouches)
        if (!t.ending)
            t.ending = TouchPhase::Canceled;
}

// --- sampling ------------------------------------------------------------------------------

void InputSystem::SampleInput() {
    SampleKeys();
    SampleButtons();
    if (m_pointerFed) {
        // The first sampled position has no predecessor, so its delta is zero instead of a jump
        // from the origin.
        m_pointerDelta = m_pointerSampled ? m_fedPointer - m_pointer : Vector2{};
        m_pointer = m_fedPointer;
        m_pointerSampled = true;
        m_pointerFed = false;
    } else {
        m_pointerDelta = {};
    }
    m_scrollDelta = m_fedScroll;
    m_fedScroll = {};
    SampleAxes(World::current().time().unscaledDeltaTime);
    SampleTouches();
}

// Replays the queue in order against the held state, so edges come from real changes only. A
// repeated press adds no second down. Press then release on a free key sets down and up and leaves
// it not held; release then press on a held key sets both and leaves it held.
void InputSystem::SampleKeys() {
    m_down.reset();
    m_up.reset();
    for (auto [key, pressed] : m_keyEvents) {
        size_t i = Index(key);
        if (pressed && !m_held.test(i)) {
            m_held.set(i);
            m_down.set(i);
        } else if (!pressed && m_held.test(i)) {
            m_held.reset(i);
            m_up.set(i);
        }
    }
    m_keyEvents.clear();
}

void InputSystem::SampleButtons() {
    // Only the edges are cleared; virtualHeld carries over from sample to sample until a release
    // is fed.
    for (ButtonState& b : m_buttons)
        b.virtualDown = b.virtualUp = false;
    for (auto [index, pressed] : m_buttonEvents) {
        ButtonState& b = m_buttons[index];
        if (pressed && !b.virtualHeld) {
            b.virtualHeld = true;
            b.virtualDown = true;
        } else if (!pressed && b.virtualHeld) {
            b.virtualHeld = false;
            b.virtualUp = true;
        }
    }
    m_buttonEvents.clear();
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        ButtonState& b = m_buttons[i];
        bool held = b.virtualHeld, down = b.virtualDown, up = b.virtualUp;
        for (Key k : m_bindings.buttons[i].keys) {
            held = held || key(k);
            down = down || keyDown(k);
            up = up || keyUp(k);
        }
        // b.held is still the previous sample's value here, so it must be overwritten last. If a
        // second key joins, down is suppressed because the button was held already; if one of two
        // keys leaves, up is suppressed because it still is. A quick tap gives held false with
        // down and up both true.
        b.down = down && !b.held;
        b.up = up && !held;
        b.held = held;
    }
}

void InputSystem::SampleAxes(float dt) {
    auto anyHeld = [this](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](Key k) { return key(k); });
    };
    for (size_t i = 0; i < m_axes.size(); ++i) {
        const InputAxisBinding& def = m_bindings.axes[i];
        AxisState& a = m_axes[i];
        if (a.overrideValue) {
            a.value = a.raw = *a.overrideValue;
            continue;
        }
        switch (def.source) {
        case InputAxisBinding::Source::PointerX:
            // Not multiplied by dt, because the delta is already the movement of one whole frame.
            a.value = a.raw = m_pointerDelta.x * def.sensitivity;
            break;
        case InputAxisBinding::Source::PointerY:
            a.value = a.raw = m_pointerDelta.y * def.sensitivity;
            break;
        case InputAxisBinding::Source::Keys: {
            // Gives -1, 0 or 1. Opposite keys held together cancel to 0, so the value then falls
            // back by gravity.
            a.raw = (anyHeld(def.positive) ? 1.0f : 0.0f) - (anyHeld(def.negative) ? 1.0f : 0.0f);
            if (a.raw != 0) {
                // Snap drops a value of the opposite sign before moving. From 0.5 towards -1, with
                // sensitivity 3 and a step of 0.1 s, the result is -0.3 with snap and 0.2 without.
                if (def.snap && a.value * a.raw < 0)
                    a.value = 0;
                a.value = Mathf::MoveTowards(a.value, a.raw, def.sensitivity * dt);
            } else {
                a.value = Mathf::MoveTowards(a.value, 0, def.gravity * dt);
            }
            break;
        }
        }
    }
}

void InputSystem::SampleTouches() {
    // Removes touches whose last phase was shown in the previous sample, which keeps that phase
    // readable for one full frame.
    std::erase_if(m_fedTouches, [](const FedTouch& t) { return t.finished; });
    m_touches.clear();
    for (FedTouch& t : m_fedTouches) {
        Touch out{t.fingerId, t.position, t.position - t.sampledPosition, TouchPhase::Began};
        // Tested before ending, so a touch that began and ended between samples shows Began now,
        // its end at the next sample, and is erased at the one after. Movement before this first
        // sample is not shown as a delta.
        if (!t.sampled) {
            out.deltaPosition = {};
            t.sampled = true;
        } else if (t.ending) {
            out.phase = *t.ending;
            t.finished = true;
        } else {
            out.phase = out.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        t.sampledPosition = t.position;
        m_touches.push_back(out);
    }
}

// --- reading -------------------------------------------------------------------------------

int InputSystem::FindAxis(const std::string& name) const {
    // With duplicate names the first entry wins. The comparison is case-sensitive.
    for (size_t i = 0; i < m_bindings.axes.size(); ++i)
        if (m_bindings.axes[i].name == name)
            return int(i);
    ReportUnknown("Axis", name);
    return -1;
}

int InputSystem::FindButton(const std::string& name) const {
    for (size_t i = 0; i < m_bindings.buttons.size(); ++i)
        if (m_bindings.buttons[i].name == name)
            return int(i);
    ReportUnknown("Button", name);
    return -1;
}

void InputSystem::ReportUnknown(const char* kind, const std::string& name) const {
    // insert tells whether the entry is new, which limits the log to once. The kind is part of the
    // entry, so an axis and a button of the same name are logged separately.
    if (m_reported.insert(std::string(kind) + ":" + name).second)
        Log::Error(std::string("[INPUT] Input ") + kind + " " + name + " is not setup");
}

bool InputSystem::button(const std::string& name) const {
    int i = FindButton(name);
    return i >= 0 && m_buttons[size_t(i)].held;
}

bool InputSystem::buttonDown(const std::string& name) const {
    int i = FindButton(name);
    return i >= 0 && m_buttons[size_t(i)].down;
}

bool InputSystem::buttonUp(const std::string& name) const {
    int i = FindButton(name);
    return i >= 0 && m_buttons[size_t(i)].up;
}

float InputSystem::axis(const std::string& name) const {
    int i = FindAxis(name);
    return i >= 0 ? m_axes[size_t(i)].value : 0.0f;
}

float InputSystem::axisRaw(const std::string& name) const {
    int i = FindAxis(name);
    return i >= 0 ? m_axes[size_t(i)].raw : 0.0f;
}

} // namespace Engine
