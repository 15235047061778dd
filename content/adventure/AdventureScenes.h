#pragma once
// The adventure's scenes, registered by name.

namespace Content::AdventureKit {

/// "AdventureTest": a training ground for the kit's foundations (a dummy with hearts, a staff
/// on a swing, a grenade mortar, a dialogue with an NPC, fades).
void RegisterAdventureScenes();

/// "AdventureHeroine": a course to walk, jump, fight dummies, step on spikes and fall into the
/// pit, with two checkpoints.
void RegisterHeroineScene();

/// "AdventureEnemies": an arena with chompers, spitters and a grenadier around the heroine.
void RegisterEnemiesScene();

/// "AdventureZone1" and "AdventureZone2": the adventure the mode page's "Adventure" opens.
void RegisterAdventureZones();

} // namespace Content::AdventureKit
