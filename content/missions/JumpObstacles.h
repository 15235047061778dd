#pragma once
// Fences and logs across the rides' ways, and what a rider needs to jump them.
//
// A jump line stands across a way: a jumpable obstacle in the middle (a show-jumping fence with
// red and white rails, 1 m high, or a felled log, 0.6 m) and a hedge either side, taller than
// any horse jumps. Jumping the obstacle is the short way; riding round a hedge's end the long
// one. A log is cleared at a full trot; a fence asks for a gallop, or a trot from a horse with
// Strength bought for it.
//
// Every ride gets the "Jump" button (beside Space and a controller's A) and a short message
// over the horse when it refuses ("Too slow to jump!", "Too tired to jump!") or clears an
// obstacle ("Clear jump!").

#include "content/missions/RideWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "packages/riding/HorseController.h"

namespace Content::Missions {

enum class JumpKind { Fence, Log };

struct JumpCrossing {
    float x = 0, z = 0; // the obstacle's middle on the ground
    float yaw = 0;      // degrees: the way a horse crosses it
    JumpKind kind = JumpKind::Fence;
    /// Hedge lengths to the left and right of the obstacle (as a horse crossing it sees them).
    float leftWing = 10, rightWing = 10;
};

inline constexpr float k_FenceHeight = 1.0f;
inline constexpr float k_LogHeight = 0.6f;

/// A crossing `along` (0 to 1) of the way from (x0, z0) to (x1, z1), crossed that way.
JumpCrossing CrossingOnLeg(float x0, float z0, float x1, float z1, float along, JumpKind kind,
                           float leftWing, float rightWing);

/// Builds the line under the world's scenery ("JumpFence" or "JumpLog" with its "Hedge"s); when
/// `keepClear` is given, the line is added to it so scattered scenery keeps off it and off the
/// ways round its ends.
void PlaceJumpLine(RideWorld& world, const JumpCrossing& crossing, Corridor* keepClear);

/// The Jump button and the jump message of a ride; the horse looks for obstacles on every layer
/// but the ground's.
void AddJumping(RideWorld& world);

/// The open world's jump lines, a fence north-east of the village and a log north of it, placed
/// after the valley's scenery is scattered (what lies on a line is cleared away).
void PlaceOpenWorldJumps(RideWorld& world);

/// Shows a message for a few seconds when the horse refuses a jump or clears an obstacle.
class JumpFeedback : public Engine::Component {
public:
    static constexpr const char* k_TooSlow = "Too slow to jump!";
    static constexpr const char* k_TooTired = "Too tired to jump!";
    static constexpr const char* k_Cleared = "Clear jump!";

    Engine::Ref<Riding::HorseController> horse;
    Engine::Ref<Engine::UI::Label> message;
    /// Shown with a message, hidden when it goes (may be unset).
    Engine::Ref<Engine::SceneObject> card;
    float showSeconds = 2;

protected:
    void Update() override;

private:
    void Show(const char* text);
    int m_Refusals = 0;
    int m_Cleared = 0;
    float m_Clock = 0;
};

} // namespace Content::Missions
