/*
 * Tests the hooks that tie missions to quests, attacks, spawning and motion, by stepping a world
 * and observing the results. A rider's trigger sphere collects targetables; a pressed button then
 * interacts with them or sends a use message, and an attack lands after a delay. Messages arrive
 * on a later frame than the one that sends them, so the tests that count them step further first.
 * The other tests drive pickups, quest handover, the spawner and circular flight, and compare
 * counts and positions with values worked out beforehand.
 */
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"
#include "missions/CircularMotion.h"
#include "missions/ContinuousSpawner.h"
#include "missions/GiveQuest.h"
#include "missions/SagaAttack.h"
#include "missions/SagaHAP.h"
#include "packages/quests/MessageSystem.h"
#include "packages/quests/QuestJournal.h"
#include "packages/quests/Targetable.h"
#include "packages/touchcontrols/TouchControls.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using Engine::SceneObject;
using Engine::Testing::TestWorld;

namespace {

// Counts what is done to it.
class CountingTarget : public Quests::Targetable {
public:
    int interacts = 0, attacks = 0, uses = 0;
    void Interact() override { ++interacts; }
    void Attack() override { ++attacks; }

protected:
    // The listener is registered in Start, so a target has to be started before it can hear a
    // message. Uses are counted apart from interacts, which lets a test tell the two outcomes of a
    // press from each other.
    void Start() override {
        Quests::MessageSystem::AddListener(*this, "Use", "Wand",
                                           [this](const Quests::MessageArgs&) { ++uses; });
    }
};

// A rider with both hooks and a sphere of reach, and targetables placed inside that reach.
struct Reach {
    TestWorld tw;
    SagaHAP* hap = nullptr;
    SagaAttack* attack = nullptr;
    Quests::QuestInventory* inventory = nullptr;
    std::vector<CountingTarget*> targets;

    // inUse is the index of the held inventory item, with -1 for empty hands. Nothing is stepped
    // here, so the trigger has found no targets until the test runs some frames.
    explicit Reach(int count, int inUse = -1) {
        Engine::World::BuildScope scope(tw.world());
        SceneObject& rider = Engine::CreateObject("Rider");
        auto& reach = rider.AddComponent<Engine::SphereCollider>();
        reach.SetTrigger(true);
        reach.SetRadius(3);
        hap = &rider.AddComponent<SagaHAP>();
        attack = &rider.AddComponent<SagaAttack>();
        inventory = &Engine::CreateObject("Inventory").AddComponent<Quests::QuestInventory>();
        inventory->inUseIndex = inUse;
        for (int i = 0; i < count; ++i) {
            SceneObject& o = Engine::CreateObject("Target" + std::to_string(i));
            // Targets stand 0.5 apart at z = 1, well within the radius of 3 for the counts used
            // here: the second is about 1.1 from the rider.
            o.transform().SetPosition({float(i) * 0.5f, 0, 1});
            o.AddComponent<Engine::BoxCollider>();
            o.AddComponent<Engine::BoxCollider>().SetCenter({0, 0.5f, 0}); // two colliders
            targets.push_back(&o.AddComponent<CountingTarget>());
        }
    }
    // The press is made just before the frame that reads it. Messages sent in that frame arrive a
    // frame later, so a test of item use has to step again.
    void Press() {
        TouchControls::PressButton(TouchControls::k_Interact);
        tw.StepFrames(1);
    }
};

} // namespace

// A press must reach each target still present exactly once: as an interact with empty hands, or
// as a use message when an item is held. In the row with item 0 held and target 1 deactivated,
// target 0 ends with one use and no interacts, and target 1 with neither.
TEST(SagaHAP, InteractionTable) {
    struct Row {
        const char* what;
        int inUse;
        int count;
        int deactivate; // index, or -1
        int destroy;    // index, or -1
    };
    const Row rows[] = {
        {"nothing in reach", -1, 0, -1, -1},       {"one in reach", -1, 1, -1, -1},
        {"two in reach", -1, 2, -1, -1},           {"holding a wand", 2, 2, -1, -1},
        {"one deactivated", -1, 2, 0, -1},         {"one destroyed", -1, 2, -1, 1},
        {"holding, one deactivated", 0, 2, 1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Reach r(row.count, row.inUse);
        r.tw.StepFrames(2); // the triggers find the targets
        ASSERT_EQ(r.hap->targets().size(), size_t(row.count)) << "two colliders count once";
        // Both changes come after the trigger has found the targets, so the hook has to cope with
        // losing targets it has already collected.
        if (row.deactivate >= 0)
            r.targets[size_t(row.deactivate)]->sceneObject().SetActive(false);
        if (row.destroy >= 0)
            Engine::DestroyImmediate(r.targets[size_t(row.destroy)]->sceneObject());
        r.Press();
        r.tw.StepFrames(1); // messages arrive a frame later
        for (int i = 0; i < row.count; ++i) {
            // A destroyed target's pointer no longer refers to a live object, so it has to be
            // skipped before it is dereferenced. A deactivated target can still be read, and must
            // show no interacts and no uses.
            if (i == row.destroy)
                continue;
            const bool gone = i == row.deactivate;
            const CountingTarget& t = *r.targets[size_t(i)];
            // && binds tighter than ?:, so the whole condition picks between 1 and 0.
            EXPECT_EQ(t.interacts, !gone && row.inUse == -1 ? 1 : 0) << i;
            EXPECT_EQ(t.uses, !gone && row.inUse != -1 ? 1 : 0) << i;
            EXPECT_TRUE(gone || t.targeted()) << i;
        }
    }
}

// The idle frames come first to show that being in reach is not enough; the frames after the press
// show that it is not acted on again.
TEST(SagaHAP, OnlyAPressThisFrameInteracts) {
    Reach r(1);
    r.tw.StepFrames(2);
    r.tw.StepFrames(5);
    EXPECT_EQ(r.targets[0]->interacts, 0);
    r.Press();
    r.tw.StepFrames(5);
    EXPECT_EQ(r.targets[0]->interacts, 1) << "once per press";
}

TEST(SagaAttack, ATargetDestroyedDuringTheSwingIsSkipped) {
    Reach r(2);
    r.tw.StepFrames(2);
    // Damage only starts the swing. At 0.2 s nobody has been hit; target 0 is destroyed then, and
    // by 0.5 s the hit has landed on target 1. targets[0] must not be read after that.
    r.attack->Damage();
    r.tw.StepSeconds(0.2f);
    EXPECT_EQ(r.targets[0]->attacks + r.targets[1]->attacks, 0) << "the swing takes 0.4 s";
    Engine::Destroy(r.targets[0]->sceneObject());
    r.tw.StepSeconds(0.3f);
    EXPECT_EQ(r.targets[1]->attacks, 1);
}

TEST(Targetables, PickupsPayAndBreakablesBreak) {
    TestWorld tw;
    Quests::CoinPickup* coin = nullptr;
    Quests::BreakableTarget* barrel = nullptr;
    std::vector<int> paid;
    {
        Engine::World::BuildScope scope(tw.world());
        coin = &Engine::CreateObject("Coin").AddComponent<Quests::CoinPickup>();
        coin->amount = 25;
        barrel = &Engine::CreateObject("Barrel").AddComponent<Quests::BreakableTarget>();
        barrel->hitPoints = 2;
        // The wallet's own counters are not used; it is only the component on which the listener
        // is registered.
        auto& wallet = Engine::CreateObject("Wallet").AddComponent<CountingTarget>();
        Quests::MessageSystem::AddListener(wallet, "Get", "Coin",
                                           [&paid](const Quests::MessageArgs& a) {
                                               // std::get<int> throws if the message carries
                                               // another type, so the amount has to be sent as an
                                               // int.
                                               paid.push_back(std::get<int>(*a.firstValue()));
                                           });
    }
    tw.StepFrames(1);
    // Both calls come before another frame is stepped, so the second meets a coin that has just
    // been taken. One payment of 25 must arrive, not two.
    coin->Interact();
    coin->Interact();
    tw.StepFrames(2);
    EXPECT_EQ(paid, std::vector<int>{25}) << "a pickup pays once and goes";
    EXPECT_FALSE(coin->sceneObject().activeSelf());
    // Two hit points take two attacks: the barrel survives the first and is deactivated by the
    // second, within the call itself.
    barrel->Attack();
    EXPECT_TRUE(barrel->sceneObject().activeSelf());
    barrel->Attack();
    EXPECT_FALSE(barrel->sceneObject().activeSelf());
}

// One frame is enough for the giver to hand over its quest. This takes the quest's id off the
// deleted list and leaves the other id there, and the quester is filled in from the journal. The
// acceptance count rises on the copy and stays 0 on the asset.
TEST(GiveQuest, HandsTheJournalAnActiveCopy) {
    TestWorld tw;
    auto asset = std::make_shared<Quests::Quest>();
    asset->id = "coins";
    asset->title = "Coins for the miller";
    asset->nodes = {{"collect", "Collect 5 coins"}, {"return", "Bring them back"}};
    Quests::QuestJournal* journal = nullptr;
    int refreshes = 0;
    auto sub = Quests::QuestUIsRefreshed().Subscribe([&refreshes] { ++refreshes; });
    {
        Engine::World::BuildScope scope(tw.world());
        journal = &Engine::CreateObject("Journal").AddComponent<Quests::QuestJournal>();
        journal->questerId = "Rider";
        journal->displayName = "Ava";
        journal->deletedStaticQuestIds = {"other", "coins"};
        auto& give = Engine::CreateObject("Giver").AddComponent<GiveQuest>();
        give.questAsset = asset;
        give.questJournal = *journal;
    }
    tw.StepFrames(1);
    ASSERT_EQ(journal->quests().size(), 1u);
    const Quests::Quest& q = *journal->quests()[0];
    EXPECT_NE(&q, asset.get()) << "a copy, not the asset";
    EXPECT_EQ(q.quester.id, "Rider");
    EXPECT_EQ(q.quester.displayName, "Ava");
    EXPECT_EQ(q.timesAccepted, 1);
    EXPECT_EQ(asset->timesAccepted, 0);
    EXPECT_EQ(journal->deletedStaticQuestIds, std::vector<std::string>{"other"});
    EXPECT_EQ(q.state(), Quests::QuestState::Active);
    ASSERT_NE(q.currentNode(), nullptr);
    EXPECT_EQ(q.currentNode()->id, "collect");
    EXPECT_EQ(journal->ActiveQuests().size(), 1u);
    EXPECT_EQ(refreshes, 1);

    // The quest has two nodes, so the first advance moves from collect to return, and the second
    // goes past the last node, which completes the quest.
    journal->quests()[0]->AdvanceNode();
    EXPECT_EQ(journal->quests()[0]->currentNode()->id, "return");
    journal->quests()[0]->AdvanceNode();
    EXPECT_EQ(journal->CompletedQuests().size(), 1u);
}

TEST(ContinuousSpawner, PlacesOnlyOutOfSightAndRestsBetweenBatches) {
    struct Row {
        const char* what;
        bool cameraSees;
        bool isSpawning;
        float seconds;
        int spawned;
    };
    // Attempts come 2 s apart and a batch is five objects, so a batch takes 8 s from first to last
    // when every attempt succeeds. With spawning off, none by 299 s and five by 310 s put the
    // first one between 299 and 302 s. The 320 s row leaves room for a batch, a rest and a second
    // batch.
    const Row rows[] = {
        {"a camera that sees the whole band", true, true, 60, 0},
        {"a camera facing away: one batch", false, true, 60, 5},
        {"then the rest, then the next batch", false, true, 320, 10},
        {"spawning off waits first", false, false, 299, 0},
        {"and then spawns", false, false, 310, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestWorld tw;
        auto pickup =
            std::make_shared<Engine::Template>("Pickup", [](SceneObject& o) { o.name = "Pickup"; });
        ContinuousSpawner* spawner = nullptr;
        {
            Engine::World::BuildScope scope(tw.world());
            SceneObject& eye = Engine::CreateObject("Camera");
            auto& camera = eye.AddComponent<Engine::Camera>();
            // From high above, looking down, it sees the whole band; from far to the side,
            // looking past it, none of it (in front or, mirrored, behind).
            eye.transform().SetPosition(row.cameraSees ? Engine::Vector3{0, 200, 0}
                                                       : Engine::Vector3{100, 0, 0});
            eye.transform().SetEulerAngles({row.cameraSees ? 90.0f : 0.0f, 0, 0});
            spawner = &Engine::CreateObject("Spawner").AddComponent<ContinuousSpawner>();
            spawner->objectToSpawn = pickup;
            spawner->mainCamera = camera;
            spawner->isSpawning = row.isSpawning;
        }
        // The coarse step keeps the long rows affordable: 320 s take 1280 frames.
        tw.StepSeconds(row.seconds, 0.25f);
        EXPECT_EQ(spawner->spawned(), row.spawned);
        int placed = 0;
        // Counts the objects in the world by the name the template gives them, so the spawner's
        // own counter is checked against what really exists. The comparison adds 0 or 1.
        tw.world().ForEachObject([&placed](const SceneObject& o) { placed += o.name == "Pickup"; });
        EXPECT_EQ(placed, row.spawned);
        if (row.cameraSees) {
            // 60 s hold about 30 attempts; 29 leaves room for where the first one falls. A refused
            // place uses up an attempt without counting as spawned.
            EXPECT_GE(spawner->attempts(), 29) << "an attempt every 2 s all the same";
        }
    }
}

TEST(ContinuousSpawner, PutsItsObjectsAtTheScriptedBearingAndDistance) {
    TestWorld tw;
    std::vector<Engine::Vector3> placed;
    auto pickup =
        std::make_shared<Engine::Template>("Pickup", [](SceneObject& o) { o.name = "Pickup"; });
    {
        Engine::World::BuildScope scope(tw.world());
        auto& spawner = Engine::CreateObject("Spawner").AddComponent<ContinuousSpawner>();
        spawner.objectToSpawn = pickup;
        spawner.numberOfObjects = 1;
        spawner.transform().SetPosition({10, 3, 0});
    }
    // Scripted before the first frame, in the order the spawner uses them: bearing 0.25 x 360 = 90
    // degrees, then distance 5 + 7 = 12. From the spawner at x = 10 that gives x = 22. With
    // numberOfObjects at 1, one pair of values is enough.
    Engine::Random::ScriptFloats({0.25f, 0.7f}); // a quarter turn, 5 + 0.7 x 10 m
    tw.StepFrames(1);
    tw.world().ForEachObject([&placed](SceneObject& o) {
        if (o.name == "Pickup")
            placed.push_back(o.transform().position());
    });
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed[0].x, 22, 1e-3f) << "bearing 90 is +x, 12 m out";
    EXPECT_NEAR(placed[0].z, 0, 1e-3f);
    EXPECT_EQ(placed[0].y, 3) << "no ground below: the spawner's height";
}

TEST(CircularMotion, OneRadiusAFrameRoundAPolygonThatClosesEachTurn) {
    TestWorld tw;
    CircularMotion* bird = nullptr;
    {
        Engine::World::BuildScope scope(tw.world());
        bird = &Engine::CreateObject("Bird").AddComponent<CircularMotion>();
        bird->radius = 2;
        bird->speed = 0.5f; // a turn every 2 s
    }
    const float dt = 0.125f; // 16 frames a turn
    // The start is taken after one frame, once the motion is under way, so the loop measures 16
    // equal sides from corner to corner.
    tw.StepFrames(1, dt);
    const Engine::Vector3 start = bird->transform().position();
    float farthest = 0;
    for (int i = 0; i < 16; ++i) {
        tw.StepFrames(1, dt);
        // Keeps the greatest distance from the start. It is reached at the opposite corner, after
        // 8 frames, and comes to about 10.25.
        farthest = std::max(farthest, (bird->transform().position() - start).magnitude());
    }
    EXPECT_LT((bird->transform().position() - start).magnitude(), 1e-3f) << "back after a turn";
    // A 16-sided polygon of side 2: its diameter is 2 / sin(pi / 16).
    EXPECT_NEAR(farthest, 2 / std::sin(3.14159265f / 16), 0.01f);
}
