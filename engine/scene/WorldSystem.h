#pragma once
// A subsystem of the world (physics, navigation, animation, input, drawing) that the frame
// loop calls at its fixed points. Systems are created on first use by World::GetSystem<T>()
// and live as long as the world.

namespace Engine {

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Step 3: sample input for the frame.
    virtual void SampleInput() {}
    /// Step 5, in every fixed step after FixedUpdate: animators updating per fixed step.
    virtual void FixedAnimate(float /*fixedDt*/) {}
    /// Step 5, last in every fixed step: physics step, then contact and trigger callbacks.
    virtual void FixedSimulate(float /*fixedDt*/) {}
    /// After the fixed steps, before Update: navigation agents move.
    virtual void FrameNavigate(float /*dt*/) {}
    /// Step 8: animators updating per frame.
    virtual void FrameAnimate(float /*dt*/) {}
    /// Step 10: drawing (the desktop backend only).
    virtual void Draw() {}
    /// Before the active scene is torn down.
    virtual void OnSceneUnloading() {}
    /// After a new scene is built and brought to life.
    virtual void OnSceneLoaded() {}
};

} // namespace Engine
