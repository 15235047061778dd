#pragma once
// The goals of a ride placed in the world: checkpoint gates, stars, horse-care spots, and the
// river's banks (which the horse will not cross but at its fords).

#include "content/missions/RideGlue.h"
#include "content/missions/RideWorld.h"
#include "engine/audio/AudioClip.h"
#include "missions/Star.h"
#include "missions/Thing.h"

namespace Content::Missions {

struct GoalSounds {
    Engine::AudioClipPtr checkpoint;
    Engine::AudioClipPtr star;
};
const GoalSounds& Sounds();

/// A gate of two posts and a banner across the route, facing `yaw`; a Thing in `set`, taken on
/// contact.
Thing& Gate(RideWorld& world, ThingRuntimeSet& set, const std::string& name, float x, float z,
            float yaw, Engine::Color banner);
/// A spinning gold star above the ground; a Star in `set`, taken on contact.
Star& StarPickup(RideWorld& world, StarsRuntimeSet& set, const std::string& name, float x, float z);

/// A spot where the horse eats (a hay rack), drinks (a trough) or sleeps (a straw shelter).
void CareStation(RideWorld& world, Care care, float x, float z);

/// The river's water and its invisible banks, open at the fords (marked by planks and rails).
void RiverBanks(RideWorld& world);

/// The arrow over the horse that points to the next gate of `order`.
void BuildRouteArrow(RideWorld& world, std::vector<Engine::Ref<Thing>> order);

} // namespace Content::Missions
