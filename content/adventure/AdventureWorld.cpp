/*
 * Assembles what the adventure zones have in common and offers the helpers that fill a zone in.
 * BuildZone comes first: it creates the level root, HUD, heroine, inventory and scenario and
 * returns pointers to them in a Zone, which Block, Entrance, ZoneExit and FallZone then use.
 * Events tie the play together: collecting something posts a message and reports to the scenario,
 * whose objectives the board reads back in each update, and gaining or losing the gate key
 * refreshes the key icons.
 */
#include "content/adventure/AdventureWorld.h"

#include "adventure/AdventureLayers.h"
#include "adventure/camera/ThirdPersonCamera.h"
#include "adventure/player/Checkpoint.h"
#include "adventure/player/TouchControls.h"
#include "adventure/world/KeyUI.h"
#include "adventure/world/SceneController.h"
#include "adventure/world/StartUI.h"
#include "content/adventure/AdventureResources.h"
#include "content/adventure/Heroine.h"
#include "content/adventure/Props.h"
#include "content/style/MenuStyle.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Find.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Content::AdventureKit {

using Adventure::DestinationTag;
using Engine::Color;
using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vector3;
using namespace Adventure::GameCommands;
using namespace Content::Menu;

namespace {
const Color k_Crystal{0.45f, 0.85f, 1.0f, 1};
const Color k_Portal{0.55f, 0.35f, 0.95f, 1};
constexpr uint32_t k_PlayerMask = 1u << Adventure::Layers::k_Player;
} // namespace

// A new message replaces the one on screen and starts the time afresh; nothing is queued.
void AdventureMessages::Show(const std::string& text) {
    if (Engine::UI::Label* l = label.get()) {
        l->text = text;
        l->sceneObject().SetActive(true);
    }
    m_Left = seconds;
}

// Finds the message object in the scene, so callers need no reference to it. With none present,
// the text is dropped.
void AdventureMessages::Post(const std::string& text) {
    if (auto* messages = Engine::FindObjectOfType<AdventureMessages>())
        messages->Show(text);
}

// Counts down in unscaled time, so slowing or stopping game time does not hold a message on
// screen. The label is switched off in the one update that takes m_Left to zero or below; after
// that the first test returns early.
void AdventureMessages::Update() {
    if (m_Left <= 0)
        return;
    m_Left -= Engine::Time::unscaledDeltaTime();
    if (m_Left <= 0)
        if (Engine::UI::Label* l = label.get())
            l->sceneObject().SetActive(false);
}

// Lines are made on demand and kept. When there are fewer objectives than lines, the surplus ones
// are blanked and can be filled again later.
void ObjectivesBoard::Update() {
    Adventure::ScenarioController* s = scenario.get();
    if (!s)
        return;
    const auto objectives = s->GetAllObjectives();
    while (m_Lines.size() < objectives.size()) {
        // Lines go down in steps of 30 below the title: -44, -74, -104. The third ends at 134,
        // inside the board's height of 146.
        const float y = -44.0f - 30.0f * float(m_Lines.size());
        auto& line = TextBox(sceneObject(), "Line" + std::to_string(m_Lines.size()), "", {0, 1},
                             {300, 30}, {16, y}, 22, Colors::White);
        line.alignment = Engine::UI::TextAnchor::MiddleLeft;
        m_Lines.emplace_back(line);
    }
    for (size_t i = 0; i < m_Lines.size(); ++i) {
        Engine::UI::Label* l = m_Lines[i].get();
        if (!l)
            continue;
        if (i >= objectives.size()) {
            l->text.clear();
            continue;
        }
        const auto& o = objectives[i];
        // The count is capped at what is required, so 5 of 3 is shown as "3/3".
        l->text = std::string(o.completed ? "[x] " : "[  ] ") + o.name + "  " +
                  std::to_string(std::min(o.currentCount, o.requiredCount)) + "/" +
                  std::to_string(o.requiredCount);
        l->color = o.completed ? Colors::Grass : Colors::White;
    }
}

void Spin::Update() {
    transform().Rotate({0, degreesPerSecond * Engine::Time::deltaTime(), 0});
}

// `size` goes to the collider and to the drawn box alike, and the object itself is left unscaled,
// so the two match. As a child of the level, the block lies under the NavMeshSource, which is set
// to include colliders; `centre` is relative to the level.
SceneObject& Block(Zone& zone, const char* name, Vector3 centre, Vector3 size, const char* material,
                   Color color) {
    SceneObject& o = zone.level->CreateChild(name);
    o.layer = Adventure::Layers::k_Environment;
    o.transform().SetLocalPosition(centre);
    o.AddComponent<Engine::BoxCollider>().SetSize(size);
    Shape(o, material, Mesh::Box(), {}, size, color);
    return o;
}

void TriggerBox(SceneObject& o, Vector3 size, Vector3 centre) {
    auto& box = o.AddComponent<Engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    box.SetCenter(centre);
}

// Makes a place to arrive at, with a checkpoint on the same spot and heading. The zone's heroine
// must exist already, because the entrance and its listener take references from her.
void Entrance(Zone& zone, DestinationTag tag, Vector3 at, float heading) {
    SceneObject& o = Engine::CreateObject(std::string("Entrance") + Adventure::ToString(tag));
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles({0, heading, 0});
    auto& entrance = o.AddComponent<Adventure::SceneTransitionDestination>();
    entrance.destinationTag = tag;
    entrance.transitioningSceneObject = Engine::Ref<SceneObject>(zone.heroine->sceneObject());
    // Arriving here, the camera looks the way she faces.
    entrance.OnReachDestination.AddWiredListener(
        [settings = zone.heroine->cameraSettings, heading] {
            // Both camera rigs are set, whichever is in use, and an empty one is skipped.
            if (Adventure::CameraSettings* s = settings.get())
                for (const auto& rig : {s->keyboardAndMouseCamera, s->controllerCamera})
                    if (Adventure::ThirdPersonCamera* r = rig.get())
                        r->horizontalOrbit = heading;
        });
    CheckpointAt(std::string("Checkpoint") + Adventure::ToString(tag), at, heading);
}

// The checkpoints share one parent, "Checkpoints", which is made when the lookup by name finds
// none and is reused in later calls. Another object with that name would be taken for it.
void CheckpointAt(const std::string& name, Vector3 at, float heading) {
    SceneObject* group = Engine::FindObject("Checkpoints");
    if (!group) {
        group = &Engine::CreateObject("Checkpoints");
        group->AddComponent<Adventure::CheckpointGroup>();
    }
    SceneObject& checkpoint = group->CreateChild(name);
    checkpoint.transform().SetPosition(at);
    checkpoint.transform().SetEulerAngles({0, heading, 0});
    TriggerBox(checkpoint, {3, 2, 3}, {0, 1, 0});
    checkpoint.AddComponent<Adventure::Checkpoint>();
}

// The posts' inner faces are at 1.9 either side (2.2 less half of 0.6), which leaves an opening of
// 3.8, the width of the glow. The trigger is 3.5 wide and so stays between them. The point is
// returned so that a caller can adjust its settings, such as when it fires.
Adventure::TransitionPoint& ZoneExit(Zone& zone, const char* name, Vector3 at, const char* scene,
                                     DestinationTag tag) {
    SceneObject& o = Engine::CreateObject(name);
    o.transform().SetPosition(at);
    TriggerBox(o, {3.5f, 3, 1.5f}, {0, 1.5f, 0});
    auto& point = o.AddComponent<Adventure::TransitionPoint>();
    point.transitioningSceneObject = Engine::Ref<SceneObject>(zone.heroine->sceneObject());
    point.transitionType = Adventure::TransitionPoint::TransitionType::DifferentZone;
    point.newSceneName = scene;
    point.transitionDestinationTag = tag;
    point.transitionWhen = Adventure::TransitionPoint::TransitionWhen::OnZoneEnter;
    const Color stone{0.50f, 0.48f, 0.55f, 1};
    Shape(o, "Stone", Mesh::Box(), {-2.2f, 1.6f, 0}, {0.6f, 3.2f, 0.6f}, stone);
    Shape(o, "Stone", Mesh::Box(), {2.2f, 1.6f, 0}, {0.6f, 3.2f, 0.6f}, stone);
    Shape(o, "Stone", Mesh::Box(), {0, 3.4f, 0}, {5, 0.5f, 0.6f}, stone);
    Shape(o, "Glow", Mesh::Box(), {0, 1.6f, 0}, {3.8f, 3.1f, 0.1f},
          {k_Portal.r, k_Portal.g, k_Portal.b, 0.55f});
    return point;
}

void Crystal(Vector3 at, const std::string& dataTag) {
    SceneObject& o = Engine::CreateObject("Crystal");
    o.transform().SetPosition(at);
    TriggerBox(o, {1.2f, 2, 1.2f}, {0, 0.4f, 0});
    auto& c = o.AddComponent<Adventure::Collectable>();
    c.layers = k_PlayerMask;
    c.disableOnCollect = true;
    c.SetDataSettings(dataTag, Adventure::PersistenceType::ReadWrite);
    // The spin is on this middle object and the tilt on the box inside it, so the gem turns about
    // the upright axis and keeps its slant, while the trigger on the outer object stays still.
    SceneObject& gem = o.CreateChild("Gem");
    gem.AddComponent<Spin>();
    Shape(gem, "Crystal", Mesh::Box(), {0, 0.5f, 0}, {0.35f, 0.7f, 0.35f}, k_Crystal)
        .transform()
        .SetLocalEulerAngles({0, 45, 45});
}

// `centre` is relative to the level here, whereas Crystal, ZoneExit and CheckpointAt take world
// positions.
void FallZone(Zone& zone, Vector3 centre, Vector3 size) {
    SceneObject& o = zone.level->CreateChild("FallZone");
    o.transform().SetLocalPosition(centre);
    TriggerBox(o, size);
    o.AddComponent<Adventure::DeathVolume>();
}

// Both branches yield a SendGameCommand, so the type and target are set in one place. The layer
// mask, which admits the player layer alone, is set only on the zone variant. No collider is added
// here, so the caller provides the trigger.
SendGameCommand& Sender(SceneObject& o, GameCommandType type, GameCommandReceiver& target,
                        bool onZoneEnter) {
    SendGameCommand* s = nullptr;
    if (onZoneEnter) {
        auto& zoneSender = o.AddComponent<SendOnZoneEnter>();
        zoneSender.layers = k_PlayerMask;
        s = &zoneSender;
    } else {
        s = &o.AddComponent<SendGameCommand>();
    }
    s->interactionType = type;
    s->interactiveObject = Engine::Ref<GameCommandReceiver>(target);
    return *s;
}

namespace {

void BuildPauseMenu(Adventure::StartUI& startUI) {
    SceneObject& canvas = ScreenCanvas("PauseCanvas", 40);
    canvas.GetComponent<Engine::UI::Canvas>()->keyboardNavigation = true;
    Fill(canvas, "Shade").AddComponent<Engine::UI::Image>().color = {0, 0, 0, 0.55f};
    SceneObject& panel =
        Panel(canvas, "Panel", {0.5f, 0.5f}, {460, 420}, {0, 0}, {0.10f, 0.13f, 0.20f, 0.95f});
    TextBox(panel, "Title", "Paused", {0.5f, 1}, {400, 70}, {0, -20}, 44, Colors::White, true);
    Engine::Ref<Adventure::StartUI> ui(startUI);
    MakeButton(panel, "ResumeButton", "Resume", {0.5f, 1}, {320, 70}, {0, -120}, Colors::Grass,
               [ui] {
                   if (ui)
                       ui->ExitPause();
               });
    MakeButton(panel, "RestartButton", "Restart", {0.5f, 1}, {320, 70}, {0, -210}, Colors::Sun,
               [ui] {
                   if (ui)
                       ui->RestartLevel();
               });
    // Ends the pause before asking for the main menu. The transition is requested even when `ui`
    // is empty.
    MakeButton(panel, "QuitButton", "Quit", {0.5f, 1}, {320, 70}, {0, -300}, Colors::Berry, [ui] {
        if (ui)
            ui->ExitPause();
        Adventure::SceneController::TransitionToScene(
            "MainMenu", DestinationTag::A,
            Adventure::TransitionPoint::TransitionType::DifferentNonGameplayScene);
    });
    canvas.SetActive(false);
    startUI.pauseCanvas = Engine::Ref<SceneObject>(canvas);
}

// The zone's HUD, scenario and inventory, and a Collector on the heroine, must all exist before
// this call, as the widgets and listeners are bound to them here.
void BuildHudExtras(Zone& zone) {
    SceneObject& hud = *zone.hud;
    // Key icons at the top right, objectives below them.
    SceneObject& keys = Place(hud, "Keys", {1, 1}, {1000, 40}, {-24, -24});
    auto& keyUI = keys.AddComponent<Adventure::KeyUI>();
    keyUI.keyIconTemplate = KeyIconTemplate();
    keyUI.keyNames = {k_GateKey};
    // Room for three objectives under the title.
    SceneObject& board =
        Panel(hud, "Objectives", {1, 1}, {330, 146}, {-24, -76}, {0.08f, 0.10f, 0.16f, 0.70f});
    TextBox(board, "Title", "Objectives", {0, 1}, {300, 34}, {16, -8}, 24, Colors::Sun, true)
        .alignment = Engine::UI::TextAnchor::MiddleLeft;
    board.AddComponent<ObjectivesBoard>().scenario =
        Engine::Ref<Adventure::ScenarioController>(*zone.scenario);

    // The timer has an object of its own, since the label's object is the one it switches off.
    SceneObject& messages = Engine::CreateObject("Messages");
    auto& m = messages.AddComponent<AdventureMessages>();
    auto& line = TextBox(hud, "Message", "", {0.5f, 0}, {900, 60}, {0, 170}, 34, Colors::Sun, true);
    line.sceneObject().SetActive(false);
    m.label = Engine::Ref<Engine::UI::Label>(line);

    // Pause for touch screens: presses the same button as Escape, P or Start.
    SceneObject& pause =
        Panel(hud, "PauseButton", {0, 1}, {110, 56}, {24, -110}, {0.10f, 0.13f, 0.20f, 0.6f});
    pause.AddComponent<Adventure::TouchButton>().buttonName = "Pause";
    TextBox(pause, "Label", "Pause", {0.5f, 0.5f}, {110, 40}, {}, 24, Colors::White, true);
    // Use (levers) for touch screens, beside the jump and attack buttons.
    SceneObject& use =
        Panel(hud, "UseButton", {1, 0}, {130, 130}, {-115, 200}, {0.98f, 0.80f, 0.22f, 0.55f});
    use.AddComponent<Adventure::TouchButton>().buttonName = "X";
    TextBox(use, "Label", "Use", {0.5f, 0.5f}, {130, 40}, {}, 26, Colors::White, true);

    auto* inventory = zone.inventory;
    Engine::Ref<Adventure::KeyUI> keyRef(keyUI);
    Engine::Ref<Adventure::InventoryController> inventoryRef(*inventory);
    Engine::Ref<Adventure::ScenarioController> scenarioRef(*zone.scenario);
    Adventure::InventoryController::InventoryEvent keyEvent;
    keyEvent.key = k_GateKey;
    keyEvent.OnAdd.AddWiredListener([keyRef, inventoryRef] {
        if (keyRef && inventoryRef)
            keyRef->ChangeKeyUI(*inventoryRef);
    });
    keyEvent.OnRemove.AddWiredListener([keyRef, inventoryRef] {
        if (keyRef && inventoryRef)
            keyRef->ChangeKeyUI(*inventoryRef);
    });
    // Moved in last, once both listeners are wired, because keyEvent is spent afterwards.
    inventory->inventoryEvents.push_back(std::move(keyEvent));

    auto* collector = zone.heroine->GetComponent<Adventure::Collector>();
    // Each collection counts towards "Crystals", whatever the item's name; the name and count only
    // go into the message.
    collector->OnCollected.AddWiredListener([scenarioRef](const std::string& name, int count) {
        AdventureMessages::Post(name + " collected (" + std::to_string(count) + ")");
        if (scenarioRef)
            scenarioRef->CompleteObjective("Crystals");
    });
}

} // namespace

// The order matters: the heroine is built with the HUD, and Entrance needs the heroine.
// BuildHudExtras comes after the inventory, Collector and scenario, which it wires up. The Zone
// carries plain pointers to things that live in the scene, so it is a handle for the other helpers
// and not their owner.
Zone BuildZone(const char* scene, Vector3 spawn, float heading, Color sky) {
    Adventure::Layers::Register();
    Zone zone;
    Engine::CreateObject("SceneController").AddComponent<Adventure::SceneController>();
    zone.level = &Engine::CreateObject("Level");
    zone.level->AddComponent<Engine::NavMeshSource>().includeColliders = true;
    SceneObject& sun = Engine::CreateObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Engine::Light>();

    zone.hud = &ScreenCanvas("AdventureHud", 0);
    zone.heroine = &BuildHeroine(spawn, heading, *zone.hud);
    // Looked up only after BuildHeroine has run; with no such object or no camera on it, the sky
    // colour is not applied.
    if (auto* camera = Engine::FindObject("MainCamera"))
        if (auto* c = camera->GetComponent<Engine::Camera>())
            c->backgroundColor = sky;
    SceneObject& mira = zone.heroine->sceneObject();
    zone.inventory = &mira.AddComponent<Adventure::InventoryController>();
    // This tag and the one for the collections are the same in every zone, while the objectives'
    // tag starts with the scene name: "AdventureZone1" gives "AdventureZone1.Objectives".
    zone.inventory->SetDataSettings("Mira.Inventory", Adventure::PersistenceType::ReadWrite);
    mira.AddComponent<Adventure::Collector>().SetDataSettings(
        "Mira.Collections", Adventure::PersistenceType::ReadWrite);

    zone.scenario = &Engine::CreateObject("Scenario").AddComponent<Adventure::ScenarioController>();
    zone.scenario->SetDataSettings(std::string(scene) + ".Objectives",
                                   Adventure::PersistenceType::ReadWrite);
    Entrance(zone, DestinationTag::A, spawn, heading);

    auto& startUI = Engine::CreateObject("StartUI").AddComponent<Adventure::StartUI>();
    // The camera turns while the right button is held and the HUD has buttons to click (pause,
    // use), so the pointer stays free and in sight; a held cursor would also stop the camera at
    // the window's edge, where the pointer the input reads from can go no further.
    startUI.alwaysDisplayMouse = true;
    BuildPauseMenu(startUI);
    BuildHudExtras(zone);
    BuildDialogueBox();
    return zone;
}

} // namespace Content::AdventureKit
