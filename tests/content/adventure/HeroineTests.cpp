// The heroine played headless on her course: movement and turning, jumps, combos, hurt,
// death in the pit and respawn at the last checkpoint, devices and the camera.

#include "adventure/Damageable.h"
#include "adventure/ScreenFader.h"
#include "adventure/camera/ThirdPersonCamera.h"
#include "adventure/player/Checkpoint.h"
#include "adventure/player/PlayerController.h"
#include "adventure/player/PlayerInput.h"
#include "content/adventure/AdventureScenes.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Find.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using namespace Adventure;
using Engine::Testing::TestWorld;

namespace {

// Plays the heroine's course through fed sticks, keys and touches, and checks speed, heading,
// animator state, hit points and camera. Course loads the scene and keeps her and the input system
// at hand; tests set an input, step frames and then look. Input given before a frame acts on her
// movement one frame later, which is why several step counts have one extra. Cases that must not
// affect each other get a Course of their own.
constexpr float k_Step = 0.02f; // one physics step per frame

struct Course {
    TestWorld tw;
    PlayerController* mira = nullptr;
    InputSystem* input = nullptr;
    Course() {
        Content::AdventureKit::RegisterAdventureScenes();
        EXPECT_TRUE(tw.world().LoadSceneNow("AdventureHeroine"));
        mira = PlayerController::instance();
        input = &tw.world().GetSystem<InputSystem>();
        Frames(5);
    }
    void Frames(int n) { tw.StepFrames(n, k_Step); }
    void Seconds(float s) { Frames(int(std::lround(s / k_Step))); }
    Vector3 position() const { return mira->transform().position(); }
    // Degrees from +z towards +x: facing +x gives 90 and facing -x gives -90. Straight back may
    // read as 180 or -180.
    float heading() const {
        Vector3 f = mira->transform().forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
    // Sets both axes together, so a direction left over from an earlier call can't mix with the
    // new one.
    void Stick(float x, float y) {
        input->SetAxis("Horizontal", x);
        input->SetAxis("Vertical", y);
    }
    // A stick let go reads 0 at once (a cleared override would ease back like a key axis).
    void Release() { Stick(0, 0); }
};

} // namespace

TEST(Heroine, SpeedRampsAndTurnsByTheTable) {
    // Speed grows by 20 a second, or 0.4 a step. After the one step of delay, 20 steps reach 8 and
    // 5 steps reach 2. A stick at 1.4 is held to full speed, and one at 0.5 stops at 4, half of
    // it.
    struct Ramp {
        float x, y;
        int steps;
        float speed;
    };
    // Input over one step reaches the controller on the next (it reads the frame's sample).
    for (const Ramp& r : {Ramp{0, 1.4f, 21, 8}, Ramp{0, 0.5f, 21, 4}, Ramp{0.3f, 0.4f, 6, 2}}) {
        Course c;
        c.Stick(r.x, r.y);
        c.Frames(r.steps);
        EXPECT_NEAR(c.mira->forwardSpeed(), r.speed, 1e-3f) << r.x << "," << r.y;
    }
    Course c;
    c.Stick(0, 1);
    c.Frames(30);
    c.Release();
    // 25 a second is 0.5 a step, so 8 takes 16 steps to run out, after one step for the release to
    // arrive.
    c.Frames(1 + 16); // 25 per second down from 8
    EXPECT_NEAR(c.mira->forwardSpeed(), 0, 1e-3f);
    EXPECT_GT(c.position().z, 2); // root motion carried her forward
}

TEST(Heroine, HeadsWhereTheStickPointsFromTheCamera) {
    // The expected heading is the camera's orbit plus the stick's own angle: orbit 90 with the
    // stick to the right, another 90, gives 180.
    struct Case {
        float orbit, x, y, heading;
    };
    const Case cases[] = {{0, 1, 0, 90},   {0, -1, 0, -90},  {0, 0, -1, 180}, {90, 0, 1, 90},
                          {90, 1, 0, 180}, {-90, 0, 1, -90}, {180, 0, 1, 180}};
    for (const Case& k : cases) {
        Course c;
        auto* settings = FindObject("MainCamera")->GetComponent<CameraSettings>();
        settings->keyboardAndMouseCamera->horizontalOrbit = k.orbit;
        c.Stick(k.x, k.y);
        c.Frames(2);
        // Standing she turns fastest: 1200 degrees a second less the little speed she has.
        if (k.orbit == 0 && k.x == 1) {
            // The first frame only delivers the input and the second turns her, so she has turned
            // 1160 * 0.02 = 23.2 degrees.
            EXPECT_NEAR(c.heading(), 1160 * 0.02f, 0.5f);
        }
        c.Frames(30);
        // Takes the shorter way round, so that 180 and -180 count as the same heading.
        const float off = std::fabs(Mathf::DeltaAngle(c.heading(), k.heading));
        EXPECT_LT(off, 1) << k.orbit << " " << k.x << "," << k.y << " -> " << c.heading();
    }
}

TEST(Heroine, JumpsOncePerPressAndShortPressesJumpLower) {
    // Returns the greatest height reached in 80 frames on a fresh course. A hold of 80 is never
    // released inside the loop, and a hold of 6 ends before the seventh frame.
    auto apex = [](int holdSteps) {
        Course c;
        c.input->PressKey(Key::Space);
        float top = 0;
        for (int i = 0; i < 80; ++i) {
            if (i == holdSteps)
                c.input->ReleaseKey(Key::Space);
            c.Frames(1);
            top = std::max(top, c.position().y);
        }
        return top;
    };
    const float full = apex(80), cut = apex(6);
    EXPECT_GT(full, 2.0f); // 10 up against 20 down: 2.5 m
    EXPECT_LT(cut, full - 0.2f);

    Course c;
    c.input->PressKey(Key::Space);
    c.Seconds(2); // held through the landing: no second jump
    EXPECT_TRUE(c.mira->isGrounded());
    EXPECT_LT(c.position().y, 0.1f);
    c.input->ReleaseKey(Key::Space);
    // The release must be seen for a frame or two before the new press can count as another jump.
    c.Frames(2);
    c.input->PressKey(Key::Space);
    c.Frames(10);
    // Ten frames after the press she is still rising: 10 * 0.2 - 10 * 0.04 gives at most 1.6, well
    // over the limit.
    EXPECT_GT(c.position().y, 0.5f);
}

namespace {
// Leaves the key released but runs no frame after it, so the caller must step before tapping the
// same key again.
void Tap(Course& c, Key key) {
    c.input->PressKey(key);
    c.Frames(1);
    c.input->ReleaseKey(key);
}
bool InState(Course& c, const char* state) {
    return c.mira->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName(state);
}
} // namespace

TEST(Heroine, ComboChainsOnlyInsideItsWindowAndNoJumpMeanwhile) {
    Course c;
    // The staff's object is active only while she fights, so its state shows whether it is drawn.
    SceneObject& staff = c.mira->meleeWeapon->sceneObject();
    EXPECT_FALSE(staff.activeSelf());
    Tap(c, Key::LeftCtrl);
    c.Frames(4);
    EXPECT_TRUE(InState(c, "MiraCombo1"));
    EXPECT_TRUE(staff.activeSelf());
    c.Seconds(0.12f); // the swing's attack window opens at a quarter of the clip
    EXPECT_TRUE(c.mira->inAttack());
    EXPECT_TRUE(c.mira->meleeWeapon->inAttack());

    c.input->PressKey(Key::Space); // no jump from a combo
    // The key is held for several frames of the swing, so the jump is refused throughout and not
    // just on the first one.
    c.Frames(5);
    c.input->ReleaseKey(Key::Space);
    EXPECT_LT(c.position().y, 0.1f);

    c.Seconds(0.1f); // past 0.35 of the clip: the next press chains
    Tap(c, Key::LeftCtrl);
    c.Frames(6);
    EXPECT_TRUE(InState(c, "MiraCombo2"));

    Tap(c, Key::LeftCtrl); // too early in the second hit: no third
    // Gives the second hit time to end; a third started by the early tap would keep her out of
    // Locomotion.
    c.Seconds(1.2f);
    EXPECT_TRUE(InState(c, "Locomotion"));
    EXPECT_FALSE(staff.activeSelf());
    EXPECT_FALSE(c.mira->meleeWeapon->inAttack()); // put away, the sweep ended
}

TEST(Heroine, HurtBlocksInputAndTheWindowRefusesASecondHit) {
    Course c;
    // Without this wait her arrival protection would refuse the first hit as well.
    c.Seconds(1.1f); // the invulnerability of her arrival has worn off
    auto* d = c.mira->GetComponent<Damageable>();
    int refused = 0;
    d->OnHitWhileInvulnerable.AddListener([&refused] { ++refused; });
    DamageMessage hit;
    hit.amount = 1;
    hit.damageSource = c.position() + Vector3{1, 0, 0}; // from her right
    d->ApplyDamage(hit);
    // The second blow comes with no frame between, so it must meet the protection set by the
    // first: 5 points drop to 4 and one refusal is counted.
    d->ApplyDamage(hit);
    EXPECT_EQ(d->currentHitPoints(), 4);
    EXPECT_EQ(refused, 1);
    auto* animator = c.mira->GetComponent<Animator>();
    EXPECT_NEAR(animator->GetFloat("HurtFromX"), 1, 1e-4f);
    EXPECT_TRUE(FindObject("MainCamera")->GetComponent<CameraShake>()->shaking());
    // The stick is pushed and stays pushed, so a zero move input shows that the block is at work
    // and not an idle stick.
    c.Stick(0, 1);
    c.Frames(8);
    EXPECT_TRUE(InState(c, "Hurt"));
    EXPECT_EQ(PlayerInput::Instance()->MoveInput(), (Vector2{0, 0}));
    EXPECT_TRUE(PlayerInput::Instance()->playerControllerInputBlocked);
    // The block must lift by itself when the hurt state is over.
    c.Seconds(0.6f);
    EXPECT_FALSE(PlayerInput::Instance()->playerControllerInputBlocked);
}

TEST(Heroine, PitKillsHerOnceAndSheRespawnsAtTheLastCheckpoint) {
    Course c;
    SceneObject* far = FindObject("FarCheckpoint");
    c.mira->transform().SetPosition({0, 0.05f, 20}); // into the far checkpoint
    c.Frames(3);
    // Makes sure the far checkpoint is the current one, or the respawn place checked at the end
    // would prove nothing.
    ASSERT_EQ(&c.mira->currentCheckpoint()->sceneObject(), far);

    c.mira->transform().SetPosition({0, 1, 16}); // over the pit
    // Waits for the fall to kill her, for at most 100 frames or 2 seconds. The checks right after
    // it see her in the very frame the death begins.
    for (int i = 0; i < 100 && !c.mira->respawning(); ++i)
        c.Frames(1);
    EXPECT_TRUE(c.mira->respawning());
    EXPECT_TRUE(c.mira->GetComponent<Damageable>()->isInvulnerable);
    EXPECT_EQ(c.mira->forwardSpeed(), 0);
    c.Frames(5);
    EXPECT_TRUE(c.mira->respawnRoutineRunning());
    c.mira->Die(DamageMessage{}); // again while dying: nothing, she dies once
    c.mira->Respawn();            // a second routine: refused
    c.Seconds(1.5f);

    c.Seconds(1.5f);
    // The black may still be closing or already be shut at this moment, so either one passes.
    EXPECT_TRUE(ScreenFader::IsFading() || ScreenFader::Instance()->faderCanvasGroup->alpha > 0.5f);
    c.Seconds(3);
    // Once the routine is over, she is at the checkpoint with full hit points, free to move and
    // with the screen clear again.
    EXPECT_LT(Vector3::Distance(c.position(), far->transform().position()), 0.2f);
    EXPECT_EQ(c.mira->GetComponent<Damageable>()->currentHitPoints(), 5);
    EXPECT_FALSE(c.mira->respawning());
    EXPECT_TRUE(InState(c, "Locomotion"));
    EXPECT_EQ(ScreenFader::Instance()->faderCanvasGroup->alpha, 0.0f);
    // One death sound for the whole sequence confirms that the extra Die call had no effect.
    EXPECT_EQ(c.mira->emoteDeathPlayer->playCount(), 1);
}

TEST(Heroine, WithoutACheckpointSheRespawnsWhereSheFell) {
    TestWorld tw;
    Content::AdventureKit::RegisterAdventureScenes();
    ASSERT_TRUE(tw.world().LoadSceneNow("AdventureHeroine"));
    // Removed before the first frame runs, so she never gets to touch a checkpoint and has none to
    // return to.
    DestroyImmediate(*FindObject("Checkpoints"));
    // 60 frames are 1.2 seconds, enough for the protection of her arrival to end before she is
    // made to die.
    tw.StepFrames(60, k_Step);
    PlayerController* mira = PlayerController::instance();
    mira->transform().SetPosition({2, 0.05f, 3});
    tw.StepFrames(5, k_Step);
    // Dying without a checkpoint logs this error, so it is announced before the call to Die.
    tw.ExpectError("There is no Checkpoint set, there should always be a checkpoint set. Did you "
                   "add a checkpoint at the spawn?");
    mira->Die(DamageMessage{});
    tw.StepFrames(300, k_Step);
    EXPECT_FALSE(mira->respawning());
    EXPECT_LT(Vector3::Distance(mira->transform().position(), {2, 0, 3}), 0.2f);
}

TEST(Heroine, DevicesPickTheCameraRigAndBlocksLeavePause) {
    Course c;
    auto* settings = FindObject("MainCamera")->GetComponent<CameraSettings>();
    // An angle other than the default, so the controller's rig can only show 30 if it took the
    // view over from the keyboard's.
    settings->keyboardAndMouseCamera->horizontalOrbit = 30;
    c.input->SetAxis("Horizontal", 0.45f); // a stick
    c.Frames(2);
    EXPECT_EQ(PlayerInput::Instance()->lastDevice(), PlayerInput::Device::Controller);
    EXPECT_EQ(settings->inputChoice, CameraSettings::InputChoice::Controller);
    EXPECT_FLOAT_EQ(settings->controllerCamera->horizontalOrbit, 30); // no jump in the view
    c.Release();
    Tap(c, Key::W);
    // Another frame after the tap, so the rig has followed the change of device before it is
    // checked.
    c.Frames(1);
    EXPECT_EQ(PlayerInput::Instance()->lastDevice(), PlayerInput::Device::KeyboardMouse);
    EXPECT_EQ(settings->inputChoice, CameraSettings::InputChoice::KeyboardAndMouse);
    c.input->BeginTouch(1, {100, 100});
    c.Frames(1);
    EXPECT_EQ(PlayerInput::Instance()->lastDevice(), PlayerInput::Device::Touch);
    c.input->EndTouch(1);

    // Giving up control silences movement but must let the pause key through, or a player could
    // not pause during such moments.
    PlayerInput::Instance()->ReleaseControl();
    c.Stick(0, 1);
    c.input->PressKey(Key::P);
    c.Frames(1);
    EXPECT_EQ(PlayerInput::Instance()->MoveInput(), (Vector2{0, 0}));
    EXPECT_TRUE(PlayerInput::Instance()->Pause());
    // The stick was never let go, so its full value must return on the next frame without a new
    // push.
    PlayerInput::Instance()->GainControl();
    c.Frames(1);
    EXPECT_EQ(PlayerInput::Instance()->MoveInput(), (Vector2{0, 1}));
}

TEST(Heroine, CameraOrbitsWithItsKeysAndStaysOutOfWalls) {
    Course c;
    auto* camera = FindObject("MainCamera");
    auto* rig = camera->GetComponent<CameraSettings>()->Current();
    c.input->PressKey(Key::L);
    c.Frames(30);
    c.input->ReleaseKey(Key::L);
    EXPECT_GT(rig->horizontalOrbit, 20);
    // The camera turns around a point at look height above her feet, and with no wall near it
    // keeps the rig's full distance from there.
    const Vector3 head = c.position() + Vector3{0, rig->lookHeight, 0};
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), head), rig->distance, 0.05f);

    // Backed against the south wall (its face at z = -6): the camera stays in front of it.
    rig->horizontalOrbit = 0;
    // At orbit 0 the camera hangs behind her towards -z. She stands 2 in front of the wall, so it
    // must end up between z = -6 and her own z = -4.
    c.mira->transform().SetPosition({0, 0.05f, -4});
    c.Frames(3);
    EXPECT_GT(camera->transform().position().z, -6);
    EXPECT_LT(camera->transform().position().z, -4);
}
