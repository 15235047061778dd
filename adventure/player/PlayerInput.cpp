/*
 * Polls the engine's named axes and buttons in each Update and stores the results raw; the getters
 * in the header apply the blocking flags only when a value is read. A block that lifts therefore
 * exposes whatever the latest Update gathered. The attack flag differs: a press starts a routine
 * that raises it and lowers it after a wait. One registered instance serves static access.
 */
#include "adventure/player/PlayerInput.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

using Engine::Key;
using Engine::Vector2;

namespace {

constexpr const char* k_CameraX = "Camera X";
constexpr const char* k_CameraY = "Camera Y";
constexpr float k_TouchCameraSensitivity = 0.1f; // as the mouse axes

// The camera axes, added once per world when the input table lacks them.
void EnsureCameraAxes() {
    auto& input = Engine::World::current().GetSystem<Engine::InputSystem>();
    const auto& axes = input.bindings().axes;
    if (std::any_of(axes.begin(), axes.end(),
                    [](const Engine::InputAxisBinding& a) { return a.name == k_CameraX; }))
        return;
    // The whole table is copied, extended and set back, so the bindings already in it survive.
    Engine::InputBindings bindings = input.bindings();
    bindings.axes.push_back(
        {k_CameraX, Engine::InputAxisBinding::Source::Keys, {Key::J}, {Key::L}});
    bindings.axes.push_back(
        {k_CameraY, Engine::InputAxisBinding::Source::Keys, {Key::K}, {Key::I}});
    input.SetBindings(std::move(bindings));
}

// True for values such as 0.4 or -0.7; a stick pushed fully to 1 looks like a key and leaves the
// device as it was.
bool FractionalAxis(const char* name) {
    // Keys give -1, 0 or 1 raw; a stick gives the values between.
    const float raw = Engine::Input::GetAxisRaw(name);
    return raw != 0 && std::fabs(raw) != 1;
}

} // namespace

void PlayerInput::OnCreate() {
    if (PlayerInput* existing = s_Instance.get(); existing && existing != this) {
        Engine::Log::Error("There cannot be more than one PlayerInput script.  The instances are " +
                           existing->ToString() + " and " + ToString() + ".");
        return;
    }
    s_Instance = this;
    EnsureCameraAxes();
}

void PlayerInput::OnDestroy() {
    // A rejected duplicate must not clear the registration of the instance that holds it.
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

// The first match wins, and no match keeps the last device. Touch comes first because an on-screen
// stick also feeds fractional values into "Horizontal", which would otherwise read as a
// controller.
void PlayerInput::NoteDevice() {
    auto& input = Engine::World::current().GetSystem<Engine::InputSystem>();
    if (!input.touches().empty())
        m_LastDevice = Device::Touch;
    else if (Engine::Input::GetAxisRaw(k_CameraX) != 0 && FractionalAxis(k_CameraX))
        m_LastDevice = Device::Controller;
    else if (FractionalAxis("Horizontal") || FractionalAxis("Vertical"))
        m_LastDevice = Device::Controller;
    else if (Engine::Input::anyKeyDown() || input.pointerDelta().sqrMagnitude() > 0)
        m_LastDevice = Device::KeyboardMouse;
}

void PlayerInput::Update() {
    NoteDevice();
    m_Movement = {Engine::Input::GetAxis("Horizontal"), Engine::Input::GetAxis("Vertical")};

    Vector2 camera{Engine::Input::GetAxis(k_CameraX), Engine::Input::GetAxis(k_CameraY)};
    if (Engine::Input::GetMouseButton(1))
        camera += Vector2{Engine::Input::GetAxis("Mouse X"), Engine::Input::GetAxis("Mouse Y")};
    // A finger dragging on the right half of the screen turns the camera as the mouse would.
    auto& input = Engine::World::current().GetSystem<Engine::InputSystem>();
    const float half =
        Engine::World::current().GetSystem<Engine::UI::UISystem>().screenSize().x / 2;
    // On a screen 1920 wide only touches beyond x = 960 count; a drag of 30 adds 3 to the camera.
    for (const Engine::Touch& t : input.touches())
        if (t.position.x > half && t.phase == Engine::TouchPhase::Moved)
            camera += t.deltaPosition * k_TouchCameraSensitivity;
    m_Camera = camera;

    m_Jump = Engine::Input::GetButton("Jump");
    if (Engine::Input::GetButtonDown("Fire1")) {
        // Without the stop, a press at 0 s and another at 0.02 s would end at 0.03 s, when the
        // first wait runs out, rather than at 0.05 s.
        if (m_AttackWaitRoutine.isRunning())
            StopRoutine(m_AttackWaitRoutine);
        m_AttackWaitRoutine = StartRoutine(AttackWait());
    }
    m_Pause = Engine::Input::GetButtonDown("Pause");
}

Engine::Routine PlayerInput::AttackWait() {
    m_Attack = true;
    co_await Engine::WaitForSeconds{k_AttackInputDuration};
    m_Attack = false;
}
