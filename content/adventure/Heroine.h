#pragma once
// The heroine as content: her animator controller, her figure from primitives with the pose
// that follows the controller's states, her camera rigs, and her on-screen controls.
//
// How the figure moves: the engine animates no transforms, so HeroinePose reads the animator
// each frame (the current and next state, the normalized time, the blend parameters) and
// turns the limbs itself: legs and arms swing with the locomotion cycle at the stride of
// "ForwardSpeed", the staff arm sweeps a different arc in each of the four combo states, hurt
// leans her back, death lays her down, airborne tucks her legs, the idle fidget turns her head.

#include "adventure/player/PlayerController.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Content::AdventureKit {

/// The heroine's controller: locomotion blend, idle fidget, airborne, landing, four combo
/// states with attack events, hurt, death, a dead hold and the respawn.
Engine::AnimatorControllerPtr HeroineController();

class HeroinePose : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> model, torso, head, leftArm, rightArm, leftLeg, rightLeg;

protected:
    void LateUpdate() override;

private:
    float m_Stride = 0;
};

/// Builds "Mira" (tag and layer "Player") at a place, with her staff, trails, sounds, hearts
/// on the HUD canvas, the main camera with its rigs, and the touch controls.
Adventure::PlayerController& BuildHeroine(Engine::Vector3 at, float headingDegrees,
                                          Engine::SceneObject& hud);

} // namespace Content::AdventureKit
