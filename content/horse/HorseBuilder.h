#pragma once
// Horses and riders from primitives, shared by the stable's stage and every ride scene.
//
// A horse model faces +Z with its hooves on y = 0: body with four two-segment legs, neck and
// head with ears, eyes and the horse's face marking, mane, tail. Its direct children are, in
// this order (the horse shop finds the decorations by position): Body, Head, Mane, Tail, Reins,
// CarriageSaddle, Saddle, Armor; the last five are the shop's decorations, built inactive
// ("Mane" is the plaited show mane; every horse has its own hair on the neck).
//
// A rider is seated (on the saddle, holding the reins) or standing (the stable's rider page).

#include "content/horse/HorseGait.h"
#include "content/horse/HorseLooks.h"
#include "content/horse/HorseVariables.h"
#include "engine/scene/SceneObject.h"
#include "packages/riding/HorseController.h"

namespace Content::Horse {

/// Height of the saddle's seat above the ground for a horse of height 1.
inline constexpr float k_SeatHeight = 1.72f;

struct HorseModel {
    Engine::SceneObject* model = nullptr;
    HorsePose* pose = nullptr; // on the object given to BuildHorse
};

/// Builds the model of horse `n` under `root` as "Model", and gives `root` the gait animator
/// and the pose that moves the model's joints.
HorseModel BuildHorse(Engine::SceneObject& root, int n);

enum class RiderPose { Seated, Standing };
/// Builds rider `r` under `parent` as "Rider<r>"-looking parts (the parent is the rider's origin:
/// the seat when seated, the ground when standing).
void BuildRider(Engine::SceneObject& parent, int r, RiderPose pose);

struct RideHorse {
    Engine::SceneObject* root = nullptr;
    Riding::HorseController* controller = nullptr;
};

/// Each Strength level bought for a horse in the stable raises its jump stat by this much from 1
/// (the step the stable adds to the shared "StrengthVar" per purchase). The level is the horse's
/// own ("Strength" + n): "StrengthVar" adds up the purchases of every horse, so reading it would
/// let a horse never trained jump like the best trained one.
inline constexpr float k_JumpPerStrengthLevel = 0.1f;
inline constexpr int k_TopStrengthLevel = 11;
/// Horse n's jump stat: 1 + 0.1 x its Strength level (0 to 11), so 1.0 to 2.1.
float JumpStatOf(int n);

/// A horse to ride: horse `n` with rider `r` in the saddle, its decorations from the shop's keys,
/// its shared riding variables, a "Health" stat from its health value and a "Jump" stat from its
/// Strength level, a character capsule, tagged "Player": "Horses/Horse<n>", placed at
/// `position` facing `yaw` degrees.
RideHorse BuildRideHorse(int n, int r, Engine::Vector3 position, float yaw);

} // namespace Content::Horse
