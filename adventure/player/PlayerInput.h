#pragma once
// The one source of the heroine's input: movement, camera, jump, attack and pause, read each
// frame from the engine's named axes and buttons (keyboard and mouse, a game controller, or the
// on-screen touch controls, which press the same names).
//
// Two flags block it: playerControllerInputBlocked (the heroine's animator plays a state that
// takes control away) and the external block of ReleaseControl/GainControl (transitions,
// teleports, pause). Either one zeroes movement and camera and silences jump and attack; Pause
// is never blocked.
//
// The attack is a pulse: a press of "Fire1" makes Attack read true for 0.03 scaled seconds; a
// press during the pulse starts it over.
//
// The camera reads "Mouse X"/"Mouse Y" while the right mouse button is held or a finger drags
// on the right half of the screen, plus "Camera X"/"Camera Y" (a controller's right stick, or
// J/L and I/K), which the component adds to the input table when the table lacks them.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

class PlayerInput : public Engine::Component {
public:
    static constexpr float k_AttackInputDuration = 0.03f;

    /// The device that gave the latest input: the camera settings pick their rig by it.
    enum class Device { KeyboardMouse, Controller, Touch };

    bool playerControllerInputBlocked = false;

    static PlayerInput* Instance() { return s_Instance.get(); }

    Engine::Vector2 MoveInput() const { return blocked() ? Engine::Vector2{} : m_Movement; }
    Engine::Vector2 CameraInput() const { return blocked() ? Engine::Vector2{} : m_Camera; }
    bool JumpInput() const { return m_Jump && !blocked(); }
    bool Attack() const { return m_Attack && !blocked(); }
    bool Pause() const { return m_Pause; }
    Device lastDevice() const { return m_LastDevice; }

    bool HaveControl() const { return !m_ExternalInputBlocked; }
    void ReleaseControl() { m_ExternalInputBlocked = true; }
    void GainControl() { m_ExternalInputBlocked = false; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool blocked() const { return playerControllerInputBlocked || m_ExternalInputBlocked; }
    Engine::Routine AttackWait();
    void NoteDevice();

    Engine::Vector2 m_Movement, m_Camera;
    bool m_Jump = false, m_Attack = false, m_Pause = false;
    bool m_ExternalInputBlocked = false;
    Device m_LastDevice = Device::KeyboardMouse;
    Engine::RoutineHandle m_AttackWaitRoutine;
    static inline Engine::Ref<PlayerInput> s_Instance;
};
