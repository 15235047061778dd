// Damageable: the hit arc, the damage timeline and the receiver protocol.

#include "adventure/Damageable.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;
using Adventure::Damageable;
using Adventure::DamageMessage;
using Adventure::Message::MessageType;
using Engine::Testing::TestWorld;
using Lines = std::vector<std::string>;

namespace {

struct Recorder : Component, Adventure::Message::IMessageReceiver {
    Lines* out = nullptr;
    Ref<Damageable> removeFrom; // removes itself during its first call
    void OnReceiveMessage(MessageType type, Damageable& sender, DamageMessage msg) override {
        out->push_back(std::string(type == MessageType::DEAD ? "DEAD " : "DAMAGED ") +
                       std::to_string(msg.amount));
        if (Damageable* d = removeFrom.get()) {
            d->RemoveReceiver(*this);
            removeFrom.Reset();
        }
        (void)sender;
    }
};

struct Fixture {
    TestWorld tw;
    Lines out;
    Damageable* target = nullptr;
    Fixture(int hitPoints = 2, float invulnerable = 0.5f) {
        SceneObject& o = tw.world().CreateObject("Dummy");
        target = &o.AddComponent<Damageable>();
        target->maxHitPoints = hitPoints;
        target->invulnerabiltyTime = invulnerable;
        auto listen = [this](BoundEvent<>& event, const char* name) {
            event.AddListener([this, name] { out.push_back(name); });
        };
        listen(target->OnDeath, "OnDeath");
        listen(target->OnReceiveDamage, "OnReceiveDamage");
        listen(target->OnHitWhileInvulnerable, "OnHitWhileInvulnerable");
        listen(target->OnBecomeVulnerable, "OnBecomeVulnerable");
        listen(target->OnResetDamage, "OnResetDamage");
        tw.StepFrames(1);
        out.clear();
    }
    Recorder& AddRecorder() {
        auto& r = target->sceneObject().AddComponent<Recorder>();
        r.out = &out;
        target->AddReceiver(r);
        return r;
    }
    static DamageMessage Hit(int amount, Vector3 from = {0, 0, 1}) {
        DamageMessage m;
        m.amount = amount;
        m.damageSource = from;
        return m;
    }
};

} // namespace

TEST(Damageable, HitArcTable) {
    struct Case {
        float angle, rotation;
        Vector3 from;
        bool accepted;
    };
    const Case cases[] = {
        {360, 360, {0, 0, -1}, true}, // defaults: every direction
        {180, 0, {0, 0, -1}, false},  // from behind
        {180, 0, {1, 0, 0}, true},    // exactly 90 degrees counts
        {180, 0, {0, 5, 1}, true},    // height is ignored
        {90, 90, {1, 0, 0}, true},    // arc turned to the right
        {90, 90, {0, 0, 1}, false},   // ... so the front is outside it
        {90, 0, {0, 0, 0}, true},     // an attacker at the centre counts as in front
    };
    for (const Case& c : cases) {
        Fixture f;
        f.target->hitAngle = c.angle;
        f.target->hitForwardRotation = c.rotation;
        f.target->ApplyDamage(Fixture::Hit(1, c.from));
        EXPECT_EQ(f.target->currentHitPoints() == 1, c.accepted)
            << c.angle << " " << c.rotation << " " << c.from.x << "," << c.from.z;
        EXPECT_EQ(f.out.empty(), !c.accepted); // a refused hit raises nothing
    }
}

TEST(Damageable, TimelineHitInvulnerableVulnerableDeathAndReset) {
    Fixture f(3, 0.5f);
    f.AddRecorder();
    f.target->ApplyDamage(Fixture::Hit(1));
    f.target->ApplyDamage(Fixture::Hit(1)); // same frame: refused
    EXPECT_EQ(f.out, (Lines{"OnReceiveDamage", "DAMAGED 1", "OnHitWhileInvulnerable"}));
    EXPECT_EQ(f.target->currentHitPoints(), 2);

    f.out.clear();
    f.tw.StepSeconds(0.55f);
    EXPECT_EQ(f.out, (Lines{"OnBecomeVulnerable"}));

    // A killing hit: receivers hear DEAD at once, OnDeath comes in the late pass of the frame,
    // OnReceiveDamage never.
    f.out.clear();
    f.target->ApplyDamage(Fixture::Hit(5));
    EXPECT_EQ(f.out, (Lines{"DEAD 5"}));
    f.tw.StepFrames(1);
    EXPECT_EQ(f.out, (Lines{"DEAD 5", "OnDeath"}));
    f.tw.StepSeconds(1);
    f.out.clear();
    f.target->ApplyDamage(Fixture::Hit(1)); // dead: ignored silently
    EXPECT_TRUE(f.out.empty());

    f.target->ResetDamage();
    EXPECT_EQ(f.out, (Lines{"OnResetDamage"}));
    EXPECT_EQ(f.target->currentHitPoints(), 3);
    EXPECT_FALSE(f.target->isInvulnerable);
}

TEST(Damageable, ZeroInvulnerabilityEndsAtTheNextUpdateAndCountsOtherCodesFlag) {
    Fixture f(3, 0);
    f.target->ApplyDamage(Fixture::Hit(1));
    f.tw.StepFrames(1);
    EXPECT_FALSE(f.target->isInvulnerable);

    Fixture g(3, 0.5f);
    g.target->isInvulnerable = true; // set by other code: the same timer ends it
    g.tw.StepSeconds(0.55f);
    EXPECT_FALSE(g.target->isInvulnerable);
}

TEST(Damageable, EachReceiverOnceFromASnapshot) {
    Fixture f(5, 0);
    Recorder& first = f.AddRecorder();
    f.target->AddReceiver(first); // listed by the scene and registering itself
    Recorder& second = f.AddRecorder();
    first.removeFrom = f.target; // leaves during the call: the second still hears this hit
    f.target->ApplyDamage(Fixture::Hit(1));
    EXPECT_EQ(f.out, (Lines{"OnReceiveDamage", "DAMAGED 1", "DAMAGED 1"}));
    EXPECT_EQ(f.target->receiverCount(), 1);
    (void)second;

    f.tw.ExpectWarning("cannot receive damage messages");
    f.target->AddReceiver(*f.target); // not a receiver
    EXPECT_EQ(f.target->receiverCount(), 1);
}
