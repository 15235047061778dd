#pragma once
// This frame's drag of the primary pointer (mouse button 0 or the first finger), as a fraction
// of a full-speed drag: touchX/touchY in [-1, 1]. A pointer held still gives 0. While no press
// is in progress the keyboard's Horizontal and Vertical axes (arrows, A-D-W-S) give the same
// values, so a keyboard player steers exactly as a dragging one.
//
// Contract: Instance() is the living instance; a new one takes over when the old one is gone.
// A sensitivity of 0 turns any movement on its axis into a full ±1 and no movement into 0.
// Create it before the player in the scene, so the player reads this frame's drag.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "runner/SwipeTypes.h"

namespace Runner {

class InputManager : public Engine::Component {
public:
    static InputManager* Instance() { return s_Instance.get(); }

    float touchX = 0;
    float touchY = 0;
    // Scene data: drag in screen pixels per frame that gives a full ±1.
    float sensitivityX = 50;
    float sensitivityY = 50;
    bool isPressed = false;
    Engine::Vector3 prePos;
    Direction direction = Direction::None;

    /// delta / sensitivity clamped to [-1, 1]; defined for a zero sensitivity.
    static float DragFraction(float delta, float sensitivity);

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<InputManager> s_Instance;
};

} // namespace Runner
