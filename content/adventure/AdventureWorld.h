#pragma once
// The pieces both adventure zones are built from: level blocks and trigger volumes, the heroine
// with her inventory and pickups counter, entrances and the zone's controller, the HUD (key
// icons, objectives, pickup messages) and the pause menu (Resume, Restart, Quit to the main
// menu).

#include "adventure/commands/GameCommands.h"
#include "adventure/player/PlayerController.h"
#include "adventure/world/Collectables.h"
#include "adventure/world/Inventory.h"
#include "adventure/world/ScenarioController.h"
#include "adventure/world/SceneTransitionDestination.h"
#include "adventure/world/TransitionPoint.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

namespace Content::AdventureKit {

inline constexpr const char* k_Zone1 = "AdventureZone1";
inline constexpr const char* k_Zone2 = "AdventureZone2";
inline constexpr const char* k_GateKey = "GateKey";

/// Shows one line at the bottom of the screen for a few seconds (what was just picked up).
class AdventureMessages : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Label> label;
    float seconds = 2.5f;

    void Show(const std::string& text);
    static void Post(const std::string& text);

protected:
    void Update() override;

private:
    float m_Left = 0;
};

/// Shows the scenario's objectives, a line each ("[x] Crystals  3/3"), kept up every frame.
class ObjectivesBoard : public Engine::Component {
public:
    Engine::Ref<Adventure::ScenarioController> scenario;

protected:
    void Update() override;

private:
    std::vector<Engine::Ref<Engine::UI::Label>> m_Lines;
};

/// What a zone builder gets back from the shared set-up.
struct Zone {
    Engine::SceneObject* level = nullptr; // static geometry goes under it (the navigation mesh)
    Engine::SceneObject* hud = nullptr;
    Adventure::PlayerController* heroine = nullptr;
    Adventure::InventoryController* inventory = nullptr;
    Adventure::ScenarioController* scenario = nullptr;
};

/// The zone's controller, level root, HUD, heroine at entrance A, pause menu and fader. The
/// scenario's data tag is "<scene>.Objectives".
Zone BuildZone(const char* scene, Engine::Vector3 spawn, float heading, Engine::Color sky);

/// A solid block of the level under `zone.level`, drawn in a named material.
Engine::SceneObject& Block(Zone& zone, const char* name, Engine::Vector3 centre,
                           Engine::Vector3 size, const char* material, Engine::Color color);
/// A trigger box on an object.
void TriggerBox(Engine::SceneObject& o, Engine::Vector3 size, Engine::Vector3 centre = {});
/// A checkpoint: where she comes back after a fall or a defeat.
void CheckpointAt(const std::string& name, Engine::Vector3 at, float heading);
/// An entrance with a checkpoint on it.
void Entrance(Zone& zone, Adventure::DestinationTag tag, Engine::Vector3 at, float heading);
/// A glowing arch with a transition to another zone.
Adventure::TransitionPoint& ZoneExit(Zone& zone, const char* name, Engine::Vector3 at,
                                     const char* scene, Adventure::DestinationTag tag);
/// A spinning crystal that persists under `dataTag`; the heroine's collector counts it and
/// completes one step of the zone's "Crystals".
void Crystal(Engine::Vector3 at, const std::string& dataTag);
/// A death volume under the whole zone (falling anywhere ends there).
void FallZone(Zone& zone, Engine::Vector3 centre, Engine::Vector3 size);
/// A command sender on `o` aimed at a receiver.
Adventure::GameCommands::SendGameCommand&
Sender(Engine::SceneObject& o, Adventure::GameCommands::GameCommandType type,
       Adventure::GameCommands::GameCommandReceiver& target, bool onZoneEnter);

/// Spins its object about the vertical (pickups).
class Spin : public Engine::Component {
public:
    float degreesPerSecond = 90;

protected:
    void Update() override;
};

} // namespace Content::AdventureKit
