/*
 * Builds the open valley scene: the ride, a village, quests, coins, targets and the HUD for them.
 * BuildOpenWorld first has BuildRideWorld fill a RideWorld, and the later helpers take ground
 * heights, the scenery root, the horse and the HUD from it. The quest pieces share one journal on
 * the rider: villagers hand out quests and look them up there by id, while the quest card and
 * journal page are pointed at the same journal. Scenery detail and view distance are set last,
 * once the objects they act on exist.
 */
#include "content/openworld/OpenWorldScene.h"

#include "content/horse/HorseBuilder.h"
#include "content/missions/Goals.h"
#include "content/missions/JumpObstacles.h"
#include "content/missions/RideWorld.h"
#include "content/missions/Scenery.h"
#include "content/openworld/QuestGlue.h"
#include "content/openworld/SceneryDetail.h"
#include "content/style/MenuStyle.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Template.h"
#include "missions/CircularMotion.h"
#include "missions/ContinuousSpawner.h"
#include "missions/SagaAttack.h"
#include "missions/SagaHAP.h"
#include "packages/quests/QuestJournalWindow.h"
#include "packages/quests/Targetable.h"
#include "packages/touchcontrols/TouchControls.h"
#include "packages/touchcontrols/TouchStick.h"
#include "rewards/CoinsRecieve.h"

#include <memory>

namespace Content::OpenWorld {

using namespace Content::Missions;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

// The quest ids must differ, because each QuestGiver finds its quest in the shared journal by id.
// k_StrawTargetId is used both for the targets and for what Tom counts, so that the two cannot
// drift apart.
constexpr const char* k_QuestId = "MillersCoins";
constexpr const char* k_TargetsQuestId = "StrawTargets";
constexpr const char* k_StrawTargetId = "StrawTarget";
constexpr int k_CoinValue = 10;
const Color k_CoinGold{1.0f, 0.80f, 0.15f, 1};

// A spinning gold coin that pays when the rider takes it (E, or the Interact button).
void BuildCoin(Engine::SceneObject& coin) {
    coin.name = "Coin";
    Engine::SceneObject& face = coin.CreateChild("Face");
    face.AddComponent<Spinner>().degreesPerSecond = 140;
    SceneObject& disc = Shape(face, "Disc", Engine::Mesh::Cylinder(), k_CoinGold, {0, 0, 0},
                              {0.9f, 0.06f, 0.9f}, {90, 0, 0});
    // Coins are instantiated outside the scenery root, so SetSceneryDetail does not reach them and
    // their detail is set here.
    SetDetail(*disc.GetComponent<Engine::MeshRenderer>());
    auto& reach = coin.AddComponent<Engine::SphereCollider>();
    reach.SetTrigger(true);
    reach.SetRadius(2.2f);
    coin.AddComponent<Quests::CoinPickup>().amount = k_CoinValue;
}

// Built on the first call and kept for the rest of the program; the laid coins and the spawner
// share this one template.
const std::shared_ptr<const Engine::Template>& CoinTemplate() {
    static const auto coin = std::make_shared<const Engine::Template>("Coin", BuildCoin);
    return coin;
}

std::shared_ptr<const Quests::Quest> MillersQuest() {
    auto quest = std::make_shared<Quests::Quest>();
    quest->id = k_QuestId;
    quest->title = "Coins for the mill";
    quest->description = "Rosa the miller needs coins to mend her windmill.";
    // QuestGiver compares these node ids literally, and its steps rely on "collect" coming before
    // "return". The 5 in the text has to agree with QuestGiver's default wanted, which Rosa keeps.
    quest->nodes = {{"collect", "Collect 5 coins (E)"}, {"return", "Bring them to Rosa"}};
    return quest;
}

std::shared_ptr<const Quests::Quest> TargetsQuest() {
    auto quest = std::make_shared<Quests::Quest>();
    quest->id = k_TargetsQuestId;
    quest->title = "Straw targets";
    quest->description = "Tom the farmer wants his old straw targets knocked down.";
    // The 3 has to agree with tom.wanted; BuildOpenWorld sets up three targets, so there are just
    // enough.
    quest->nodes = {{"collect", "Break 3 straw targets (F)"}, {"return", "Tell Tom"}};
    return quest;
}

// A villager standing at (x, z) who gives a quest when spoken to.
QuestGiver& Villager(RideWorld& world, Quests::QuestJournal& journal, const char* name, int look,
                     float x, float z, float yaw, std::shared_ptr<const Quests::Quest> quest) {
    Engine::SceneObject& villager = world.scenery->CreateChild(name);
    villager.transform().SetLocalPosition(world.Ground(x, z));
    villager.transform().SetLocalEulerAngles({0, yaw, 0});
    Horse::BuildRider(villager, look, Horse::RiderPose::Standing);
    auto& talk = villager.AddComponent<Engine::SphereCollider>();
    talk.SetTrigger(true);
    // Centred 1 above the feet, a radius of 3 reaches about 2.8 along level ground (the square
    // root of 9 - 1).
    talk.SetRadius(3);
    talk.SetCenter({0, 1, 0});
    auto& give = villager.AddComponent<GiveQuest>();
    give.SetEnabled(false); // the quest is given when spoken to
    give.questAsset = quest;
    give.questJournal = journal;
    auto& giver = villager.AddComponent<QuestGiver>();
    giver.giver = give;
    // This has to be the journal GiveQuest was given: if the two differed, Interact would not find
    // the quest and would hand it out again on each talk.
    giver.journal = journal;
    giver.questId = quest->id;
    return giver;
}

void BuildJournalPage(RideWorld& world, Quests::QuestJournal& journal) {
    using namespace Content::Menu;
    // The window component sits on the HUD and not on the page, because the page is switched off
    // while closed and would take the component with it. The button callbacks hold it by
    // reference, which works because the buttons live under that same HUD object.
    auto& window = world.hud->AddComponent<Quests::QuestJournalWindow>();
    SceneObject& page =
        Panel(*world.hud, "JournalPage", {0.5f, 0.5f}, {640, 460}, {0, 0}, Colors::Card);
    TextBox(page, "Title", "Journal", {0.5f, 1}, {600, 50}, {0, -16}, 34, Colors::Ink, true);
    TextBox(page, "ActiveCaption", "Active", {0.5f, 1}, {600, 36}, {0, -70}, 24, Colors::Grass,
            true);
    window.activeList =
        TextBox(page, "ActiveList", "", {0.5f, 1}, {600, 110}, {0, -106}, 20, Colors::Ink);
    TextBox(page, "CompletedCaption", "Completed", {0.5f, 1}, {600, 36}, {0, -226}, 24, Colors::Sky,
            true);
    window.completedList =
        TextBox(page, "CompletedList", "", {0.5f, 1}, {600, 90}, {0, -262}, 20, Colors::Ink);
    MakeButton(page, "CloseButton", "Close", {0.5f, 0}, {200, 60}, {0, 20}, Colors::Stone,
               [&window] { window.SetOpen(false); });
    window.journal = journal;
    window.page = page;
    page.SetActive(false);
    MakeButton(*world.hud, "JournalButton", "Journal (J)", {0, 1}, {200, 60}, {20, -90},
               Colors::Sun, [&window] { window.Toggle(); });
}

// The steering stick for touch screens, on the left above the horse care panel.
void BuildTouchStick(RideWorld& world) {
    using namespace Content::Menu;
    SceneObject& pad =
        Panel(*world.hud, "TouchStick", {0, 0}, {180, 180}, {30, 235}, Colors::Counter);
    auto& stick = pad.AddComponent<TouchControls::TouchStick>();
    stick.knob = Panel(pad, "Knob", {0.5f, 0.5f}, {72, 72}, {0, 0}, Colors::Stone)
                     .GetComponent<Engine::UI::RectTransform>();
    // Half the pad less half the knob: 90 - 36 = 54, so a knob pushed straight to one side touches
    // the pad's edge without crossing it.
    stick.knobTravel = 54;
}

void BuildWindmill(RideWorld& world, Vector3 at) {
    Engine::SceneObject& mill = world.scenery->CreateChild("Windmill");
    mill.transform().SetLocalPosition(at);
    Shape(mill, "Tower", Engine::Mesh::Cylinder(), Color{0.92f, 0.88f, 0.80f, 1}, {0, 4, 0},
          {3, 4, 3});
    Shape(mill, "Cap", Engine::Mesh::Cone(), Color{0.55f, 0.25f, 0.18f, 1}, {0, 8.8f, 0},
          {3.4f, 1.6f, 3.4f});
    auto& body = mill.AddComponent<Engine::CapsuleCollider>();
    body.SetRadius(1.5f);
    body.SetHeight(8);
    body.SetCenter({0, 4, 0});
    Engine::SceneObject& hub = mill.CreateChild("Sails");
    // The sails turn 0.2 in front of the tower's wall, whose radius is 1.5. Each is 7 long and
    // centred on the hub at height 7, so the lowest tip passes 3.5 above the mill's base.
    hub.transform().SetLocalPosition({0, 7, -1.7f});
    auto& turn = hub.AddComponent<CircularMotion>();
    turn.radius = 0; // turns in place
    turn.speed = 0.15f;
    turn.axis = {0, 0, 1};
    for (int k = 0; k < 4; ++k)
        Shape(hub, "Sail", Engine::Mesh::Box(), Color{0.95f, 0.93f, 0.88f, 1}, {}, {0.6f, 7, 0.05f},
              {0, 0, 45.0f + 90.0f * static_cast<float>(k)});
}

void BuildBirds(RideWorld& world) {
    for (int k = 0; k < 4; ++k) {
        Engine::SceneObject& bird = Engine::CreateObject("Bird");
        bird.transform().SetPosition(world.Ground(-30.0f + 20.0f * static_cast<float>(k), 20) +
                                     Vector3{0, 14.0f + 3.0f * static_cast<float>(k), 0});
        auto& flight = bird.AddComponent<CircularMotion>();
        flight.radius = 0.12f + 0.03f * static_cast<float>(k);
        flight.speed = 0.08f;
        Shape(bird, "Body", Engine::Mesh::Sphere(), Color{0.2f, 0.2f, 0.25f, 1}, {},
              {0.3f, 0.25f, 0.6f});
        Shape(bird, "Wings", Engine::Mesh::Box(), Color{0.25f, 0.25f, 0.3f, 1}, {},
              {1.6f, 0.05f, 0.3f});
    }
}

void BuildQuestPieces(RideWorld& world) {
    using namespace Content::Menu;
    Engine::SceneObject& rider = *world.horse.root;
    // Made first, because the villagers, the tracker and the journal page below all take a
    // reference to it.
    auto& journal = rider.AddComponent<Quests::QuestJournal>();
    journal.displayName = "Rider";
    rider.AddComponent<SagaHAP>().interactButton = TouchControls::k_Interact;
    rider.AddComponent<SagaAttack>();
    rider.AddComponent<AttackOnButton>();
    Engine::CreateObject("Inventory").AddComponent<Quests::QuestInventory>();
    Engine::CreateObject("CoinsRecieve").AddComponent<CoinsRecieve>();

    // Rosa by the village with her coins quest, Tom by the straw targets with his.
    Villager(world, journal, "Rosa", 2, -8, 30, 180, MillersQuest());
    QuestGiver& tom = Villager(world, journal, "Tom", 4, 36, 33, 0, TargetsQuest());
    // These have to be set before Tom's Start, which registers the listener with the message and
    // parameter it finds then; later changes to those two would go unheard. Without them he would
    // count coins, as Rosa does.
    tom.countedMessage = "Break";
    tom.countedParameter = k_StrawTargetId;
    tom.wanted = 3;

    // Coins about the valley, and more out of sight as the rider goes.
    const Vector3 coins[] = {{10, 0, -4},  {-20, 0, -12}, {30, 0, 10}, {-40, 0, 10},
                             {40, 0, -50}, {-50, 0, -60}, {60, 0, 30}, {-60, 0, 40},
                             {20, 0, 70},  {-15, 0, 75}};
    // Only x and z of the table are used; the height comes from the terrain. At 1.6 up, the coin's
    // 2.2 trigger covers a circle of about 1.5 radius on level ground.
    for (const Vector3& c : coins)
        CoinTemplate()->Instantiate(world.Ground(c.x, c.z) + Vector3{0, 1.6f, 0},
                                    Engine::Quaternion::identity());
    auto& spawner = Engine::CreateObject("CoinSpawner").AddComponent<ContinuousSpawner>();
    spawner.transform().SetPosition(world.Ground(0, 0) + Vector3{0, 1, 0});
    spawner.objectToSpawn = CoinTemplate();
    spawner.minDistance = 20;
    spawner.maxDistance = 60;
    spawner.spawnDuration = 60;
    if (SceneObject* eye = Engine::FindWithTag("MainCamera"))
        spawner.mainCamera = eye->GetComponent<Engine::Camera>();

    SceneObject& card =
        Panel(*world.hud, "QuestCard", {0, 1}, {470, 60}, {20, -20}, Colors::Counter);
    auto& line =
        TextBox(card, "QuestLine", "", {0.5f, 0.5f}, {450, 50}, {0, 0}, 20, Colors::White, true);
    auto& tracker = card.AddComponent<QuestTracker>();
    tracker.journal = journal;
    tracker.line = line;
    BuildJournalPage(world, journal);
    BuildTouchStick(world);
    // The on-screen buttons press virtual buttons: k_Interact is the one SagaHAP was given above,
    // and k_Attack is the one AttackOnButton polls, so touch goes through the rider's own
    // components.
    MakeButton(*world.hud, "InteractButton", "Interact (E)", {1, 0}, {200, 70}, {-240, 70},
               Colors::Sky, [] { TouchControls::PressButton(TouchControls::k_Interact); });
    MakeButton(*world.hud, "AttackButton", "Attack (F)", {1, 0}, {200, 70}, {-20, 70},
               Colors::Berry, [] { TouchControls::PressButton(TouchControls::k_Attack); });
}

void BuildOpenWorld() {
    RideSetup setup;
    setup.scene = k_OpenWorldScene;
    setup.fallbackTitle = "Open World";
    setup.exitScene = "MainMenu";
    setup.exitLabel = "Main Menu";
    setup.terrain.rolling = 2.2f;
    setup.terrain.seed = 21;
    setup.terrain.hills = {{-60, 55, 35, 12}, {65, 60, 30, 9}, {70, -55, 28, 8}};
    setup.terrain.riverZ = -30;
    setup.terrain.riverWidth = 12;
    setup.terrain.fords = {-55, 0, 55};
    setup.start = {0, 0, -8};
    RideWorld world = BuildRideWorld(setup);

    RiverBanks(world);
    // The village by the start.
    const Color walls[] = {{0.93f, 0.88f, 0.78f, 1},
                           {0.85f, 0.80f, 0.90f, 1},
                           {0.95f, 0.90f, 0.70f, 1},
                           {0.80f, 0.88f, 0.80f, 1}};
    const Vector3 houses[] = {{-18, 0, 8}, {-16, 0, 24}, {16, 0, 10}, {20, 0, 26}, {0, 0, 38}};
    // Houses left of x = 0 turn one way and the rest the other. With four colours for five houses,
    // the last (4 % 4 = 0) gets the first colour again.
    for (size_t i = 0; i < std::size(houses); ++i)
        House(*world.scenery, world.Ground(houses[i].x, houses[i].z),
              houses[i].x < 0 ? 90.0f : -90.0f, walls[i % std::size(walls)]);
    CareStation(world, Care::Food, -6, 14);
    CareStation(world, Care::Water, 6, 14);
    CareStation(world, Care::Rest, 0, 52);
    Tower(*world.scenery, world.Ground(-60, 55));

    BuildWindmill(world, world.Ground(-30, 50));
    BuildBirds(world);
    BuildQuestPieces(world);
    for (float x : {30.0f, 36.0f, 42.0f}) {
        auto& target = world.scenery->CreateChild("StrawTarget");
        target.transform().SetLocalPosition(world.Ground(x, 40));
        Shape(target, "Straw", Engine::Mesh::Cylinder(), Color{0.9f, 0.78f, 0.4f, 1}, {0, 1, 0},
              {1.2f, 1, 1.2f});
        // Set just in front of the straw, whose radius is 0.6: the ring is centred at 0.62, so it
        // shows on the surface and is not buried in it.
        Shape(target, "Ring", Engine::Mesh::Cylinder(), Color{0.85f, 0.2f, 0.2f, 1}, {0, 1, -0.62f},
              {0.7f, 0.02f, 0.7f}, {90, 0, 0});
        target.AddComponent<Engine::BoxCollider>().SetSize({1.2f, 2, 1.2f});
        auto& straw = target.AddComponent<Quests::BreakableTarget>();
        straw.targetId = k_StrawTargetId;
        straw.hitPoints = 2;
    }
    // Strips reaching 26 to each side of their lines: one runs through the village (houses at x =
    // -18 to 20 fit inside) to the windmill, and a separate one follows the row of targets.
    Corridor village;
    village.halfWidth = 26;
    village.AddPolyline({world.Ground(0, -20), world.Ground(0, 45), world.Ground(-30, 50)});
    village.AddPolyline({world.Ground(30, 40), world.Ground(42, 40)});
    Scatter(world, village, 140, 40, 60, 777, true);
    PlaceOpenWorldJumps(world);
    // Walks only what is under the scenery root at this moment, so scenery added after this call
    // would miss its draw distances.
    SetSceneryDetail(*world.scenery);
    // Puts the far plane at the distance where the fog ends, so objects are cut off where the fog
    // has already hidden them.
    if (SceneObject* eye = Engine::FindWithTag("MainCamera"))
        SetViewDistance(*eye->GetComponent<Engine::Camera>());
}

} // namespace

void RegisterOpenWorldScene() {
    Engine::SceneRegistry::Register(k_OpenWorldScene, BuildOpenWorld);
}

} // namespace Content::OpenWorld
