// Game commands and the level designer's toolbox: senders, receivers and handlers, the
// counter, the material switch and the animation player, transformers and the platform,
// interaction zones, collectables, teleport pads, respawn snapshots and objectives.

#include "adventure/ScreenFader.h"
#include "adventure/commands/GameCommands.h"
#include "adventure/commands/Handlers.h"
#include "adventure/commands/Interactions.h"
#include "adventure/commands/PlayAnimation.h"
#include "adventure/commands/Transformers.h"
#include "adventure/player/PlayerInput.h"
#include "adventure/world/Collectables.h"
#include "adventure/world/Respawner.h"
#include "adventure/world/ScenarioController.h"
#include "adventure/world/StartUI.h"
#include "adventure/world/Teleporter.h"
#include "adventure/world/TimelineDirector.h"
#include "engine/animation/Animation.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Find.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Engine;
using namespace Adventure;
using namespace Adventure::GameCommands;
using Engine::Testing::TestWorld;

namespace {

constexpr float k_Step = 0.02f; // one physics step per frame
// Walkers are put on this layer and the zones take it as a mask, 1u << 8 = 256. An object left on
// layer 0 has mask bit 1 and is not matched.
constexpr int k_Layer = 8;

// Counts its performances.
class Probe : public GameCommandHandler {
public:
    int performed = 0;
    void PerformInteraction() override { ++performed; }
};

// Objects made before the first Frames() come to life together, once their fields are set (as
// a scene builder's do).
struct Fixture {
    TestWorld tw;
    // Open only while a test makes its first objects. The first Frames call after the constructor
    // closes it and nothing opens it again, so objects made later in a test come to life outside
    // any scope.
    std::optional<World::BuildScope> building;
    Fixture() {
        // 2 / 0.02 makes 100 frames. The scope is still empty here, so the reset inside Frames has
        // nothing to close, and it is opened only afterwards.
        Frames(int(2 / k_Step)); // past any cool-down from the start
        building.emplace(tw.world());
    }
    void Frames(int n) {
        building.reset();
        tw.StepFrames(n, k_Step);
    }
    // Rounds instead of truncating, because a float quotient can land just below the whole number
    // and lose a frame. 0.5 s becomes 25 frames, 0.9 s 45 and 1.1 s 55.
    void Seconds(float s) { Frames(int(std::lround(s / k_Step))); }
};

// Stands in for a character: the tests put it somewhere by writing its position and then step
// frames before they look at what a zone did. The layer is set here, so a test that wants an
// outsider has to overwrite it.
SceneObject& Walker(Vector3 at) {
    SceneObject& o = CreateObject("Walker");
    o.layer = k_Layer;
    o.transform().SetPosition(at);
    auto& body = o.AddComponent<CharacterController>();
    body.SetRadius(0.4f);
    body.SetHeight(1.8f);
    return o;
}

BoxCollider& Zone(SceneObject& o, Vector3 size) {
    auto& box = o.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(size);
    return box;
}

} // namespace

// Tells the handler's limits from the sender's. Each sender sends once before the first check, so
// its own cool-down plays no part in that count: a handler cool-down of 1 s swallows the command
// 0.5 s later and leaves 1, no cool-down gives 2, and a one-shot handler stays at 1.
TEST(GameCommands, CoolDownsAndOneShotsOfSendersAndHandlers) {
    struct Case {
        float handlerCoolDown;
        bool handlerOneShot;
        int performed;
    };
    // Two senders to one receiver, 0.5 s apart.
    for (const Case& c : {Case{1, false, 1}, Case{0, false, 2}, Case{0, true, 1}}) {
        Fixture f;
        SceneObject& door = CreateObject("Door");
        auto& receiver = door.AddComponent<GameCommandReceiver>();
        auto& probe = door.AddComponent<Probe>();
        probe.interactionType = GameCommandType::Open;
        probe.coolDown = c.handlerCoolDown;
        probe.isOneShot = c.handlerOneShot;
        // Closes the build scope, so the receiver and the probe come to life with the fields above
        // already set. The two senders are made after it and are configured while alive.
        f.Frames(1);
        auto& a = CreateObject("A").AddComponent<SendGameCommand>();
        auto& b = CreateObject("B").AddComponent<SendGameCommand>();
        for (SendGameCommand* s : {&a, &b}) {
            s->interactionType = GameCommandType::Open;
            s->interactiveObject = receiver;
        }
        a.Send();
        f.Seconds(0.5f);
        b.Send();
        EXPECT_EQ(probe.performed, c.performed) << c.handlerCoolDown << c.handlerOneShot;
        // One sender again within its own cool-down sends nothing.
        a.Send();
        // The case without handler limits is the telling one: that handler would accept a third
        // command, so a count still at 2 means the sender held it back. In the other two cases the
        // handler would refuse anyway.
        EXPECT_EQ(probe.performed, c.performed);
    }
}

TEST(GameCommands, AStartDelayPerformsLaterAndAOneShotSenderSendsOnce) {
    Fixture f;
    SceneObject& door = CreateObject("Door");
    auto& receiver = door.AddComponent<GameCommandReceiver>();
    auto& probe = door.AddComponent<Probe>();
    probe.interactionType = GameCommandType::Open;
    probe.startDelay = 1;
    auto& sender = CreateObject("Switch").AddComponent<SendGameCommand>();
    sender.interactionType = GameCommandType::Open;
    sender.interactiveObject = receiver;
    sender.oneShot = true;
    f.Frames(1);
    sender.Send();
    // The checks at 0.9 s and 1.1 s bracket the 1 s delay with 0.1 s, or five frames, to spare on
    // either side, so frame rounding cannot decide the result.
    f.Seconds(0.9f);
    EXPECT_EQ(probe.performed, 0);
    f.Seconds(0.2f);
    EXPECT_EQ(probe.performed, 1);
    // Waits as long as the fixture does to get past cool-downs, so that only the spent one shot
    // can explain the ignored second Send. The 2 s after that Send outlast the 1 s start delay,
    // which would otherwise hide a late performance.
    f.Seconds(2);
    sender.Send();
    f.Seconds(2);
    EXPECT_EQ(probe.performed, 1);
}

TEST(GameCommands, MisusesWarnAndDoNothing) {
    Fixture f;
    // Expected in the order in which the steps below cause them: a sender without a target, a
    // removal under a type the probe is not registered for, a handler whose object carries no
    // receiver, and a material switch with an empty list.
    f.tw.ExpectWarning("has no receiver to send to");
    f.tw.ExpectWarning("is not registered with");
    f.tw.ExpectWarning("has no GameCommandReceiver on its object");
    f.tw.ExpectWarning("has no materials to switch to");
    auto& lost = CreateObject("Lost").AddComponent<SendGameCommand>();
    lost.oneShot = true;
    lost.Send();
    EXPECT_FALSE(lost.isTriggered) << "its one shot is not spent";

    SceneObject& door = CreateObject("Door");
    auto& receiver = door.AddComponent<GameCommandReceiver>();
    auto& probe = door.AddComponent<Probe>();
    probe.interactionType = GameCommandType::Open;
    f.Frames(1);
    // The probe is registered under Open, so this removal finds nothing and only warns. The next
    // one takes it out, which leaves the receiver with no handler to call when Open arrives.
    receiver.Remove(GameCommandType::Close, probe);
    receiver.Remove(GameCommandType::Open, probe);
    EXPECT_EQ(receiver.handlerCount(GameCommandType::Open), 0u);
    receiver.Receive(GameCommandType::Open);
    EXPECT_EQ(probe.performed, 0);

    CreateObject("Orphan").AddComponent<Probe>();
    auto& empty = CreateObject("Lamp").AddComponent<SwitchMaterial>();
    f.Frames(1);
    empty.PerformInteraction();
    EXPECT_EQ(empty.count, 0);
}

TEST(GameCommands, AReceiverCallsFromASnapshotAndSkipsDestroyedHandlers) {
    Fixture f;
    SceneObject& door = CreateObject("Door");
    auto& receiver = door.AddComponent<GameCommandReceiver>();
    auto& late = door.AddComponent<Probe>();
    late.interactionType = GameCommandType::Start; // registered under Start, moved below
    auto& adder = door.AddComponent<TriggerHostEvent>();
    adder.interactionType = GameCommandType::Open;
    // Runs from inside Receive, when the adder is performed, so the Open list grows while the
    // receiver is still going through it. Without a snapshot the newcomer could be called in the
    // same round, or the loop upset by the growing list.
    adder.hostEvent.AddListener([&] { receiver.Register(GameCommandType::Open, late); });
    SceneObject& other = CreateObject("Other");
    other.AddComponent<GameCommandReceiver>();
    f.Frames(1);
    receiver.Receive(GameCommandType::Open);
    EXPECT_EQ(late.performed, 0) << "registered during the call";
    // The listener would otherwise register the probe under Open once more during the next Receive
    // and blur the expected count of 1.
    adder.hostEvent.RemoveAllListeners();
    receiver.Receive(GameCommandType::Open);
    EXPECT_EQ(late.performed, 1);
    // From here on the reference names a component that is no longer alive, so its count is not
    // read again. The last Receive is checked only by getting through its handlers.
    Engine::DestroyImmediate(late);
    receiver.Receive(GameCommandType::Open); // the destroyed one is skipped
}

TEST(GameCommands, TheCounterCountsToItsTargetAndTheMaterialSwitchCycles) {
    Fixture f;
    SceneObject& o = CreateObject("Counter");
    o.AddComponent<GameCommandReceiver>();
    auto& counter = o.AddComponent<GameplayCounter>();
    counter.interactionType = GameCommandType::Activate;
    // No command is sent in this test. The counter is driven directly and reaches these two probes
    // through its action fields, so their counts tell how often each action ran.
    auto& inc = o.AddComponent<Probe>();
    auto& reached = o.AddComponent<Probe>();
    counter.onIncrementPerformAction = inc;
    counter.onTargetReachedPerformAction = reached;
    SceneObject& lamp = CreateObject("Lamp");
    lamp.AddComponent<GameCommandReceiver>();
    auto& renderer = lamp.AddComponent<MeshRenderer>(Mesh::Box());
    auto& sw = lamp.AddComponent<SwitchMaterial>();
    sw.target = renderer;
    for (const char* n : {"m0", "m1", "m2"})
        sw.materials.push_back(std::make_shared<Material>(n));
    f.Frames(1);
    // The first two interactions perform the increment action. The third reaches the target and
    // performs the other action instead, which is why the increments stop at 2, and the fourth
    // performs it again: reaching the target does not disarm the counter.
    const int incs[] = {1, 2, 2, 2}, targets[] = {0, 0, 1, 2};
    // The switch advances before it shows anything, so the first step gives m1, not m0. With three
    // materials, the third step wraps from m2 back to m0.
    const char* shown[] = {"m1", "m2", "m0", "m1"};
    for (int i = 0; i < 4; ++i) {
        counter.OnInteraction();
        EXPECT_EQ(inc.performed, incs[i]) << i;
        EXPECT_EQ(reached.performed, targets[i]) << i;
        sw.PerformInteraction();
        EXPECT_EQ(renderer.sharedMaterial()->name, shown[i]) << i;
    }
}

TEST(GameCommands, PlayAnimationStartsEachDefaultClipOnItsCommand) {
    Fixture f;
    SceneObject& lever = CreateObject("Lever");
    lever.AddComponent<GameCommandReceiver>();
    auto& play = lever.AddComponent<PlayAnimation>();
    play.interactionType = GameCommandType::Open;
    auto animated = [](const char* name, float seconds) -> Animation& {
        auto& a = CreateObject(name).AddComponent<Animation>();
        // Switched off so that a running clip can only come from the command.
        a.playAutomatically = false;
        if (seconds > 0)
            a.clip = std::make_shared<AnimationClip>(name, seconds, false);
        return a;
    };
    Animation& arm = animated("Arm", 0.5f);
    Animation& flag = animated("Flag", 2);
    Animation& bare = animated("Bare", 0); // no clip: plays nothing
    Animation& gone = animated("Gone", 1);
    play.animations = {arm, flag, bare, gone};
    f.Frames(1);
    // Leaves the player's list with an entry whose object has been destroyed after setup. The
    // command below has to pass over it as well as over the animation without a clip.
    Destroy(gone.sceneObject());
    f.Frames(1);
    EXPECT_FALSE(arm.isPlaying());

    lever.GetComponent<GameCommandReceiver>()->Receive(GameCommandType::Close); // not its type
    EXPECT_FALSE(arm.isPlaying());
    lever.GetComponent<GameCommandReceiver>()->Receive(GameCommandType::Open);
    EXPECT_TRUE(arm.IsPlaying("Arm"));
    EXPECT_TRUE(flag.IsPlaying("Flag"));
    EXPECT_FALSE(bare.isPlaying());
    // Each runs its own clip's length: the arm's swing ends first.
    f.Seconds(1);
    EXPECT_FALSE(arm.isPlaying());
    EXPECT_TRUE(flag.isPlaying());
    // Together with the second above this makes 2.1 s, just past the flag's 2 s clip. The earlier
    // check, at 1 s, fell in the middle of that clip but after the arm's 0.5 s one.
    f.Seconds(1.1f);
    EXPECT_FALSE(flag.isPlaying());
}

TEST(GameCommands, TransformerPositionsByLoopType) {
    struct Case {
        SimpleTransformer::LoopType loop;
        float at[4]; // after 1, 2, 3 and 4 s with duration 2
    };
    // One second is half of the 2 s duration, so the position moves by 0.5 between samples. At 2 s
    // the loop types part: PingPong is at 1 and turns back, Repeat has jumped to 0 and climbs
    // again, and Once stays at 1.
    const Case cases[] = {
        {SimpleTransformer::LoopType::PingPong, {0.5f, 1, 0.5f, 0}},
        {SimpleTransformer::LoopType::Repeat, {0.5f, 0, 0.5f, 0}},
        {SimpleTransformer::LoopType::Once, {0.5f, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Fixture f;
        SceneObject& o = CreateObject("Gate");
        o.AddComponent<GameCommandReceiver>();
        auto& rotator = o.AddComponent<SimpleRotator>();
        rotator.loopType = c.loop;
        rotator.duration = 2;
        rotator.axis = Vector3::up();
        rotator.interactionType = GameCommandType::Open;
        // The stop command goes to an object of its own, so the probe there counts what the
        // rotator sends at its end and is not touched by the Open command that starts it.
        SceneObject& stopTarget = CreateObject("Stopped");
        auto& stopReceiver = stopTarget.AddComponent<GameCommandReceiver>();
        auto& stopProbe = stopTarget.AddComponent<Probe>();
        stopProbe.interactionType = GameCommandType::Stop;
        auto& stop = o.AddComponent<SendGameCommand>();
        stop.interactionType = GameCommandType::Stop;
        stop.interactiveObject = stopReceiver;
        rotator.OnStopCommand = stop;
        f.Frames(1);
        o.GetComponent<GameCommandReceiver>()->Receive(GameCommandType::Open);
        for (int s = 0; s < 4; ++s) {
            f.Seconds(1);
            // Repeat wraps: 0.9999 is as near 0 as 0.0001 is.
            float off = std::fabs(rotator.position - c.at[s]);
            if (c.loop == SimpleTransformer::LoopType::Repeat)
                off = std::fmin(off, 1 - off);
            // One frame moves the position by 0.02 / 2 = 0.01. The tolerance of 0.011 therefore
            // lets the start or the turn fall one frame early or late, but not two.
            EXPECT_LT(off, 0.011f) << int(c.loop) << " at " << s + 1 << ": " << rotator.position;
        }
        const bool once = c.loop == SimpleTransformer::LoopType::Once;
        // Only Once comes to an end: it disables the component and sends its stop command a single
        // time, although two more seconds pass after the end. The other two types are still
        // running at 4 s and have sent nothing.
        EXPECT_EQ(rotator.enabled(), !once);
        EXPECT_EQ(stopProbe.performed, once ? 1 : 0);
        if (once) {
            EXPECT_FLOAT_EQ(rotator.direction, -1);
            EXPECT_NEAR(o.transform().eulerAngles().y, 90, 0.01f);
            // The direction is -1 by now, so a rotator that still stepped would be at 1 - 0.5 =
            // 0.5 a second later. An unchanged 1 shows that the interaction did not set it moving
            // again.
            rotator.OnInteraction(); // finished: it no longer steps
            f.Seconds(1);
            EXPECT_FLOAT_EQ(rotator.position, 1);
        }
    }
}

TEST(GameCommands, ThePlatformCarriesItsCharacterButNotAcrossAJump) {
    Fixture f;
    SceneObject& mover = CreateObject("Mover");
    mover.AddComponent<GameCommandReceiver>();
    auto& translator = mover.AddComponent<SimpleTranslator>();
    translator.loopType = SimpleTransformer::LoopType::PingPong;
    translator.duration = 4;
    translator.start = {0, 0, 0};
    translator.end = {4, 0, 0};
    SceneObject& deck = mover.CreateChild("Deck");
    auto& body = deck.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    deck.AddComponent<BoxCollider>().SetSize({3, 0.5f, 3});
    SceneObject& top = deck.CreateChild("Top");
    // With both boxes centred on their objects, the deck's upper face lies at y 0.25 and this zone
    // reaches from 0.25 to 1.75, directly on top of it. As a child of the deck the zone travels
    // along, so the rider stays inside during the ride.
    top.transform().SetLocalPosition({0, 1, 0});
    Zone(top, {3, 1.5f, 3});
    top.AddComponent<Platform>().layers = 1u << k_Layer;
    translator.rigidbody = body;
    SceneObject& rider = Walker({0, 1.2f, 0});
    f.Frames(3);
    auto* platform = top.GetComponent<Platform>();
    // The platform carries the character its zone has picked up. If it holds none, the distances
    // below say nothing about carrying, so the test stops here.
    ASSERT_EQ(platform->character(), rider.GetComponent<CharacterController>());
    translator.PerformInteraction();
    f.Seconds(1);
    EXPECT_NEAR(rider.transform().position().x, body.position().x, 0.1f);
    // The rider starts at x 0 and has no movement of its own, so coming this far means it was
    // carried. The comparison with the body alone would also pass if neither had moved.
    EXPECT_GT(rider.transform().position().x, 0.8f);
    const float x = rider.transform().position().x;
    // The regular ride covers 4 m in 4 s, or about 0.02 m a frame. A move of 1.5 m in one call is
    // dropped whole, not shortened to an allowed length, so x has to be exactly what it was.
    platform->MoveCharacterController({1.5f, 0, 0}); // too far for one step
    EXPECT_FLOAT_EQ(rider.transform().position().x, x);
}

TEST(Interaction, ZonesFilterByLayerAndTheButtonWorksOnlyInside) {
    Fixture f;
    SceneObject& zone = CreateObject("Lever");
    zone.transform().SetPosition({0, 1, 0});
    Zone(zone, {2, 2, 2});
    auto& button = zone.AddComponent<InteractOnButton>();
    button.layers = 1u << k_Layer;
    int presses = 0;
    button.OnButtonPress.AddListener([&] { ++presses; });
    SceneObject& walker = Walker({0, 1, 10});
    SceneObject& stranger = Walker({5, 1, 10});
    stranger.layer = 0;
    auto& input = f.tw.world().GetSystem<InputSystem>();
    // Holds the key for one frame and leaves it up for the next, so that each call is a new press
    // and no held key carries over into the following step.
    auto press = [&] {
        input.PressKey(Key::X);
        f.Frames(1);
        input.ReleaseKey(Key::X);
        f.Frames(1);
    };
    f.Frames(2);
    press();
    EXPECT_EQ(presses, 0);
    // The stranger stays in the zone until the end of the test. The later counts therefore also
    // show that it adds no press beside the walker and does not keep the button working once the
    // walker has left.
    stranger.transform().SetPosition({0, 1, 0});
    f.Frames(2);
    press();
    EXPECT_EQ(presses, 0) << "not on its layers";
    walker.transform().SetPosition({0, 1, 0.5f});
    f.Frames(2);
    EXPECT_TRUE(button.canExecuteButtons);
    press();
    EXPECT_EQ(presses, 1);
    walker.transform().SetPosition({0, 1, 10});
    f.Frames(2);
    press();
    EXPECT_EQ(presses, 1);
}

TEST(Interaction, AZoneRunsItsInventoryChecksOnlyWithAnInventory) {
    Fixture f;
    SceneObject& zone = CreateObject("Gate");
    zone.transform().SetPosition({0, 1, 0});
    Zone(zone, {2, 2, 2});
    auto& onZone = zone.AddComponent<InteractOnZone>();
    onZone.layers = 1u << k_Layer;
    onZone.inventoryChecks.resize(1);
    onZone.inventoryChecks[0].inventoryItems = {"GateKey"};
    int entered = 0, has = 0, hasNot = 0;
    onZone.OnEnter.AddListener([&] { ++entered; });
    onZone.inventoryChecks[0].OnHasItem.AddListener([&] { ++has; });
    onZone.inventoryChecks[0].OnDoesNotHaveItem.AddListener([&] { ++hasNot; });
    SceneObject& bare = Walker({0, 1, 0});
    f.Frames(2);
    EXPECT_EQ(entered, 1);
    // A visitor without an inventory still fires OnEnter, but neither result of the check: having
    // no inventory is not treated as lacking the item.
    EXPECT_EQ(has + hasNot, 0);
    // Empties the zone before the carrier comes, so its arrival is a separate entry. The carrier
    // is made at z 20, clear of both, and holds the key before it goes in, because the check looks
    // at the inventory on entering.
    bare.transform().SetPosition({0, 1, 10});
    SceneObject& carrier = Walker({0, 1, 20});
    auto& inventory = carrier.AddComponent<InventoryController>();
    inventory.AddItem("GateKey");
    f.Frames(2);
    carrier.transform().SetPosition({0, 1, 0});
    f.Frames(2);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(has, 1);
    EXPECT_EQ(hasNot, 0);
}

TEST(Interaction, AnItemEnteredByAnObjectWithoutInventoryStays) {
    Fixture f;
    SceneObject& key = CreateObject("Key");
    key.transform().SetPosition({0, 1, 0});
    Zone(key, {1, 2, 1});
    auto& item = key.AddComponent<InventoryItem>();
    item.layers = 1u << k_Layer;
    item.inventoryKey = "GateKey";
    // Would switch the key off once it is taken. The walker below is made right on top of the key
    // but has no InventoryController, so an active key after three frames means that nothing was
    // picked up or lost.
    item.disableOnEnter = true;
    item.SetDataSettings("Key", PersistenceType::ReadWrite);
    Walker({0, 1, 0});
    f.Frames(3);
    EXPECT_TRUE(key.activeSelf());
}

TEST(Collectables, TheCollectorCountsByNameAndAttaches) {
    Fixture f;
    SceneObject& walker = Walker({0, 1, 10});
    auto& collector = walker.AddComponent<Collector>();
    collector.attachCollectables = true;
    std::vector<std::pair<std::string, int>> seen;
    collector.OnCollected.AddListener(
        [&](const std::string& name, int count) { seen.emplace_back(name, count); });
    // The two zones are 1 m wide and 3 m apart, so a walker of radius 0.4 touches one at a time
    // and the pickups come as two separate events. Both objects share one name, which is what the
    // collector counts by.
    for (float x : {0.0f, 3.0f}) {
        SceneObject& crystal = CreateObject("Crystal");
        crystal.transform().SetPosition({x, 1, 0});
        Zone(crystal, {1, 2, 1});
        crystal.AddComponent<Collectable>().layers = 1u << k_Layer;
    }
    f.Frames(2);
    EXPECT_FALSE(collector.HasCollectable("Crystal"));
    walker.transform().SetPosition({0, 1, 0});
    f.Frames(2);
    walker.transform().SetPosition({3, 1, 0});
    f.Frames(2);
    EXPECT_TRUE(collector.HasCollectableQuantity("Crystal", 2));
    EXPECT_FALSE(collector.HasCollectableQuantity("Crystal", 3));
    EXPECT_EQ(walker.transform().childCount(), 2);
    ASSERT_EQ(seen.size(), 2u);
    // The listener gets the running total for the name, not the amount just added: the second
    // crystal reports 2.
    EXPECT_EQ(seen[1], std::make_pair(std::string("Crystal"), 2));
}

TEST(Teleporters, ThePadWaitsItsDelayThenPlacesTheTraveller) {
    Fixture f;
    SceneObject& pad = CreateObject("Pad");
    pad.transform().SetPosition({0, 1, 0});
    Zone(pad, {2, 2, 2});
    auto& teleporter = pad.AddComponent<Teleporter>();
    teleporter.layers = 1u << k_Layer;
    teleporter.delayTime = 0.5f;
    SceneObject& exit = CreateObject("Exit");
    exit.transform().SetPosition({20, 1, 20});
    exit.transform().SetEulerAngles({0, 90, 0});
    teleporter.destinationTransform = exit;
    SceneObject& sparks = CreateObject("Sparks");
    sparks.SetActive(false);
    teleporter.enterEffect = sparks;
    struct Told : OnTeleportEvent {
        int told = 0;
        void OnTeleport(Teleporter&) override { ++told; }
    };
    SceneObject& walker = Walker({0, 1, 8});
    // The listener sits on a child, not on the walker itself, so being told means that the pad's
    // notice reaches down into the traveller's children.
    auto& told = walker.CreateChild("Ears").AddComponent<Told>();
    f.Frames(2);
    walker.transform().SetPosition({0, 1, 0});
    f.Frames(2);
    // Two frames after stepping on the pad, the notice and the effect have already happened while
    // the walker is still on it: only the move itself waits for the 0.5 s delay.
    EXPECT_EQ(told.told, 1);
    EXPECT_TRUE(sparks.activeSelf());
    EXPECT_LT(walker.transform().position().x, 1);
    f.Seconds(0.5f);
    EXPECT_NEAR(walker.transform().position().x, 20, 1e-3f);
    EXPECT_NEAR(walker.transform().eulerAngles().y, 90, 0.01f);
}

TEST(Respawner, KeepsTheEightNewestSnapshotsAndRestoresThemNewestFirst) {
    Fixture f;
    SceneObject& player = CreateObject("Player");
    auto& respawner = CreateObject("Respawner").AddComponent<Respawner>();
    respawner.player = player;
    f.Frames(1);
    // She walks 1 m a second along x for a minute.
    for (int i = 0; i < int(60 / k_Step); ++i) {
        // Using the time as x makes every saved position say when it was taken, so distances
        // between snapshots can be read as seconds.
        player.transform().SetPosition({Time::time(), 0, 0});
        f.Frames(1);
    }
    ASSERT_EQ(respawner.savedStates.size(), 8u);
    // Snapshots 5 m apart mean one every 5 s. A minute yields about twelve, so the oldest have
    // been dropped to keep eight, and the list runs from oldest to newest.
    for (size_t i = 1; i < 8; ++i)
        EXPECT_NEAR(respawner.savedStates[i].position.x - respawner.savedStates[i - 1].position.x,
                    5, 0.05f);
    const float newest = respawner.savedStates.back().position.x;
    for (int i = 0; i < 3; ++i)
        respawner.RestoreLast();
    // Each restore uses up the newest snapshot: the three calls place her at the newest, then 5 m
    // and then 10 m before it, and leave 8 - 3 = 5.
    EXPECT_NEAR(player.transform().position().x, newest - 10, 0.05f);
    EXPECT_EQ(respawner.savedStates.size(), 5u);
}

TEST(Scenario, ObjectivesSortProgressCompleteAndReportAllComplete) {
    Fixture f;
    auto& scenario = CreateObject("Scenario").AddComponent<ScenarioController>();
    int all = 0;
    scenario.OnAllObjectivesComplete.AddListener([&] { ++all; });
    scenario.CompleteObjective("none"); // an empty list is complete
    EXPECT_EQ(all, 1);
    for (const char* name : {"plates", "Crystals", "apple", "Plates"})
        EXPECT_TRUE(scenario.AddObjective(name, 2));
    EXPECT_FALSE(scenario.AddObjective("Crystals", 5));
    std::vector<std::string> order;
    for (const auto& o : scenario.GetAllObjectives())
        order.push_back(o.name);
    // Letter case is ignored at first, which puts apple before Crystals; a plain character
    // comparison would put the capitals first. Names that differ only in case are separate
    // objectives, and the capital breaks their tie.
    EXPECT_EQ(order, (std::vector<std::string>{"apple", "Crystals", "Plates", "plates"}));
    // Leaves Crystals as the only objective, so that its completion alone decides whether all are
    // complete.
    for (const char* name : {"apple", "plates", "Plates"})
        scenario.RemoveObjective(name);
    int progress = 0, complete = 0;
    scenario.FindObjective("Crystals")->OnProgress.AddListener([&] { ++progress; });
    scenario.FindObjective("Crystals")->OnComplete.AddListener([&] { ++complete; });
    scenario.CompleteObjective("Crystals");
    // Crystals needs two completions. The first one reports progress and leaves the total at the 1
    // counted for the empty list.
    EXPECT_EQ(std::make_tuple(progress, complete, all), std::make_tuple(1, 0, 1));
    scenario.CompleteObjective("Crystals");
    // The completing step fires OnComplete in place of OnProgress, so progress stays at 1, and the
    // report for all objectives follows.
    EXPECT_EQ(std::make_tuple(progress, complete, all), std::make_tuple(1, 1, 2));
    scenario.CompleteObjective("Crystals");
    // A further call on a finished objective fires neither of its own events, yet all objectives
    // are complete, so that report comes again. Listeners to it have to cope with repeats.
    EXPECT_EQ(std::make_tuple(progress, complete, all), std::make_tuple(1, 1, 3));
}

TEST(GameCommands, VisibilitySendersSendWhenTheirRendererEntersOrLeavesTheView) {
    Fixture f;
    SceneObject& eye = CreateObject("MainCamera");
    eye.tag = "MainCamera";
    eye.AddComponent<Camera>();
    SceneObject& door = CreateObject("Door");
    door.AddComponent<GameCommandReceiver>();
    auto& seen = door.AddComponent<Probe>();
    seen.interactionType = GameCommandType::Activate;
    auto& lost = door.AddComponent<Probe>();
    lost.interactionType = GameCommandType::Deactivate;
    SceneObject& sign = CreateObject("Sign");
    sign.transform().SetPosition({0, 0, -10}); // behind the camera
    sign.AddComponent<MeshRenderer>(Mesh::Box());
    auto& onSight = sign.AddComponent<SendWhenVisible>();
    onSight.interactionType = GameCommandType::Activate;
    onSight.interactiveObject = *door.GetComponent<GameCommandReceiver>();
    // The sign comes into view and leaves again within a few frames of 0.02 s, so a cool-down
    // could swallow a command that the test counts.
    onSight.coolDown = 0;
    auto& offSight = sign.AddComponent<SendWhenInvisible>();
    offSight.interactionType = GameCommandType::Deactivate;
    offSight.interactiveObject = *door.GetComponent<GameCommandReceiver>();
    offSight.coolDown = 0;
    f.Frames(2);
    // A renderer that starts out of view has not left it, so the invisible sender stays silent
    // until the sign has been seen once.
    EXPECT_EQ(seen.performed + lost.performed, 0);
    sign.transform().SetPosition({0, 0, 10}); // in front
    f.Frames(2);
    EXPECT_EQ(seen.performed, 1);
    EXPECT_EQ(lost.performed, 0);
    sign.transform().SetPosition({0, 0, -10});
    f.Frames(2);
    EXPECT_EQ(seen.performed, 1);
    EXPECT_EQ(lost.performed, 1);
}

TEST(GameCommands, ADirectorPlaysForItsDurationAndThePausePausesOnlyThePlayingOnes) {
    Fixture f;
    f.tw.ExpectWarning("has no director to start");
    SceneObject& o = CreateObject("Cutscene");
    o.AddComponent<GameCommandReceiver>();
    auto& director = o.AddComponent<TimelineDirector>();
    director.duration = 2;
    // Never started. It shows that a pause does not touch a stopped director and that leaving the
    // pause does not set it playing.
    auto& idle = CreateObject("Idle").AddComponent<TimelineDirector>();
    auto& start = o.AddComponent<StartTimelineDirector>();
    start.director = director;
    int played = 0, finished = 0;
    start.OnDirectorPlay.AddListener([&] { ++played; });
    start.OnDirectorFinish.AddListener([&] { ++finished; });
    SceneObject& lonelyObject = CreateObject("Lonely");
    lonelyObject.AddComponent<GameCommandReceiver>();
    auto& lonely = lonelyObject.AddComponent<StartTimelineDirector>();
    lonely.OnDirectorPlay.AddListener([&] { ++played; });
    CreateObject("Player").AddComponent<PlayerInput>();
    CreateObject("Fader").AddComponent<ScreenFader>(); // the pause asks whether it fades
    auto& pause = CreateObject("StartUI").AddComponent<StartUI>();
    f.Frames(1);
    // This one's listener raises the same counter as the other's, so a count of 0 afterwards means
    // that the play event is held back when there is no director.
    lonely.PerformInteraction(); // no director: nothing
    EXPECT_EQ(played, 0);
    start.PerformInteraction();
    EXPECT_EQ(played, 1);
    EXPECT_EQ(director.state(), TimelineDirector::State::Playing);
    f.Seconds(1);
    // The pause holds the playing one where it is and leaves the stopped one stopped.
    auto& input = f.tw.world().GetSystem<InputSystem>();
    input.PressKey(Key::P);
    f.Frames(1);
    input.ReleaseKey(Key::P);
    f.Frames(1);
    ASSERT_TRUE(pause.inPause());
    EXPECT_EQ(director.state(), TimelineDirector::State::Paused);
    EXPECT_EQ(idle.state(), TimelineDirector::State::Stopped);
    pause.ExitPause();
    EXPECT_EQ(director.state(), TimelineDirector::State::Playing);
    EXPECT_EQ(idle.state(), TimelineDirector::State::Stopped);
    // Pausing and resuming must not pass for finishing. The director has played about 1 s of its 2
    // s here, and the 1.1 s that follow carry it just past the end, where it reports once and
    // stops.
    EXPECT_EQ(finished, 0);
    f.Seconds(1.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(director.state(), TimelineDirector::State::Stopped);
}
