// The two zones of the adventure. Zone 1, a walled meadow: crystals, Old Tom, a shed opened by
// a lever (its arm swings by an animation clip), the gate key, the locked gate and the arch to
// zone 2. Zone 2, a ruin over a chasm: chompers and a spitter, three pressure plates that start the
// moving platform across, crystals on the island, a teleporter pair, and the arch back. Falling
// anywhere ends in the fall zone, which brings her back at the last checkpoint.

#include "adventure/AdventureLayers.h"
#include "adventure/commands/Handlers.h"
#include "adventure/commands/Interactions.h"
#include "adventure/commands/PlayAnimation.h"
#include "adventure/commands/Transformers.h"
#include "adventure/dialogue/DialogueTrigger.h"
#include "adventure/world/Teleporter.h"
#include "content/adventure/AdventureScenes.h"
#include "content/adventure/AdventureWorld.h"
#include "content/adventure/Enemies.h"
#include "content/adventure/Props.h"
#include "content/style/MenuStyle.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"

namespace Content::AdventureKit {

using Adventure::DestinationTag;
using Engine::Color;
using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vector3;
using namespace Adventure::GameCommands;
using namespace Content::Menu;

namespace {

const Color k_Grass{0.38f, 0.60f, 0.30f, 1};
const Color k_Stone{0.58f, 0.58f, 0.62f, 1};
const Color k_Ruin{0.55f, 0.50f, 0.45f, 1};
const Color k_Wood{0.52f, 0.36f, 0.22f, 1};
const Color k_Iron{0.30f, 0.30f, 0.36f, 1};
const Color k_Gold{0.98f, 0.80f, 0.22f, 1};
// A layers field is a bit mask, so the player's layer index is shifted into its bit; the bare
// index would select other layers.
constexpr uint32_t k_PlayerMask = 1u << Adventure::Layers::k_Player;

// A panel that slides by `travel` (in its own space) when its receiver gets Open, and stays
// where it went across scene loads.
SceneObject& SlidingPanel(const char* name, Vector3 at, Vector3 size, Vector3 travel,
                          const std::string& dataTag, Color color) {
    // The parent stays put and holds the receiver and the translator. The child Panel carries the
    // collider, the mesh and the body the translator is given to move, so start and end are
    // offsets from `at`: zero is the closed place, `travel` the open one.
    SceneObject& o = Engine::CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<GameCommandReceiver>();
    auto& t = o.AddComponent<SimpleTranslator>();
    t.interactionType = GameCommandType::Open;
    t.loopType = SimpleTransformer::LoopType::Once;
    t.duration = 1.2f;
    t.start = {};
    t.end = travel;
    // The tag is the key the panel's state is kept under, so each panel needs its own; two panels
    // sharing one would share their state.
    t.SetDataSettings(dataTag, Adventure::PersistenceType::ReadWrite);
    SceneObject& panel = o.CreateChild("Panel");
    panel.layer = Adventure::Layers::k_Environment;
    auto& body = panel.AddComponent<Engine::Rigidbody>();
    // A kinematic body goes where it is put: gravity does not pull an open panel down and nothing
    // leaning on it shoves it aside.
    body.SetKinematic(true);
    panel.AddComponent<Engine::BoxCollider>().SetSize(size);
    Shape(panel, "Iron", Mesh::Box(), {}, size, color);
    t.rigidbody = Engine::Ref<Engine::Rigidbody>(body);
    return o;
}

void OldTom(Vector3 at) {
    SceneObject& npc = Engine::CreateObject("OldTom");
    npc.transform().SetPosition(at);
    npc.transform().SetEulerAngles({0, 90, 0});
    Shape(npc, "Coat", Mesh::Capsule(), {0, 1, 0}, {0.8f, 0.55f, 0.8f}, {0.45f, 0.30f, 0.55f, 1});
    Shape(npc, "Head", Mesh::Sphere(), {0, 1.85f, 0}, {0.5f, 0.5f, 0.5f}, {0.95f, 0.80f, 0.65f, 1});
    Shape(npc, "Hat", Mesh::Cone(), {0, 2.3f, 0}, {0.7f, 0.5f, 0.7f}, {0.25f, 0.2f, 0.35f, 1});
    SceneObject& zone = Engine::CreateObject("TalkZone");
    // His yaw of 90 degrees faces +x, and the zone lies 1.5 m that way, in front of him. It is an
    // object of its own rather than his child, so the offset is in world axes and does not turn
    // with him.
    zone.transform().SetPosition(at + Vector3{1.5f, 0, 0});
    Shape(zone, "Ring", Mesh::Cylinder(), {0, 0.02f, 0}, {2.4f, 0.02f, 2.4f},
          {0.80f, 0.72f, 0.40f, 1});
    TriggerBox(zone, {2.6f, 2, 2.6f}, {0, 1, 0});
    zone.AddComponent<DialogueTrigger>().dialogue = {
        "Old Tom",
        "",
        {"Mira! The north gate is locked, and its key lies on the path ahead.",
         "Three crystals hide in this meadow: one sits in my shed. Pull the lever (X) to open it.",
         "Past the gate the old ruin waits. Mind the chompers!"}};
}

void BuildZone1() {
    Zone zone = BuildZone(k_Zone1, {0, 0.05f, 0}, 0, {0.58f, 0.78f, 0.95f, 1});
    // The meadow, with a pond-pit on the east side (x 4..10, z 6..12).
    Block(zone, "Meadow", {-3, -0.5f, 15}, {14, 1, 42}, "Grass", k_Grass);
    // Block takes a centre and a full size, so a floor 1 m thick centred at y -0.5 has its top at
    // y 0. This piece covers z -6..6 and the next z 12..36, both x 4..10, while the main strip
    // ends at x 4; what they leave uncovered is the pit.
    Block(zone, "MeadowSouthEast", {7, -0.5f, 0}, {6, 1, 12}, "Grass", k_Grass);
    Block(zone, "MeadowNorthEast", {7, -0.5f, 24}, {6, 1, 24}, "Grass", k_Grass);
    Shape(*zone.level, "Water", Mesh::Box(), {7, -3, 9}, {6, 0.2f, 6}, {0.16f, 0.30f, 0.55f, 1});
    // The walls stand just outside the floor: centred at x -10.5 and 1 m thick, this one has its
    // inner face at x -10, where the meadow ends.
    Block(zone, "WestWall", {-10.5f, 1.5f, 15}, {1, 3, 44}, "Stone", k_Stone);
    Block(zone, "EastWall", {10.5f, 1.5f, 15}, {1, 3, 44}, "Stone", k_Stone);
    Block(zone, "SouthWall", {0, 1.5f, -6.5f}, {22, 3, 1}, "Stone", k_Stone);
    Block(zone, "NorthWall", {0, 1.5f, 36.5f}, {22, 3, 1}, "Stone", k_Stone);
    // The volume spans y -7..-5, below the water drawn at y -3, and reaches far beyond the walls
    // on each side.
    FallZone(zone, {0, -6, 15}, {60, 2, 80});

    OldTom({-7, 0, 5});
    Crystal({0, 0.3f, 4}, "AdventureZone1.Crystal1");
    Crystal({0, 0.3f, 7.5f}, "AdventureZone1.Crystal2");
    // The totals must match what the zone holds: two crystals above and a third in the shed. Steps
    // are completed by name, so renaming an objective here means renaming it where it is completed
    // too.
    zone.scenario->AddObjective("Crystals", 3);
    zone.scenario->AddObjective("Gate key", 1);

    // The key on the path.
    SceneObject& key = Engine::CreateObject("GateKey");
    key.transform().SetPosition({0, 0.3f, 11});
    TriggerBox(key, {1.4f, 2, 1.4f}, {0, 0.5f, 0});
    auto& item = key.AddComponent<Adventure::InventoryItem>();
    item.inventoryKey = k_GateKey;
    item.layers = k_PlayerMask;
    item.disableOnEnter = true;
    item.SetDataSettings("AdventureZone1.GateKey", Adventure::PersistenceType::ReadWrite);
    // The listener runs long after this function has returned and its local `zone` is gone, so it
    // keeps its own copy of a Ref and tests it before use.
    Engine::Ref<Adventure::ScenarioController> scenario(*zone.scenario);
    item.OnCollected.AddWiredListener([scenario] {
        AdventureMessages::Post("You found the Gate Key!");
        if (scenario)
            scenario->CompleteObjective("Gate key");
    });
    // The spin is on a child, so only the visible key turns and the trigger box on the root keeps
    // still.
    SceneObject& look = key.CreateChild("Look");
    look.AddComponent<Spin>();
    Shape(look, "Gold", Mesh::Cylinder(), {0, 0.9f, 0}, {0.45f, 0.08f, 0.45f}, k_Gold)
        .transform()
        .SetLocalEulerAngles({90, 0, 0});
    Shape(look, "Gold", Mesh::Box(), {0, 0.35f, 0}, {0.1f, 0.7f, 0.1f}, k_Gold);

    // The shed (x -10..-6, z 13..19), its door on the east side, a lever beside it.
    Block(zone, "ShedNorth", {-8, 1.2f, 19}, {4, 2.4f, 0.4f}, "Wood", k_Wood);
    Block(zone, "ShedSouth", {-8, 1.2f, 13}, {4, 2.4f, 0.4f}, "Wood", k_Wood);
    // The two east pieces cover z 16.5..19 and 13..15.5, which leaves a doorway 1 m wide at z
    // 15.5..16.5.
    Block(zone, "ShedEastNorth", {-6, 1.2f, 17.75f}, {0.4f, 2.4f, 2.5f}, "Wood", k_Wood);
    Block(zone, "ShedEastSouth", {-6, 1.2f, 14.25f}, {0.4f, 2.4f, 2.5f}, "Wood", k_Wood);
    Block(zone, "ShedRoof", {-8, 2.6f, 16}, {4.4f, 0.4f, 6.4f}, "Wood", k_Wood);
    // Closed, the door covers z 15.2..16.8 and overlaps the wall by 0.3 m on both sides. Sliding
    // 1.7 m takes it to z 16.9..18.5, clear of the doorway and within the north piece, which is
    // 0.4 m thick against the door's 0.3 m.
    SceneObject& door = SlidingPanel("ShedDoor", {-6, 1.2f, 16}, {0.3f, 2.4f, 1.6f}, {0, 0, 1.7f},
                                     "AdventureZone1.ShedDoor", k_Iron);
    Crystal({-8.5f, 0.3f, 16}, "AdventureZone1.Crystal3");
    SceneObject& lever = Engine::CreateObject("Lever");
    lever.transform().SetPosition({-4.5f, 0, 13});
    TriggerBox(lever, {2.4f, 2, 2.4f}, {0, 1, 0});
    Shape(lever, "Post", Mesh::Box(), {0, 0.4f, 0}, {0.4f, 0.8f, 0.4f}, k_Iron);
    // The arm pivots on the post's top: pulled towards the shed, it springs back upright.
    SceneObject& arm = lever.CreateChild("Arm");
    arm.transform().SetLocalPosition({0, 0.8f, 0});
    Shape(arm, "Rod", Mesh::Box(), {0, 0.4f, 0}, {0.1f, 0.8f, 0.1f}, k_Iron);
    Shape(arm, "Handle", Mesh::Sphere(), {0, 0.85f, 0}, {0.3f, 0.3f, 0.3f}, {0.9f, 0.2f, 0.2f, 1});
    auto& pullAnimation = arm.AddComponent<Engine::Animation>();
    // Without this the arm would swing by itself when the zone loads; it has to wait for the
    // door's Open.
    pullAnimation.playAutomatically = false;
    auto pullClip = std::make_shared<Engine::AnimationClip>("Pull", 1.2f, false);
    // The swing rises to 70, holds there and returns to 0, so the arm ends where it began.
    pullClip->AddCurve(ClipSwing::k_Curve, {{0, 0}, {0.25f, 70}, {0.6f, 70}, {1, 0}});
    pullAnimation.clip = std::move(pullClip);
    arm.AddComponent<ClipSwing>().animation = Engine::Ref<Engine::Animation>(pullAnimation);
    // This handler sits on the door, beside the receiver, though the clip it plays belongs to the
    // lever's arm. One Open therefore both slides the door and swings the arm.
    auto& swing = door.AddComponent<PlayAnimation>();
    swing.interactionType = GameCommandType::Open;
    swing.animations = {Engine::Ref<Engine::Animation>(pullAnimation)};
    auto& press = lever.AddComponent<Adventure::InteractOnButton>();
    press.layers = k_PlayerMask;
    // The last argument is false, so walking into the lever's trigger sends nothing; the command
    // goes out only from the button listener below.
    auto& pull =
        Sender(lever, GameCommandType::Open, *door.GetComponent<GameCommandReceiver>(), false);
    pull.oneShot = true;
    Engine::Ref<SendGameCommand> pullRef(pull);
    press.OnButtonPress.AddWiredListener([pullRef] {
        // The flag is read before Send, so it tells whether an earlier press already opened the
        // door. Later presses then stay silent instead of announcing the door again.
        if (pullRef && !pullRef->isTriggered)
            AdventureMessages::Post("The shed door slides open");
        if (pullRef)
            pullRef->Send();
    });

    // The gate wall across the meadow at z 22, the gate in its middle.
    Block(zone, "GateWallWest", {-5.75f, 1.5f, 22}, {8.5f, 3, 0.8f}, "Stone", k_Stone);
    // The wall pieces end at x -1.5 and begin again at x 1.5, which is exactly the width of the 3
    // m gate. A change to one needs a change to the other.
    Block(zone, "GateWallEast", {5.75f, 1.5f, 22}, {8.5f, 3, 0.8f}, "Stone", k_Stone);
    // Closed, the gate spans y 0..3. Travelling 3.1 m down puts its top at y -0.1, just under the
    // ground, so nothing is left to trip over or to show through the grass.
    SceneObject& gate = SlidingPanel("Gate", {0, 1.5f, 22}, {3, 3, 0.5f}, {0, -3.1f, 0},
                                     "AdventureZone1.Gate", k_Iron);
    SceneObject& gateZone = Engine::CreateObject("GateZone");
    gateZone.transform().SetPosition({0, 0, 20});
    // The trigger covers z 18.5..21.5 and stops short of the wall's south face at z 21.6, so the
    // key is asked for on the south side only.
    TriggerBox(gateZone, {4, 2, 3}, {0, 1, 0});
    auto& check = gateZone.AddComponent<Adventure::InteractOnZone>();
    check.layers = k_PlayerMask;
    // The entry must exist before the lines below index it and hang listeners on it.
    check.inventoryChecks.resize(1);
    check.inventoryChecks[0].inventoryItems = {k_GateKey};
    auto& open =
        Sender(gateZone, GameCommandType::Open, *gate.GetComponent<GameCommandReceiver>(), false);
    open.oneShot = true;
    Engine::Ref<SendGameCommand> openRef(open);
    check.inventoryChecks[0].OnHasItem.AddWiredListener([openRef] {
        // As with the lever, the flag is read before Send: walking back through the zone with the
        // key does not announce the opening a second time.
        if (openRef && !openRef->isTriggered)
            AdventureMessages::Post("The key turns: the gate opens");
        if (openRef)
            openRef->Send();
    });
    check.inventoryChecks[0].OnDoesNotHaveItem.AddWiredListener(
        [] { AdventureMessages::Post("The gate is locked. Find the key!"); });

    // Far enough from the arch that the camera behind her stays on this side of it.
    Entrance(zone, DestinationTag::B, {0, 0.05f, 27}, 180);
    // The tag names the entrance in the other scene. Zone 2 is entered at A, and its own arch
    // leads back to B here, so a tag changed on one side must be changed on the other.
    ZoneExit(zone, "ToZone2", {0, 0, 35}, k_Zone2, DestinationTag::A);

    TextBox(*zone.hud, "Hint", "Meadow   WASD: move   Space: jump   X: use   Esc/P: pause",
            {0.5f, 1}, {640, 36}, {0, -20}, 20, Colors::White);
}

// A plate that counts once towards the platform and lights up when stepped on.
void Plate(Zone& zone, const char* name, Vector3 at, GameCommandReceiver& counter) {
    // One step on the plate sends Activate twice: to the plate's own receiver, which lights it and
    // reports the objective, and to the shared counter, which starts the platform. With a receiver
    // of its own, a plate does not light when another is pressed.
    SceneObject& o = Engine::CreateObject(name);
    o.transform().SetPosition(at);
    TriggerBox(o, {1.8f, 1.5f, 1.8f}, {0, 0.6f, 0});
    // A blue slab on a dark rim, gold once stepped on.
    Shape(o, "Stone", Mesh::Box(), {0, 0.03f, 0}, {1.9f, 0.06f, 1.9f}, {0.20f, 0.18f, 0.22f, 1});
    SceneObject& look = Shape(o, "Plate", Mesh::Box(), {0, 0.07f, 0}, {1.5f, 0.08f, 1.5f},
                              {0.25f, 0.45f, 0.85f, 1});
    o.AddComponent<GameCommandReceiver>();
    auto& light = o.AddComponent<SwitchMaterial>();
    light.interactionType = GameCommandType::Activate;
    light.isOneShot = true;
    light.target = Engine::Ref<Engine::MeshRenderer>(look.GetComponent<Engine::MeshRenderer>());
    // The first entry is the material the slab already wears, the second the gold one it switches
    // to.
    light.materials = {look.GetComponent<Engine::MeshRenderer>()->sharedMaterial(),
                       std::make_shared<Engine::Material>("PlateLit", k_Gold)};
    auto& progress = o.AddComponent<TriggerHostEvent>();
    progress.interactionType = GameCommandType::Activate;
    progress.isOneShot = true;
    Engine::Ref<Adventure::ScenarioController> scenario(*zone.scenario);
    progress.hostEvent.AddWiredListener([scenario] {
        AdventureMessages::Post("Click! A pressure plate sinks");
        if (scenario)
            scenario->CompleteObjective("Pressure plates");
    });
    Sender(o, GameCommandType::Activate, *o.GetComponent<GameCommandReceiver>(), true).oneShot =
        true;
    // One-shot matters most here: without it, stepping on the same plate three times could fill
    // the counter.
    Sender(o, GameCommandType::Activate, counter, true).oneShot = true;
}

void Teleporter(const char* name, Vector3 at, SceneObject& destination) {
    SceneObject& o = Engine::CreateObject(name);
    o.transform().SetPosition(at);
    TriggerBox(o, {1.6f, 1.5f, 1.6f}, {0, 0.6f, 0});
    Shape(o, "Pad", Mesh::Cylinder(), {0, 0.05f, 0}, {1.6f, 0.05f, 1.6f}, {0.55f, 0.35f, 0.95f, 1});
    SceneObject& glow =
        Shape(o, "Glow", Mesh::Cylinder(), {0, 1, 0}, {1.2f, 1, 1.2f}, {0.75f, 0.6f, 1, 0.35f});
    // The glow starts hidden because it is the enter effect, meant to show when the teleporter is
    // used.
    glow.SetActive(false);
    auto& t = o.AddComponent<Adventure::Teleporter>();
    t.layers = k_PlayerMask;
    t.delayTime = 0.4f;
    t.enterEffect = Engine::Ref<SceneObject>(glow);
    t.destinationTransform = Engine::Ref<SceneObject>(destination);
}

void BuildZone2() {
    Zone zone = BuildZone(k_Zone2, {0, 0.05f, 2.5f}, 0, {0.70f, 0.66f, 0.80f, 1});
    // The courtyard floor ends at z 18 and the island begins at z 26, leaving a chasm 8 m wide.
    Block(zone, "Courtyard", {0, -0.5f, 6}, {24, 1, 24}, "Stone", k_Ruin);
    Block(zone, "Island", {0, -0.5f, 31}, {12, 1, 10}, "Stone", k_Ruin);
    Block(zone, "WestWall", {-12.5f, 1.5f, 15}, {1, 3, 44}, "Stone", k_Stone);
    Block(zone, "EastWall", {12.5f, 1.5f, 15}, {1, 3, 44}, "Stone", k_Stone);
    Block(zone, "SouthWall", {0, 1.5f, -6.5f}, {26, 3, 1}, "Stone", k_Stone);
    Block(zone, "IslandNorth", {0, 1.5f, 36.5f}, {12, 3, 1}, "Stone", k_Stone);
    Block(zone, "IslandWest", {-6.5f, 1.5f, 31}, {1, 3, 10}, "Stone", k_Stone);
    Block(zone, "IslandEast", {6.5f, 1.5f, 31}, {1, 3, 10}, "Stone", k_Stone);
    Shape(*zone.level, "Chasm", Mesh::Box(), {0, -5, 22}, {24, 0.2f, 8}, {0.12f, 0.10f, 0.16f, 1});
    FallZone(zone, {0, -6, 15}, {60, 2, 80});
    // Each total equals the steps this function sets up: two chompers from the loop, three plates,
    // two crystals. The spitter counts towards no objective.
    zone.scenario->AddObjective("Chompers", 2);
    zone.scenario->AddObjective("Pressure plates", 3);
    zone.scenario->AddObjective("Crystals", 2);

    Engine::Ref<Adventure::ScenarioController> scenario(*zone.scenario);
    for (float x : {-5.0f, 5.0f}) {
        Adventure::ChomperBehavior& chomper = BuildChomper({x, 0, 11}, 180);
        if (auto* d = chomper.GetComponent<Adventure::Damageable>())
            d->OnDeath.AddWiredListener([scenario] {
                AdventureMessages::Post("A chomper is down!");
                if (scenario)
                    scenario->CompleteObjective("Chompers");
            });
    }
    BuildSpitter({9, 0, 15}, 220);

    // The platform: three plates start it across the chasm (z 18..26).
    SceneObject& platform = Engine::CreateObject("MovingPlatform");
    platform.transform().SetPosition({0, 0, 22});
    auto& receiver = platform.AddComponent<GameCommandReceiver>();
    auto& mover = platform.AddComponent<SimpleTranslator>();
    mover.interactionType = GameCommandType::Start;
    mover.loopType = SimpleTransformer::LoopType::PingPong;
    mover.duration = 4;
    // The deck's centre runs from z 18.8 to 25.2, and the deck is 3 m long. It thus covers z
    // 17.3..20.3 at one end and 23.7..26.7 at the other, overlapping both floors by 0.7 m, with
    // its top level with them at y 0.
    mover.start = {0, -0.2f, -3.2f};
    mover.end = {0, -0.2f, 3.2f};
    mover.SetDataSettings("AdventureZone2.Platform", Adventure::PersistenceType::ReadWrite);
    SceneObject& deck = platform.CreateChild("Deck");
    deck.layer = Adventure::Layers::k_Environment;
    // This must equal mover.start, so the deck waits at the courtyard's edge and does not jump
    // when Start arrives.
    deck.transform().SetLocalPosition({0, -0.2f, -3.2f});
    auto& body = deck.AddComponent<Engine::Rigidbody>();
    body.SetKinematic(true);
    deck.AddComponent<Engine::BoxCollider>().SetSize({3, 0.4f, 3});
    Shape(deck, "Wood", Mesh::Box(), {}, {3, 0.4f, 3}, k_Wood);
    SceneObject& top = deck.CreateChild("Top");
    // The trigger's lower face lies exactly on the deck: 0.9 less half of 1.4 is 0.2, the deck's
    // half height. It is a child of the deck and so travels with it.
    top.transform().SetLocalPosition({0, 0.9f, 0});
    TriggerBox(top, {2.8f, 1.4f, 2.8f});
    top.AddComponent<Platform>().layers = k_PlayerMask;
    mover.rigidbody = Engine::Ref<Engine::Rigidbody>(body);

    SceneObject& counterObject = Engine::CreateObject("PlateCounter");
    auto& counterReceiver = counterObject.AddComponent<GameCommandReceiver>();
    auto& counter = counterObject.AddComponent<GameplayCounter>();
    counter.interactionType = GameCommandType::Activate;
    // This must equal the number of Plate calls below that are given this counter, or the platform
    // starts early or not at all.
    counter.targetCount = 3;
    auto& start = Sender(counterObject, GameCommandType::Start, receiver, false);
    start.oneShot = true;
    counter.onTargetReachedSendCommand = Engine::Ref<SendGameCommand>(start);
    auto& announce = counterObject.AddComponent<TriggerHostEvent>();
    announce.hostEvent.AddWiredListener(
        [] { AdventureMessages::Post("The platform starts to move!"); });
    counter.onTargetReachedPerformAction = Engine::Ref<GameCommandHandler>(announce);
    Plate(zone, "PlateWest", {-7, 0, 4}, counterReceiver);
    Plate(zone, "PlateNorth", {-3, 0, 15}, counterReceiver);
    Plate(zone, "PlateEast", {7, 0, 4}, counterReceiver);

    // A fall into the chasm brings her back at its edge, or on the island once she got there.
    CheckpointAt("ChasmCheckpoint", {0, 0.05f, 14}, 0);
    CheckpointAt("IslandCheckpoint", {0, 0.05f, 29}, 180);
    Crystal({-3, 0.3f, 32}, "AdventureZone2.Crystal1");
    Crystal({3, 0.3f, 32}, "AdventureZone2.Crystal2");

    // Teleporters: from beside the entrance to the island and back.
    SceneObject& islandArrival = Engine::CreateObject("IslandArrival");
    // The arrival points are separate objects, clear of both pads. If the pads pointed at each
    // other, she would land in a trigger and could be sent straight back. This one shares its spot
    // with the island checkpoint.
    islandArrival.transform().SetPosition({0, 0.05f, 29});
    SceneObject& courtArrival = Engine::CreateObject("CourtArrival");
    courtArrival.transform().SetPosition({-4, 0.05f, 1});
    Teleporter("IslandPad", {4, 0, 34}, courtArrival);
    Teleporter("CourtPad", {9, 0, -3}, islandArrival);

    ZoneExit(zone, "ToZone1", {0, 0, -4.5f}, k_Zone1, DestinationTag::B);
    TextBox(*zone.hud, "Hint", "Ruin   Step on the three plates to start the platform", {0.5f, 1},
            {640, 36}, {0, -20}, 20, Colors::White);
}

} // namespace

void RegisterAdventureZones() {
    // The names are the same constants the arches use as their target scenes, so both builders
    // have to be registered before either zone is loaded or an arch is used.
    Engine::SceneRegistry::Register(k_Zone1, BuildZone1);
    Engine::SceneRegistry::Register(k_Zone2, BuildZone2);
}

} // namespace Content::AdventureKit
