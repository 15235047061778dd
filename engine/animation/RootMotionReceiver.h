#pragma once
// Marks a component that takes the animator's root motion itself. When a component on the
// animator's object derives from this (and overrides Component::OnAnimatorMove), the animator
// calls OnAnimatorMove on it after each update instead of moving the object; it reads
// Animator::deltaPosition() and deltaRotation() there.
//
//   class PlayerController : public Engine::Component, public Engine::RootMotionReceiver {
//       void OnAnimatorMove() override;
//   };
//
// A marker is needed because the engine cannot tell whether a component overrides a hook.

namespace Engine {

class RootMotionReceiver {
protected:
    RootMotionReceiver() = default;
    ~RootMotionReceiver() = default;
};

} // namespace Engine
