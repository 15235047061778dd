#pragma once
// A subsystem of the world (physics, navigation, animation, input, drawing) that the frame
// loop calls at its fixed points. Systems are created on first use by World::GetSystem<T>()
// and live as long as the world.
//
// In every phase the systems run in the order of their place, whatever order they were first
// used in: a system type names its place with `static constexpr SystemOrder k_Order`. Types
// that name none run after the engine's own, and systems that share a place run in the order
// of their type names.

#include <cstdint>

namespace Engine {

/// The places of the engine's systems, earliest first. Input is sampled before audio reads the
/// frame's listener; animators move bones before the renderer reads them; the interface is
/// laid out before the desktop backend draws it.
enum class SystemOrder : int32_t {
    Input = 100,
    Audio = 200,
    Physics = 300,
    Navigation = 400,
    Animation = 500,
    Render = 600,
    UI = 700,
    Desktop = 800,
    Game = 1000, // the game's own systems
};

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
