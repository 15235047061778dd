#pragma once
// Rides a horse from the input axes: "Vertical" moves it forward or back along its facing (a
// light push forward walks, a full one trots), "Horizontal" turns it, holding "Fire3" (left
// shift) gallops while the horse has stamina, and "Jump" (space; a controller's A is space)
// jumps.
// The horse's shared variables scale the ride: the speed value multiplies both paces, the
// animation-speed value is the speed of the horse's Animator (when it has one), and the stamina
// value is the most stamina the horse can hold. A horse whose "Health" stat has reached 0
// cannot gallop. Its "Jump" stat (1 when it has none) scales the height of its jumps.
//
// Contract:
// - Moves in Update by the scaled frame time; nothing moves at time scale 0 or while
//   `acceptsInput` is off (the horse then stands; a horse in the air still lands).
// - With a CharacterController on the object the horse moves through it: it slides along
//   fences and walls, climbs what the controller's slope limit allows and falls under gravity
//   when nothing is below. Without one the transform moves straight (flat test grounds).
// - Galloping spends `staminaPerSecond`; any other gait recovers `staminaRecoveryPerSecond`, up
//   to the stamina value. Stamina starts full when the horse first runs. A horse that ran out
//   walks until it has recovered a quarter of its stamina value, so it does not stutter
//   between paces.
// - Unset variables count as 1 for speeds and 100 for stamina; negative speeds as 0.
//
// Jumping:
// - A jump leaves the ground only when the horse stands on it and trots or gallops forward, has
//   `staminaPerJump` to spend and is not winded (nor at 0 health); the stamina is spent at
//   take-off. The flight is the closed-form arc of JumpArc.h for the horse's ground speed and
//   jump stat: no steering in the air, and it ends when the capsule touches ground (without a
//   capsule, back at the take-off height).
// - A press with a JumpObstacle ahead within `jumpReach` (on `obstacleLayers`) is held until
//   the horse reaches the point from which its arc tops out over the obstacle, then decided
//   there: the horse jumps, or refuses when it is too slow (below a trot, or an arc that would
//   not clear the obstacle's top by `clearance`) or too tired. A refusing horse stops in front of
//   the obstacle and stands for `refusalSeconds` (it may turn). A press with nothing to jump
//   ahead is decided at once; a refusal then stops nothing.
// - A jump over an obstacle counts as cleared when the horse lands beyond it.

#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "packages/riding/FloatVariable.h"
#include "packages/riding/HorseStats.h"
#include "packages/riding/JumpArc.h"
#include "packages/riding/JumpObstacle.h"

#include <cstdint>
#include <string>

namespace Riding {

enum class Gait { Standing, Walking, Trotting, Galloping };
enum class JumpRefusal { None, TooSlow, TooTired };

class HorseController : public Engine::Component {
public:
    static constexpr const char* k_MoveAxis = "Vertical";
    static constexpr const char* k_TurnAxis = "Horizontal";
    static constexpr const char* k_GallopButton = "Fire3";
    static constexpr const char* k_JumpButton = "Jump";
    static constexpr const char* k_JumpStat = "Jump";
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

    /// Metres of jump height per metre per second of ground speed, at a jump stat of 1.
    float jumpHeightPerSpeed = 0.14f;
    /// No jump goes higher, however fast or strong the horse.
    float maxJumpHeight = 2;
    float staminaPerJump = 15;
    /// How far ahead of its centre a horse looks for an obstacle when asked to jump.
    float jumpReach = 10;
    /// What a horse looks ahead with: an upright capsule whose middle is this high above its
    /// feet, its end spheres' centres this far apart and this radius (so from half a metre
    /// below its feet to 1.7 m above them).
    float obstacleProbeHeight = 0.6f;
    float obstacleProbeSpan = 1.6f;
    float obstacleProbeRadius = 0.3f;
    /// Layers that may hold obstacles (leave the ground's out: a rise is not a fence).
    int32_t obstacleLayers = Engine::Physics::k_DefaultRaycastLayers;
    /// Height an arc must pass over an obstacle's top by for the horse to try it.
    float clearance = 0.1f;
    float refusalSeconds = 1;
    /// When set, the Animator's bool parameter of this name is on from take-off to landing.
    std::string jumpParameter;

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

    /// The "Jump" stat (1 without one, never negative).
    float jumpStat() const;
    /// The arc of a jump taken now at `speed` metres per second.
    JumpArc ArcAt(float speed) const;
    /// In the air from a jump.
    bool jumping() const { return m_Airborne; }
    /// A press is waiting for the take-off point of an obstacle ahead.
    bool jumpPending() const { return m_Pending; }
    /// Standing after a refusal.
    bool refusing() const { return m_RefusalClock > 0; }
    int jumps() const { return m_Jumps; }
    int obstaclesCleared() const { return m_Cleared; }
    int refusals() const { return m_Refusals; }
    JumpRefusal lastRefusal() const { return m_LastRefusal; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Ahead {
        JumpObstacle* obstacle = nullptr;
        float distance = 0; // from the horse's centre to the obstacle's near face
    };

    void DriveAnimator();
    void Travel(float distance, float dt);
    Ahead ObstacleAhead() const;
    /// Why a jump at the current pace would be refused (None: it goes); `rise` is the height
    /// the arc must reach, 0 on open ground.
    JumpRefusal Judge(const JumpArc& arc, float rise) const;
    /// Decides a pending press once the horse reaches its take-off point.
    void ResolvePending(float dt);
    void TakeOff(const JumpArc& arc, JumpObstacle* over);
    void Refuse(JumpRefusal why, bool atObstacle);
    void Fly(float dt);
    void Land();
    float FeetOffset() const;
    /// Stood on the ground in the last move (always, without a capsule).
    bool OnGround() const;

    Gait m_Gait = Gait::Standing;
    float m_Speed = 0;
    float m_Stamina = k_DefaultStamina;
    bool m_Winded = false;
    float m_FallSpeed = 0;

    bool m_Pending = false;
    float m_PendingClock = 0;
    bool m_Airborne = false;
    JumpArc m_Arc;
    float m_AirClock = 0;
    Engine::Vector3 m_AirDirection;
    Engine::Vector3 m_TakeOffPoint;
    Engine::Ref<JumpObstacle> m_Over;
    Engine::Vector3 m_OverPoint;
    float m_OverDepth = 0;
    float m_RefusalClock = 0;
    int m_Jumps = 0;
    int m_Cleared = 0;
    int m_Refusals = 0;
    JumpRefusal m_LastRefusal = JumpRefusal::None;
};

} // namespace Riding
