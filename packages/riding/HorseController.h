#pragma once
// Rides a horse from the input axes: "Vertical" moves it forward or back along its facing (a
// light push forward walks, a full one trots), "Horizontal" turns it, and holding "Fire3" (left
// shift) gallops while the horse has stamina.
// The horse's shared variables scale the ride: the speed value multiplies both paces, the
// animation-speed value is the speed of the horse's Animator (when it has one), and the stamina
// value is the most stamina the horse can hold. A horse whose "Health" stat has reached 0
// cannot gallop.
//
// Contract:
// - Moves in Update by the scaled frame time; nothing moves at time scale 0 or while
//   `acceptsInput` is off (the horse then stands).
// - With a CharacterController on the object the horse moves through it: it slides along
//   fences and walls, climbs what the controller's slope limit allows and falls under gravity
//   when nothing is below. Without one the transform moves straight (flat test grounds).
// - Galloping spends `staminaPerSecond`; any other gait recovers `staminaRecoveryPerSecond`, up
//   to the stamina value. Stamina starts full when the horse first runs. A horse that ran out
//   walks until it has recovered a quarter of its stamina value, so it does not stutter
//   between paces.
// - Unset variables count as 1 for speeds and 100 for stamina; negative speeds as 0.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "packages/riding/FloatVariable.h"
#include "packages/riding/HorseStats.h"

#include <string>

namespace Riding {

enum class Gait { Standing, Walking, Trotting, Galloping };

class HorseController : public Engine::Component {
public:
    static constexpr const char* k_MoveAxis = "Vertical";
    static constexpr const char* k_TurnAxis = "Horizontal";
    static constexpr const char* k_GallopButton = "Fire3";
    static constexpr float k_DefaultStamina = 100;

    // Scene data: the horse's shared variables (each may be left unset) and its stats.
    FloatVariable* speedVar = nullptr;
    FloatVariable* animationSpeedVar = nullptr;
    FloatVariable* staminaVar = nullptr;
    Engine::Ref<HorseStats> stats;

    /// Metres per second at a speed value of 1.
    float walkSpeed = 2;
    float trotSpeed = 4;
    float gallopSpeed = 7;
    /// A forward push at least this strong trots.
    float trotThreshold = 0.6f;
    /// Off: the horse stands whatever the input (a race before its start, an ended mission).
    bool acceptsInput = true;
    /// Degrees per second at full turn input.
    float turnSpeed = 120;
    float staminaPerSecond = 10;
    float staminaRecoveryPerSecond = 5;
    /// When set, the Animator's float parameter of this name follows the pace: the ground speed
    /// over the speed value (an upgraded horse trots faster, not into a gallop; the
    /// animation-speed value plays its cycles faster instead).
    std::string speedParameter;

    Gait gait() const { return m_Gait; }
    /// Signed metres per second along the facing in the last frame.
    float currentSpeed() const { return m_Speed; }
    float stamina() const { return m_Stamina; }
    float maxStamina() const;
    /// The speed value in use (1 without a variable, never negative).
    float speedScale() const;
    /// False while the "Health" stat stands at 0.
    bool canGallop() const;
    /// Ran out of stamina and has not yet recovered enough to gallop again.
    bool winded() const { return m_Winded; }

protected:
    void Start() override;
    void Update() override;

private:
    void DriveAnimator();
    void Travel(float distance, float dt);

    Gait m_Gait = Gait::Standing;
    float m_Speed = 0;
    float m_Stamina = k_DefaultStamina;
    bool m_Winded = false;
    float m_FallSpeed = 0;
};

} // namespace Riding
