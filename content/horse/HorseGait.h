#pragma once
// The horse's gaits through the engine's animator. One controller, "HorseGait", with four
// looping states chosen by the float parameter "Speed" (metres per second at the horse's base
// pace): Idle (head and tail at rest motion), Walk (four beats), Trot (diagonal pairs) and
// Gallop; and "Jump", entered from any of them while the bool parameter "Jumping" is on, which
// tucks the legs under the body (the forelegs folded up, the hind legs drawn up behind) and holds
// them there until the horse lands and goes back to the gait its speed asks for. Each state's clip
// drives curve parameters: one swing angle per leg ("LegFL", "LegFR", "LegHL", "LegHR"), one bend
// per lower leg ("KneeFL", ...), and "HeadNod", "TailSwish" and "BodyBob". HorsePose turns those
// parameters into the model's joint rotations after the animator has run, so every pose comes from
// the animator.

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <vector>

namespace Content::Horse {

inline constexpr const char* k_SpeedParameter = "Speed";
inline constexpr const char* k_JumpParameter = "Jumping";
/// "Speed" thresholds between the gaits.
inline constexpr float k_WalkFrom = 0.2f;
inline constexpr float k_TrotFrom = 3.0f;
inline constexpr float k_GallopFrom = 5.5f;

/// The shared controller (built once).
const Engine::AnimatorControllerPtr& HorseGaitController();

/// Legs in the order front left, front right, hind left, hind right.
inline constexpr std::array<const char*, 4> k_LegNames = {"FL", "FR", "HL", "HR"};

class HorsePose : public Engine::Component {
public:
    // Scene data: the joints of the model (any may be unset).
    std::array<Engine::Ref<Engine::SceneObject>, 4> upperLegs;
    std::array<Engine::Ref<Engine::SceneObject>, 4> lowerLegs;
    Engine::Ref<Engine::SceneObject> neck;
    Engine::Ref<Engine::SceneObject> tail;
    /// Lifted by BodyBob from its rest height.
    Engine::Ref<Engine::SceneObject> body;
    float bodyRestHeight = 0;
    /// Objects outside the neck that nod with it (the plaited mane, the bridle), turned about
    /// `neckPivot` (in their parent's space, which is the neck's parent's).
    std::vector<Engine::Ref<Engine::SceneObject>> nodFollowers;
    Engine::Vector3 neckPivot;

protected:
    void LateUpdate() override;
};

} // namespace Content::Horse
