// The training yard played headless: the staff and the mortar both hurt the dummy, which mends;
// the visitor walks into Old Tom's zone and the dialogue opens; the scene fades in.

#include "adventure/Damageable.h"
#include "adventure/GrenadierGrenade.h"
#include "adventure/MeleeWeapon.h"
#include "adventure/ScreenFader.h"
#include "adventure/dialogue/DialogueManager.h"
#include "content/adventure/AdventureScenes.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Find.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Adventure;
using Engine::Testing::TestWorld;

namespace {

// Plays the training yard from its fade-in to the dummy's deaths, with this receiver sorting the
// dummy's damage messages by who caused them. The cast to a weapon type gives null for another
// damager or for none, so such a message adds 0. Hits are counted whatever the message type, and
// deaths by type alone. The receiver and the reset listener must be in place before the first
// step, because the first frame's reset is part of the expected count.
struct DamagerLog : Component, Message::IMessageReceiver {
    int staffHits = 0, blasts = 0, deaths = 0;
    void OnReceiveMessage(Message::MessageType type, Damageable&, DamageMessage msg) override {
        Component* by = msg.damager.get();
        staffHits += dynamic_cast<MeleeWeapon*>(by) != nullptr;
        blasts += dynamic_cast<GrenadierGrenade*>(by) != nullptr;
        deaths += type == Message::MessageType::DEAD;
    }
};

} // namespace

TEST(AdventureTestScene, StaffAndMortarHurtTheDummyAndTheVisitorMeetsOldTom) {
    TestWorld tw;
    Content::AdventureKit::RegisterAdventureScenes();
    ASSERT_TRUE(tw.world().LoadSceneNow("AdventureTest"));
    SceneObject* dummy = FindObject("TargetDummy");
    ASSERT_NE(dummy, nullptr);
    auto& log = dummy->AddComponent<DamagerLog>();
    dummy->GetComponent<Damageable>()->AddReceiver(log);
    int resets = 0;
    dummy->GetComponent<Damageable>()->OnResetDamage.AddListener([&resets] { ++resets; });

    // Half a second in, the fade must still be running with the black clearly visible; it is read
    // again once she has walked.
    tw.StepSeconds(0.5f);
    auto* black = ScreenFader::Instance()->faderCanvasGroup.get();
    EXPECT_TRUE(ScreenFader::IsFading());
    EXPECT_GT(black->alpha, 0.2f);

    auto& input = tw.world().GetSystem<InputSystem>();
    // Forward and partly left, held for 1.6 seconds, steers her from the start into the dialogue
    // zone. Other values or times would end the walk elsewhere.
    input.SetAxis("Vertical", 1);
    input.SetAxis("Horizontal", -0.6f);
    tw.StepSeconds(1.6f);
    input.ClearAxis("Vertical");
    input.ClearAxis("Horizontal");
    // The short pause after the stick is let go brings the total to 0.5 + 1.6 + 0.3 = 2.4 seconds,
    // by which time the black must be fully gone.
    tw.StepSeconds(0.3f);
    DialogueManager* box = DialogueManager::instance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->popupPanel->activeSelf());
    EXPECT_EQ(box->nameText->text, "Old Tom");
    EXPECT_EQ(black->alpha, 0.0f);

    // Long enough for several staff blows, a mortar blast, a death and the mending. The checks are
    // lower limits, so extra hits in that time do no harm.
    tw.StepSeconds(14);
    EXPECT_GE(log.staffHits, 3);
    EXPECT_GE(log.blasts, 1);
    EXPECT_GE(log.deaths, 1);
    EXPECT_GE(resets, 2); // the first frame's, and at least one mending after a death
}
