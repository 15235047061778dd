/*
 * Assembles the heroine from primitives and components, and poses her each frame. BuildHeroine
 * creates the root object, then its helpers hang the figure, staff, trails, respawn effect,
 * sounds, cameras and touch controls on it or beside it. BuildFigure records the movable parts in
 * HeroinePose, whose LateUpdate turns them according to the animator's state. The build order
 * matters: the staff needs the arm from the figure, and the controller comes after the pieces it
 * looks for.
 */
#include "content/adventure/Heroine.h"

#include "adventure/AdventureLayers.h"
#include "adventure/TimeEffect.h"
#include "adventure/enemies/TargetDistributor.h"
#include "adventure/player/RespawnEffect.h"
#include "adventure/player/TouchControls.h"
#include "content/adventure/AdventureResources.h"
#include "content/adventure/Props.h"
#include "content/style/MenuStyle.h"
#include "engine/animation/Animation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

#include <cmath>

namespace Content::AdventureKit {

using Engine::Color;
using Engine::Mesh;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using namespace Content::Menu;

namespace {

const Color k_Tunic{0.20f, 0.55f, 0.50f, 1};
const Color k_Skin{0.96f, 0.80f, 0.66f, 1};
const Color k_Hair{0.55f, 0.22f, 0.12f, 1};
const Color k_Boots{0.30f, 0.20f, 0.14f, 1};
const Color k_StaffWood{0.55f, 0.36f, 0.60f, 1};
const Color k_Glow{0.55f, 0.90f, 1.0f, 1};

constexpr float k_TwoPi = 6.2831853f;

int Hash(const char* name) {
    return Engine::StringToHash(name);
}

// A limb hangs from a pivot (shoulder, hip): the pivot turns, the limb follows.
SceneObject& Limb(SceneObject& parent, const char* name, Vector3 pivot, Vector3 size, Color color) {
    // The joint sits at the pivot and the capsule's centre lies size.y below it, so size.y acts as
    // half the limb's length. An arm with 0.3 ends 0.6 below the shoulder, which is where
    // BuildStaff puts the grip.
    SceneObject& joint = parent.CreateChild(name);
    joint.transform().SetLocalPosition(pivot);
    Shape(joint, "Part", Mesh::Capsule(), {0, -size.y, 0}, size, color);
    return joint;
}

} // namespace

// Works out a few angles from the animator's state, then writes them as absolute local rotations.
// Nothing builds up from frame to frame, so a part returns to rest as soon as no state asks for a
// turn.
void HeroinePose::LateUpdate() {
    auto* animator = GetComponent<Engine::Animator>();
    SceneObject* body = model.get();
    if (!animator || !body)
        return;
    const Engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
    const Engine::AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
    const bool blending = animator->IsInTransition(0);
    // During a transition the incoming state is posed at once; the two poses are not mixed.
    const Engine::AnimatorStateInfo& shown = blending ? next : current;
    // Keeps only the fraction of the current cycle: a normalized time of 2.25 gives 0.25.
    const float t = shown.normalizedTime - std::floor(shown.normalizedTime);
    const float speed = animator->GetFloat("ForwardSpeed");

    // Every angle starts at zero and a branch sets just the ones it needs. A state with no branch
    // therefore shows the rest pose.
    float legSwing = 0, armSwing = 0, staffArm = 0, staffTwist = 0, lean = 0, headYaw = 0, tuck = 0,
          lie = 0;
    if (shown.shortNameHash == Hash("Locomotion")) {
        // Stride length grows with speed; the phase follows the blend's own cycle.
        m_Stride = std::min(1.0f, speed / 6);
        // At speed 3 the stride is 0.5, so the legs swing up to 20 degrees, the arms up to 14 and
        // the torso leans 4. From speed 6 upwards the swing stays at 40.
        legSwing = std::sin(t * k_TwoPi) * 40 * m_Stride;
        armSwing = -legSwing * 0.7f;
        lean = 8 * m_Stride;
    } else if (shown.shortNameHash == Hash("IdleFidget")) {
        headYaw = std::sin(t * k_TwoPi) * 45;
    } else if (shown.shortNameHash == Hash("Airborne")) {
        tuck = 35;
        armSwing = -30;
    } else if (shown.shortNameHash == Hash("Landing")) {
        tuck = 20 * (1 - t);
    } else if (shown.shortNameHash == Hash("Hurt")) {
        // Half a sine wave: she is bent back the full 25 degrees at the middle of the state and
        // upright again at its end.
        lean = -25 * std::sin(t * 3.14159f);
    } else if (shown.shortNameHash == Hash("MiraDeath")) {
        // The fall is complete two thirds of the way through, since 1.5 times 0.667 reaches the
        // cap of 1.
        lie = 90 * std::min(1.0f, t * 1.5f);
    } else if (shown.shortNameHash == Hash("DeadHold")) {
        // Keeps her flat after the fall; without this branch she would spring back to the rest
        // pose.
        lie = 90;
    } else if (shown.shortNameHash == Hash("MiraRespawn")) {
        // Starts flat to match the dead pose, is at 45 degrees when t is 0.25 and stands from t
        // 0.5 on.
        lie = 90 * std::max(0.0f, 1 - t * 2);
    } else {
        for (int i = 0; i < 4; ++i)
            if (shown.shortNameHash == Hash(("MiraCombo" + std::to_string(i + 1)).c_str())) {
                // Each hit sweeps its own way: right to left, back, overhead, a spin.
                const float swing = std::sin(std::min(1.0f, t / 0.6f) * 3.14159f / 2);
                // Each row holds the staff's start and end twist in degrees for one combo hit, in
                // the order of the state names.
                const float arcs[4][2] = {{-70, 80}, {80, -70}, {-120, 40}, {-90, 200}};
                // Must not be zero: further down, a non-zero staffArm is what selects the staff
                // pose for the right arm.
                staffArm = -80;
                // The sweep starts fast and eases out, then holds its end angle from t 0.6. For
                // the first hit, t 0.3 gives a swing of about 0.71 and a twist of -70 + 150 *
                // 0.71, about 36 degrees.
                staffTwist = arcs[i][0] + (arcs[i][1] - arcs[i][0]) * swing;
                lean = 10;
            }
    }
    // A part that is not set is skipped, so an incomplete figure can still be posed.
    auto turn = [](const Engine::Ref<SceneObject>& part, Vector3 euler) {
        if (SceneObject* p = part.get())
            p->transform().SetLocalRotation(Quaternion::Euler(euler));
    };
    // The swing has opposite signs on the two legs while the tuck has the same sign on both, so
    // walking alternates them and a jump draws them up together.
    turn(leftLeg, {legSwing - tuck, 0, 0});
    turn(rightLeg, {-legSwing - tuck, 0, 0});
    turn(leftArm, {armSwing, 0, -8});
    turn(rightArm, staffArm != 0 ? Vector3{staffArm, staffTwist, 0} : Vector3{-armSwing, 0, 8});
    turn(head, {0, headYaw, 0});
    turn(torso, {lean, 0, 0});
    // She turns about the model's origin at her feet, so lying flat would put her centre line at
    // floor level. The lift below grows with the angle to 0.25 at 90 degrees and keeps her on top
    // of the ground.
    body->transform().SetLocalRotation(Quaternion::Euler(-lie, 0, 0));
    body->transform().SetLocalPosition({0, lie > 0 ? 0.25f * lie / 90 : 0, 0});
}

namespace {

// The name serves both the child object and its default sound bank.
Adventure::RandomAudioPlayer& Voice(SceneObject& parent, const char* name,
                                    std::vector<Engine::AudioClipPtr> clips) {
    SceneObject& o = parent.CreateChild(name);
    auto& player = o.AddComponent<Adventure::RandomAudioPlayer>();
    player.defaultBank = {name, std::move(clips)};
    return player;
}

Adventure::MeleeWeapon& BuildStaff(SceneObject& rightArm) {
    SceneObject& staff = rightArm.CreateChild("Staff");
    // Gripped in the fist, pointing on along the arm: a raised arm holds it out in front.
    staff.transform().SetLocalPosition({0, -0.6f, 0});
    // The arm hangs down its own -y, so this half turn makes the staff's +y run outward from the
    // hand. The offsets below are measured in that direction.
    staff.transform().SetLocalEulerAngles({180, 0, 0});
    Shape(staff, "Shaft", Mesh::Cylinder(), {0, 0.45f, 0}, {0.06f, 0.75f, 0.06f}, k_StaffWood);
    Shape(staff, "Tip", Mesh::Sphere(), {0, 1.2f, 0}, {0.16f, 0.16f, 0.16f}, k_Glow);
    auto& weapon = staff.AddComponent<Adventure::MeleeWeapon>();
    weapon.damage = 1;
    // A bit mask, not a layer number: the shift sets the enemy layer's bit and no other.
    weapon.targetLayers = 1u << Adventure::Layers::k_Enemy;
    weapon.hitParticleTemplate = SparkTemplate();
    // Three points spaced 0.45 apart cover the staff, the last one at the centre of the glowing
    // tip.
    for (float y : {0.3f, 0.75f, 1.2f})
        weapon.attackPoints.push_back({0.3f, {0, y, 0}, Engine::Ref<SceneObject>(staff)});
    weapon.attackAudio = Voice(staff, "StaffSwing", {Sounds::Swing()});
    weapon.hitAudio = Voice(staff, "StaffHit", {Sounds::Thud()});
    return weapon;
}

// A trail per combo hit: a pale arc in front of her, shown for the length of its clip.
Engine::Ref<Adventure::TimeEffect> Trail(SceneObject& heroine, int index) {
    SceneObject& trail = heroine.CreateChild("Trail" + std::to_string(index + 1));
    trail.transform().SetLocalPosition({0, 1.1f, 0.9f});
    // Fans the four arcs out at yaws of -60, -20, 20 and 60 degrees. The third is also rolled by
    // 60 because that hit comes from overhead.
    trail.transform().SetLocalEulerAngles({0, float(index) * 40 - 60, index == 2 ? 60.0f : 0.0f});
    Shape(trail, "Arc", Mesh::Box(), {}, {1.8f, 0.04f, 0.25f}, {0.75f, 0.95f, 1.0f, 1});
    auto& animation = trail.AddComponent<Engine::Animation>();
    animation.playAutomatically = false;
    animation.clip = std::make_shared<Engine::AnimationClip>("Swish", 0.22f, false);
    return Engine::Ref<Adventure::TimeEffect>(trail.AddComponent<Adventure::TimeEffect>());
}

// The head and arms hang from the torso, so a lean carries them along, while the legs hang from
// the model and stay planted. Turning the model itself moves everything, which the fall relies on.
void BuildFigure(SceneObject& heroine, HeroinePose& pose) {
    SceneObject& model = heroine.CreateChild("Model");
    SceneObject& torso = model.CreateChild("Torso");
    torso.transform().SetLocalPosition({0, 0.95f, 0});
    Shape(torso, "Tunic", Mesh::Capsule(), {0, 0.25f, 0}, {0.5f, 0.35f, 0.36f}, k_Tunic);
    Shape(torso, "Belt", Mesh::Cylinder(), {0, 0.02f, 0}, {0.46f, 0.04f, 0.34f}, k_Boots);
    SceneObject& head = torso.CreateChild("Head");
    head.transform().SetLocalPosition({0, 0.78f, 0});
    Shape(head, "Face", Mesh::Sphere(), {}, {0.34f, 0.36f, 0.34f}, k_Skin);
    Shape(head, "Hair", Mesh::Sphere(), {0, 0.06f, -0.05f}, {0.38f, 0.36f, 0.38f}, k_Hair);
    Shape(head, "Ponytail", Mesh::Capsule(), {0, -0.05f, -0.25f}, {0.12f, 0.18f, 0.12f}, k_Hair);
    Shape(head, "Nose", Mesh::Sphere(), {0, -0.02f, 0.17f}, {0.06f, 0.06f, 0.06f}, k_Skin);
    SceneObject& leftArm = Limb(torso, "LeftArm", {-0.3f, 0.5f, 0}, {0.13f, 0.3f, 0.13f}, k_Skin);
    SceneObject& rightArm = Limb(torso, "RightArm", {0.3f, 0.5f, 0}, {0.13f, 0.3f, 0.13f}, k_Skin);
    SceneObject& leftLeg =
        Limb(model, "LeftLeg", {-0.13f, 0.9f, 0}, {0.16f, 0.45f, 0.16f}, k_Boots);
    SceneObject& rightLeg =
        Limb(model, "RightLeg", {0.13f, 0.9f, 0}, {0.16f, 0.45f, 0.16f}, k_Boots);
    pose.model = model;
    pose.torso = torso;
    pose.head = head;
    pose.leftArm = leftArm;
    pose.rightArm = rightArm;
    pose.leftLeg = leftLeg;
    pose.rightLeg = rightLeg;
}

// All of it is left idle: the ring is hidden, the particles do not play on awake and the effect is
// disabled, so nothing shows until the effect is enabled.
void BuildRespawnEffect(SceneObject& heroine) {
    SceneObject& spawn = heroine.CreateChild("MiraSpawn");
    auto& effect = spawn.AddComponent<Adventure::RespawnEffect>();
    SceneObject& ring =
        Shape(spawn, "Ring", Mesh::Cylinder(), {0, 0.03f, 0}, {1, 0.02f, 1}, k_Glow);
    ring.SetActive(false);
    effect.ring = ring;
    SceneObject& motes = spawn.CreateChild("Motes");
    motes.transform().SetLocalPosition({0, 0.2f, 0});
    auto& p = motes.AddComponent<Engine::ParticleSystem>();
    p.playOnAwake = false;
    p.loop = false;
    p.duration = 0.6f;
    // With a duration of 0.6 this emits about 36 motes per burst.
    p.emissionRate = 60;
    p.startLifetime = 0.9f;
    p.startSpeed = 2.5f;
    p.startSize = 0.12f;
    p.startColor = k_Glow;
    p.coneAngle = 20;
    p.shapeRadius = 0.5f;
    effect.particles = p;
    effect.SetEnabled(false);
}

void BuildCamera(Adventure::PlayerController& heroine, float headingDegrees) {
    SceneObject& rigs = Engine::CreateObject("CameraRigs");
    // Both rigs follow the heroine and differ in how input is scaled. A mouse reports distance
    // already moved, so its speed is a plain factor; a held stick reports a position, so its speed
    // applies per second.
    auto rig = [&](const char* name, bool perSecond, float speed) {
        SceneObject& o = rigs.CreateChild(name);
        auto& r = o.AddComponent<Adventure::ThirdPersonCamera>();
        r.follow = Engine::Ref<SceneObject>(heroine.sceneObject());
        r.inputPerSecond = perSecond;
        r.orbitSpeed = speed;
        r.pitchSpeed = speed * 0.5f;
        // Starts the orbit at her own heading, so the view is lined up with her from the first
        // frame.
        r.horizontalOrbit = headingDegrees;
        r.collisionLayers = 1u << Adventure::Layers::k_Environment;
        return Engine::Ref<Adventure::ThirdPersonCamera>(r);
    };
    SceneObject& o = Engine::CreateObject("MainCamera");
    o.tag = "MainCamera";
    auto& camera = o.AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.58f, 0.78f, 0.95f, 1};
    auto& settings = o.AddComponent<Adventure::CameraSettings>();
    settings.keyboardAndMouseCamera = rig("KeyboardMouseRig", false, 3);
    settings.controllerCamera = rig("ControllerRig", true, 150);
    o.AddComponent<Adventure::CameraShake>();
    heroine.cameraSettings = settings;
}

void BuildTouchControls(SceneObject& hud) {
    SceneObject& pad = Panel(hud, "TouchStick", {0, 0}, {220, 220}, {40, 40}, {1, 1, 1, 0.18f});
    pad.AddComponent<Adventure::TouchStick>();
    // The knob lies over the pad, so it must not catch raycasts itself; touches on it then reach
    // the pad, which carries the TouchStick.
    Panel(pad, "Knob", {0.5f, 0.5f}, {80, 80}, {0, 0}, {1, 1, 1, 0.35f})
        .GetComponent<Engine::UI::Image>()
        ->raycastTarget = false;
    // The input argument is the button name the touch button stands for, which need not match its
    // label: "Attack" drives "Fire1".
    auto button = [&](const char* name, const char* text, const char* input, Engine::Vector2 at,
                      Color color) {
        SceneObject& o = Panel(hud, name, {1, 0}, {130, 130}, at, color);
        o.AddComponent<Adventure::TouchButton>().buttonName = input;
        TextBox(o, "Label", text, {0.5f, 0.5f}, {130, 40}, {}, 26, Colors::White, true);
    };
    button("JumpButton", "Jump", "Jump", {-40, 40}, {0.26f, 0.62f, 0.96f, 0.55f});
    button("AttackButton", "Attack", "Fire1", {-190, 60}, {0.91f, 0.33f, 0.42f, 0.55f});
}

} // namespace

// Expects a HUD canvas that already exists. The returned controller belongs to the new object,
// which stands with its feet at the given position.
Adventure::PlayerController& BuildHeroine(Vector3 at, float headingDegrees, SceneObject& hud) {
    SceneObject& mira = Engine::CreateObject("Mira");
    mira.tag = "Player";
    mira.layer = Adventure::Layers::k_Player;
    mira.transform().SetPositionAndRotation(at, Quaternion::Euler(0, headingDegrees, 0));
    mira.AddComponent<PlayerInput>();
    auto& body = mira.AddComponent<Engine::CharacterController>();
    body.SetRadius(0.35f);
    body.SetHeight(1.8f);
    // Half the height of 1.8, which puts the bottom of the capsule at the object's origin.
    body.SetCenter({0, 0.9f, 0});
    auto& animator = mira.AddComponent<Engine::Animator>(HeroineController());
    animator.updateMode = Engine::AnimatorUpdateMode::AnimatePhysics;
    auto& damageable = mira.AddComponent<Adventure::Damageable>();
    damageable.maxHitPoints = 5;
    damageable.invulnerabiltyTime = 1;

    auto& pose = mira.AddComponent<HeroinePose>();
    // Must run before BuildStaff, which dereferences the right arm that this call stores in the
    // pose.
    BuildFigure(mira, pose);
    Adventure::MeleeWeapon& staff = BuildStaff(*pose.rightArm);
    for (int i = 0; i < 4; ++i)
        staff.effects.push_back(Trail(mira, i));
    BuildRespawnEffect(mira);
    mira.CreateChild("Attackers").AddComponent<Adventure::TargetDistributor>().arcsCount = 8;

    // Made last: it reaches for the pieces above when it is created.
    auto& controller = mira.AddComponent<Adventure::PlayerController>();
    controller.meleeWeapon = staff;
    controller.canAttack = true;
    SceneObject& voices = mira.CreateChild("Voices");
    controller.footstepPlayer = Voice(voices, "Footsteps", {Sounds::Step()});
    // Sounds by ground material, then by gait: running picks from a step and a thud, walking has
    // the step alone. "Grass" is also the material name that the test arena gives its solids.
    controller.footstepPlayer->overrides = {
        {{"Grass", "Stone", "Wood"},
         {{"Walk", {Sounds::Step()}}, {"Run", {Sounds::Step(), Sounds::Thud()}}}}};
    controller.landingPlayer = Voice(voices, "Landing", {Sounds::Thud()});
    // Reads the table filled in just above, so the footsteps have to be set up first.
    controller.landingPlayer->overrides = controller.footstepPlayer->overrides;
    controller.hurtAudioPlayer = Voice(voices, "Hurt", {Sounds::Hurt()});
    controller.emoteJumpPlayer = Voice(voices, "JumpVoice", {Sounds::Hup()});
    controller.emoteLandingPlayer = Voice(voices, "LandVoice", {Sounds::Hup()});
    controller.emoteAttackPlayer = Voice(voices, "AttackVoice", {Sounds::Hup()});
    controller.emoteDeathPlayer = Voice(voices, "DeathVoice", {Sounds::Hurt()});

    BuildCamera(controller, headingDegrees);
    // Takes the damageable after its maximum of 5 hit points has been set.
    BuildHearts(hud, "MiraHearts", damageable, {0, 1});
    BuildTouchControls(hud);
    return controller;
}

} // namespace Content::AdventureKit
