/*
 * Builds the adventure's three enemies in code: a chomper, a spitter and a grenadier. Each build
 * function makes a root with the shared parts, hangs simple shapes on it, adds the behaviour with
 * its weapon and sounds, and wires damage to it. The animator controllers hold no drawn motion:
 * their clips carry timing, root motion and events, and their states carry the behaviours.
 * EnemyPose supplies the visible movement by turning body parts according to the current state.
 * State names, child names and trigger names therefore tie the pieces together and must agree.
 */
#include "content/adventure/Enemies.h"

#include "adventure/AdventureLayers.h"
#include "adventure/GrenadierGrenade.h"
#include "adventure/GrenadierShield.h"
#include "adventure/enemies/ChomperSMBs.h"
#include "adventure/enemies/GrenadierSMBs.h"
#include "adventure/enemies/Ragdoll.h"
#include "adventure/enemies/SpitterSMBs.h"
#include "content/adventure/AdventureResources.h"
#include "content/adventure/Props.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include <cmath>

namespace Content::AdventureKit {

using Engine::AnimationClip;
using Engine::Color;
using Engine::Mesh;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

constexpr float k_TwoPi = 6.2831853f;

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop,
                                    float rootSpeed = 0) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    // A speed of zero leaves the clip without root motion, so the state plays in place; otherwise
    // the motion is forward, along z.
    if (rootSpeed != 0)
        clip->SetRootMotion({0, 0, rootSpeed}, 0);
    return clip;
}

std::shared_ptr<AnimationClip> Steps(const std::string& name, float length, float rootSpeed) {
    auto clip = Clip(name, length, true, rootSpeed);
    // Event times are fractions of the clip, not seconds: in the chomper's 0.5 s run the steps
    // fall at 0.125 s and 0.375 s. The last argument tells the two steps of a cycle apart.
    clip->AddEvent(0.25f, "PlayStep", 1);
    clip->AddEvent(0.75f, "PlayStep", 0);
    return clip;
}

// Both triggers a killing hit sets are used up by the fall into death.
void DeathFromAnyState(Engine::LayerBuilder& layer, Engine::StateBuilder& death) {
    // Both conditions must hold, which sets this apart from the plain Hit transition. A killing
    // hit meets that one too, so the controllers add this one first, and that order should be
    // kept.
    layer.AddAnyStateTransition(death).If("Thrown").If("Hit").CanTransitionToSelf(false).Duration(
        0.05f);
}

Engine::AnimatorControllerPtr ChomperController() {
    // A function-local static is built on the first call and then shared, so every chomper uses
    // the same controller and the graph is put together once.
    static const Engine::AnimatorControllerPtr controller = [] {
        Engine::AnimatorControllerBuilder b("Chomper");
        b.AddBool("InPursuit").AddTrigger("Attack").AddTrigger("Hit").AddFloat("VerticalHitDot");
        // Grounded starts true because idle leaves for Fall as soon as it is false; a new chomper
        // would otherwise begin by falling.
        b.AddFloat("HorizontalHitDot").AddTrigger("Thrown").AddBool("Grounded", true);
        b.AddTrigger("Spotted").AddBool("NearBase", true).AddInt("RandomIdle");
        Engine::LayerBuilder layer = b.AddLayer("Base Layer");
        auto idle = layer.AddState("ChomperIdle", Clip("ChomperIdle", 2, true))
                        .AddBehaviour<Adventure::ChomperSMBIdle>()
                        .AddBehaviour<Adventure::RandomStateSMB>();
        auto spotted = layer.AddState("Spotted", Clip("ChomperSpotted", 0.6f, false))
                           .AddBehaviour<Adventure::ChomperSMBSpotted>();
        // The run's root speed of 5 equals the agent speed BuildChomper passes to EnemyRoot.
        // Change the two together, or stride and agent drift apart.
        auto pursuit = layer.AddState("Pursuit", Steps("ChomperRun", 0.5f, 5))
                           .AddBehaviour<Adventure::ChomperSMBPursuit>();
        auto attackClip = Clip("ChomperBite", 0.8f, false);
        // The bite lasts 0.8 s, so these events come at 0.24 s and 0.48 s. Both lie before the
        // exit at 0.95 of the clip, so an undisturbed attack ends its window before the state is
        // left.
        attackClip->AddEvent(0.3f, "AttackBegin");
        attackClip->AddEvent(0.6f, "AttackEnd");
        auto attack =
            layer.AddState("Attack", attackClip).AddBehaviour<Adventure::ChomperSMBAttack>();
        auto back = layer.AddState("Return", Steps("ChomperWalk", 1, 2))
                        .AddBehaviour<Adventure::ChomperSMBReturn>();
        auto hit = layer.AddState("Hit", Clip("ChomperHit", 0.5f, false))
                       .AddBehaviour<Adventure::ChomperSMBHit>();
        auto fall = layer.AddState("Fall", Clip("ChomperFall", 1, true))
                        .AddBehaviour<Adventure::ChomperSMBFall>();
        auto death = layer.AddState("Death", Clip("ChomperDeath", 1, false))
                         .AddBehaviour<Adventure::ReplaceWithRagdollSMB>();
        auto end = layer.AddState("End");

        idle.AddTransition(spotted).If("Spotted").Duration(0.1f);
        // Past 0.95 of the clip, about 0.57 s, exactly one of this pair applies, whichever way
        // InPursuit stands, so the state cannot get stuck. The attack state leaves by the same
        // kind of pair.
        spotted.AddTransition(pursuit).ExitTime(0.95f).If("InPursuit").Duration(0.1f);
        spotted.AddTransition(idle).ExitTime(0.95f).IfNot("InPursuit").Duration(0.1f);
        pursuit.AddTransition(attack).If("Attack").Duration(0.05f);
        pursuit.AddTransition(back).IfNot("InPursuit").Duration(0.1f);
        attack.AddTransition(pursuit).ExitTime(0.95f).If("InPursuit").Duration(0.1f);
        attack.AddTransition(back).ExitTime(0.95f).IfNot("InPursuit").Duration(0.1f);
        back.AddTransition(idle).If("NearBase").Duration(0.1f);
        back.AddTransition(pursuit).If("InPursuit").Duration(0.1f);
        // Only these three states lead directly to Fall. A chomper that loses the ground while
        // biting first finishes the bite, and falls from Pursuit or Return.
        for (auto* s : {&idle, &pursuit, &back})
            s->AddTransition(fall).IfNot("Grounded").Duration(0.1f);
        fall.AddTransition(idle).If("Grounded").Duration(0.1f);
        DeathFromAnyState(layer, death);
        layer.AddAnyStateTransition(hit).If("Hit").CanTransitionToSelf(false).Duration(0.05f);
        hit.AddTransition(idle).ExitTime(0.95f).Duration(0.1f);
        // End has no clip and no transition of its own: it is where the graph rests once the death
        // clip has run.
        death.AddTransition(end).ExitTime(0.95f).Duration(0.05f);
        return b.Build();
    }();
    return controller;
}

Engine::AnimatorControllerPtr SpitterController() {
    static const Engine::AnimatorControllerPtr controller = [] {
        Engine::AnimatorControllerBuilder b("Spitter");
        b.AddFloat("VerticalHitDot").AddFloat("HorizontalHitDot").AddTrigger("Thrown");
        b.AddTrigger("Hit").AddTrigger("Attack").AddBool("HaveTarget").AddBool("Fleeing");
        Engine::LayerBuilder layer = b.AddLayer("Base Layer");
        auto idle = layer.AddState("Idle", Clip("SpitterIdle", 1.5f, true))
                        .AddBehaviour<Adventure::SpitterSMBIdle>();
        auto shootClip = Clip("SpitterShoot", 0.9f, false);
        // The shot leaves halfway through the 0.9 s clip, at 0.45 s.
        shootClip->AddEvent(0.5f, "Shoot");
        auto shoot = layer.AddState("Shoot", shootClip).AddBehaviour<Adventure::SpitterSMBShoot>();
        auto cooldown = layer.AddState("Cooldown", Clip("SpitterCooldown", 1.4f, false))
                            .AddBehaviour<Adventure::SpitterSMBCooldown>();
        auto flee = layer.AddState("Fleeing", Steps("SpitterRun", 0.45f, 4))
                        .AddBehaviour<Adventure::SpitterSMBFleeing>();
        auto hit = layer.AddState("Hit", Clip("SpitterHit", 0.5f, false))
                       .AddBehaviour<Adventure::SpitterSMBHit>();
        auto death = layer.AddState("Death", Clip("SpitterDeath", 1, false))
                         .AddBehaviour<Adventure::ReplaceWithRagdollSMB>();
        auto end = layer.AddState("End");

        idle.AddTransition(flee).If("Fleeing").Duration(0.1f);
        idle.AddTransition(shoot).If("Attack").Duration(0.1f);
        // Shoot always passes through Cooldown, which holds the spitter for about 1.33 s (0.95 of
        // 1.4 s) before Idle can start another shot. Fleeing has no exit time there, so it can cut
        // the wait short.
        shoot.AddTransition(cooldown).ExitTime(0.95f).Duration(0.1f);
        cooldown.AddTransition(flee).If("Fleeing").Duration(0.1f);
        cooldown.AddTransition(idle).ExitTime(0.95f).Duration(0.1f);
        flee.AddTransition(idle).IfNot("Fleeing").Duration(0.1f);
        DeathFromAnyState(layer, death);
        layer.AddAnyStateTransition(hit).If("Hit").CanTransitionToSelf(false).Duration(0.05f);
        hit.AddTransition(idle).ExitTime(0.95f).Duration(0.1f);
        death.AddTransition(end).ExitTime(0.95f).Duration(0.05f);
        return b.Build();
    }();
    return controller;
}

Engine::AnimatorControllerPtr GrenadierController() {
    static const Engine::AnimatorControllerPtr controller = [] {
        Engine::AnimatorControllerBuilder b("Grenadier");
        b.AddBool("InPursuit").AddFloat("Angle");
        for (const char* t :
             {"TurnTrigger", "MeleeAttack", "RangeAttack", "Hit", "Death", "Rotate"})
            b.AddTrigger(t);
        Engine::LayerBuilder layer = b.AddLayer("Base Layer");
        auto idle = layer.AddState("GrenadierIdle", Clip("GrenadierIdle", 2, true))
                        .AddBehaviour<Adventure::GrenadierSMBIdle>();
        auto pursuit = layer.AddState("Pursuit", Steps("GrenadierWalk", 1.1f, 2))
                           .AddBehaviour<Adventure::GrenadierSMBPursuit>();
        // The turn's yaw follows "Angle": a whole -1..1 turns half a circle over the clip.
        auto left = std::make_shared<AnimationClip>("GrenadierTurnLeft", 0.6f, false);
        // At 300 degrees a second, 0.6 s gives 180 degrees. An Angle of 0.5 mixes the standing
        // clip and the right turn equally: 150 degrees a second, or 90 degrees over the clip.
        left->SetRootMotion({}, -300);
        auto right = std::make_shared<AnimationClip>("GrenadierTurnRight", 0.6f, false);
        right->SetRootMotion({}, 300);
        auto turn =
            layer
                .AddState("Turn",
                          Engine::Motion::Blend1D(
                              "Angle",
                              {{left, -1}, {Clip("GrenadierStand", 0.6f, false), 0}, {right, 1}}))
                .AddBehaviour<Adventure::GrenadierSMBTurning>();
        auto punchClip = Clip("GrenadierPunch", 1, false);
        // With a clip of 1 s the window runs from 0.35 s to 0.6 s. EnemyPose has the arm raised by
        // about 89 degrees at the first event and 95 at the second, so the fist is out in front
        // throughout.
        punchClip->AddEvent(0.35f, "StartAttack");
        punchClip->AddEvent(0.6f, "EndAttack");
        auto punch =
            layer.AddState("Punch", punchClip).AddBehaviour<Adventure::GrenadierSMBPunch>();
        auto spinClip = Clip("GrenadierSpin", 1.2f, false);
        // The spin uses the same two event names as the punch, here at 0.24 s and 0.96 s of 1.2 s.
        spinClip->AddEvent(0.2f, "StartAttack");
        spinClip->AddEvent(0.8f, "EndAttack");
        auto spin = layer.AddState("Spin", spinClip);
        auto throwClip = Clip("GrenadierThrow", 2.6f, false);
        // The throw comes late, about 2.2 s into the 2.6 s clip, which gives the player a long
        // warning. By then the arm is past its highest point and on its way down.
        throwClip->AddEvent(0.85f, "Shoot");
        auto range = layer.AddState("RangeAttack", throwClip)
                         .AddBehaviour<Adventure::GrenadierSMBRangeAttack>();
        auto hitClip = Clip("GrenadierHit", 0.6f, false);
        hitClip->AddEvent(0.3f, "ActivateShield");
        hitClip->AddEvent(0.9f, "ReturnVulnerable");
        auto hit = layer.AddState("Hit", hitClip);
        auto death = layer.AddState("Death", Clip("GrenadierDeath", 1.5f, false));

        idle.AddTransition(pursuit).If("InPursuit").Duration(0.15f);
        // Punch and throw can start while standing or walking; the turn and the spin can start
        // only from idle.
        for (auto* from : {&idle, &pursuit}) {
            from->AddTransition(punch).If("MeleeAttack").Duration(0.1f);
            from->AddTransition(range).If("RangeAttack").Duration(0.1f);
        }
        idle.AddTransition(turn).If("TurnTrigger").Duration(0.1f);
        idle.AddTransition(spin).If("Rotate").Duration(0.1f);
        pursuit.AddTransition(idle).IfNot("InPursuit").Duration(0.15f);
        // These states are played once and fall back to idle on time alone, so idle is where the
        // next decision is made.
        for (auto* back : {&turn, &punch, &spin, &range, &hit})
            back->AddTransition(idle).ExitTime(0.95f).Duration(0.1f);
        // Here a single Death trigger is enough, unlike the Thrown and Hit pair of the other two.
        // The state has no way out by time, so the body stays in it.
        layer.AddAnyStateTransition(death).If("Death").CanTransitionToSelf(false).Duration(0.1f);
        layer.AddAnyStateTransition(hit).If("Hit").CanTransitionToSelf(false).Duration(0.05f);
        return b.Build();
    }();
    return controller;
}

Adventure::RandomAudioPlayer& Sound(SceneObject& parent, const char* name,
                                    Engine::AudioClipPtr clip) {
    // Each sound gets a child object of its own, so one enemy can carry several players. The bank
    // holds a single clip, so there is nothing to choose between.
    SceneObject& o = parent.CreateChild(name);
    auto& player = o.AddComponent<Adventure::RandomAudioPlayer>();
    player.defaultBank = {name, {std::move(clip)}};
    return player;
}

// Root of an enemy: layer, placement, capsule, animator, agent, health, the pose and a
// controller (which adds its kinematic body).
SceneObject& EnemyRoot(const char* name, Vector3 at, float heading,
                       Engine::AnimatorControllerPtr controller, float radius, float height,
                       float speed, int hitPoints) {
    SceneObject& root = Engine::CreateObject(name);
    root.layer = Adventure::Layers::k_Enemy;
    root.transform().SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
    auto& capsule = root.AddComponent<Engine::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    // The centre is raised by half the height, which puts the capsule's bottom at the root's
    // origin: a chomper 1.2 m tall is centred at 0.6 m. `at` is therefore the point on the ground
    // where the enemy stands.
    capsule.SetCenter({0, height / 2, 0});
    root.AddComponent<Engine::Animator>(std::move(controller));
    auto& agent = root.AddComponent<Engine::NavMeshAgent>();
    agent.SetSpeed(speed);
    agent.SetAngularSpeed(360);
    agent.SetStoppingDistance(0.05f); // a chomper is home within 0.1 m
    auto& damageable = root.AddComponent<Adventure::Damageable>();
    damageable.maxHitPoints = hitPoints;
    damageable.invulnerabiltyTime = 0.4f;
    root.AddComponent<Adventure::EnemyController>().interpolateTurning = true;
    root.AddComponent<HitFlash>().damageable = damageable;
    return root;
}

Adventure::TargetScanner Scanner(float radius, float height) {
    Adventure::TargetScanner scanner;
    scanner.detectionRadius = radius;
    scanner.heightOffset = height;
    scanner.maxHeightDifference = 2;
    // Only the environment layer blocks the view, so enemies do not hide the player from one
    // another. The sliding panels and the platform's deck are on that layer too.
    scanner.viewBlockerLayerMask = 1u << Adventure::Layers::k_Environment;
    return scanner;
}

// Loose pieces named as the body's parts, so each takes the pose it died in.
Engine::TemplateRef Ragdoll(const char* name, Color color,
                            std::vector<std::pair<const char*, Vector3>> parts) {
    // The template runs this lambda later, when a ragdoll is made, so colour and parts are
    // captured by value; the caller's list is gone by then.
    return Engine::MakeTemplate(name, [color, parts](SceneObject& root) {
        for (const auto& [part, size] : parts) {
            SceneObject& piece = root.CreateChild(part);
            Shape(piece, "Shape", Mesh::Sphere(), {}, size, color);
            piece.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
            piece.AddComponent<Engine::Rigidbody>().SetMass(2);
        }
        // The timer sits on the root, so all the pieces, being its children, go together after 6
        // s.
        root.AddComponent<DespawnAfter>().seconds = 6;
    });
}

void Pose(SceneObject& root, std::vector<EnemyPose::Rule> rules) {
    // The rules hold references to body parts, so this is called after the parts are built. They
    // must be in place before EnemyPose::Start, which reads them to record the rest rotations.
    root.AddComponent<EnemyPose>().rules = std::move(rules);
}

EnemyPose::Rule Rule(const char* state, SceneObject& part, Vector3 euler, bool loop = false,
                     bool hold = false) {
    // The name must be that of a state in the enemy's controller, not of its clip. It is compared
    // only as a hash, so a misspelt name raises no error and simply shows no pose.
    return {Engine::StringToHash(state), Engine::Ref<SceneObject>(part), euler, loop, hold};
}

} // namespace

// Records how each part is turned before a pose has touched it. A part named in several rules is
// recorded once per rule with the same rotation, so restoring it repeatedly changes nothing.
void EnemyPose::Start() {
    for (const Rule& r : rules)
        if (SceneObject* part = r.part.get())
            m_Rest.emplace_back(r.part, part->transform().localRotation());
}

// Each frame puts the parts back to rest and then turns those whose rule matches the current
// state. Parts without a matching rule therefore stay at rest, and leaving a state clears its
// pose.
void EnemyPose::LateUpdate() {
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator)
        return;
    // The reset has to come first: the poses below multiply onto the current rotation, so without
    // it they would add up from frame to frame.
    for (const auto& [part, rest] : m_Rest)
        if (SceneObject* p = part.get())
            p->transform().SetLocalRotation(rest);
    // During a blend the state being entered counts, so a bite or a flinch shows at once instead
    // of after the blend.
    const Engine::AnimatorStateInfo state = animator->IsInTransition(0)
                                                ? animator->GetNextAnimatorStateInfo(0)
                                                : animator->GetCurrentAnimatorStateInfo(0);
    // The normalised time keeps growing while a clip loops; only its fraction is wanted for a
    // cycle, so 2.25 becomes 0.25.
    const float t = state.normalizedTime - std::floor(state.normalizedTime);
    for (const Rule& r : rules) {
        SceneObject* p = r.part.get();
        if (!p || r.stateHash != state.shortNameHash)
            continue;
        // A loop sways both ways: an 8 degree rule stands at +8 a quarter through the cycle and -8
        // at three quarters. A hold grows evenly and stays from halfway on, so a -90 degree death
        // is at -45 after a quarter. Otherwise the part goes out and back, fullest at half the
        // clip: the chomper's -35 degree jaw is at about -25 after a quarter.
        const float amount = r.loop   ? std::sin(t * k_TwoPi)
                             : r.hold ? std::min(1.0f, state.normalizedTime * 2)
                                      : std::sin(std::min(1.0f, state.normalizedTime) * 3.14159f);
        // Multiplying on the right turns the part about its own axes, starting from its rest
        // rotation.
        p->transform().SetLocalRotation(p->transform().localRotation() *
                                        Quaternion::Euler(r.euler * amount));
    }
}

Adventure::ChomperBehavior& BuildChomper(Vector3 at, float heading) {
    const Color skin{0.78f, 0.28f, 0.52f, 1};
    SceneObject& root = EnemyRoot("Chomper", at, heading, ChomperController(), 0.55f, 1.2f, 5, 3);
    SceneObject& body = root.CreateChild("Body");
    body.transform().SetLocalPosition({0, 0.7f, 0});
    Shape(body, "Shell", Mesh::Sphere(), {}, {1.1f, 0.9f, 1.2f}, skin);
    for (float x : {-0.25f, 0.25f})
        Shape(body, "Eye", Mesh::Sphere(), {x, 0.35f, 0.35f}, {0.22f, 0.22f, 0.22f},
              {1, 1, 0.85f, 1});
    // The jaw hangs from the body, so it follows when the body leans, and opens on top of that by
    // its own rule.
    SceneObject& jaw = body.CreateChild("Jaw");
    jaw.transform().SetLocalPosition({0, -0.15f, 0.3f});
    Shape(jaw, "Mouth", Mesh::Box(), {0, -0.1f, 0.25f}, {0.8f, 0.25f, 0.5f},
          {0.45f, 0.10f, 0.22f, 1});
    for (float x : {-0.25f, 0.0f, 0.25f})
        Shape(jaw, "Tooth", Mesh::Cone(), {x, 0.08f, 0.45f}, {0.12f, 0.2f, 0.12f}, {1, 1, 1, 1});
    for (float x : {-0.3f, 0.3f})
        Shape(root, "Leg", Mesh::Capsule(), {x, 0.2f, 0}, {0.2f, 0.2f, 0.2f}, skin);

    auto& chomper = root.AddComponent<Adventure::ChomperBehavior>();
    chomper.playerScanner = Scanner(10, 0.7f);
    chomper.timeToStopPursuit = 2;
    chomper.attackDistance = 1.8f;
    auto& jaws = jaw.AddComponent<Adventure::MeleeWeapon>();
    jaws.targetLayers = 1u << Adventure::Layers::k_Player;
    // A sphere of radius 0.5 m, 0.6 m ahead of the jaw. The jaw is itself 0.3 m forward, so at
    // rest the bite is centred 0.9 m in front of the root. Being tied to the jaw, it moves with
    // the pose.
    jaws.attackPoints.push_back({0.5f, {0, 0, 0.6f}, Engine::Ref<SceneObject>(jaw)});
    chomper.meleeWeapon = jaws;
    chomper.attackAudio = Sound(root, "Chomp", Sounds::Thud());
    chomper.hitAudio = Sound(root, "Squeal", Sounds::Hurt());
    chomper.deathAudio = Sound(root, "ChomperDeath", Sounds::Hurt());
    chomper.spottedAudio = Sound(root, "Spotted", Sounds::Hup());
    chomper.frontStepAudio = Sound(root, "StepFront", Sounds::Step());
    chomper.backStepAudio = Sound(root, "StepBack", Sounds::Step());
    // The pointer is used unchecked because EnemyRoot has already added the Damageable.
    root.GetComponent<Adventure::Damageable>()->AddReceiver(chomper);
    // The part names repeat the children built above; renaming one of those means renaming it here
    // as well.
    root.AddComponent<Adventure::ReplaceWithRagdoll>().ragdollTemplate = Ragdoll(
        "ChomperRagdoll", skin, {{"Body", {1.0f, 0.8f, 1.0f}}, {"Jaw", {0.5f, 0.3f, 0.4f}}});
    Pose(root, {Rule("Attack", jaw, {-35, 0, 0}), Rule("Pursuit", body, {8, 0, 0}, true),
                Rule("Hit", body, {-25, 0, 0}), Rule("Death", body, {-90, 0, 0}, false, true)});
    return chomper;
}

Adventure::SpitterBehaviour& BuildSpitter(Vector3 at, float heading) {
    const Color skin{0.45f, 0.75f, 0.25f, 1};
    SceneObject& root = EnemyRoot("Spitter", at, heading, SpitterController(), 0.45f, 1.4f, 4, 2);
    SceneObject& body = root.CreateChild("Body");
    body.transform().SetLocalPosition({0, 0.6f, 0});
    Shape(body, "Stalk", Mesh::Capsule(), {}, {0.6f, 0.55f, 0.6f}, skin);
    SceneObject& head = body.CreateChild("Head");
    head.transform().SetLocalPosition({0, 0.65f, 0});
    Shape(head, "Bulb", Mesh::Sphere(), {}, {0.7f, 0.6f, 0.7f}, {0.55f, 0.85f, 0.3f, 1});
    // The cylinder stands upright by default; a quarter turn about x lays it along z, so the spout
    // points where the spitter looks.
    Shape(head, "Spout", Mesh::Cylinder(), {0, 0, 0.4f}, {0.25f, 0.2f, 0.25f},
          {0.30f, 0.55f, 0.15f, 1})
        .transform()
        .SetLocalEulerAngles({90, 0, 0});
    Shape(head, "Eye", Mesh::Sphere(), {0, 0.25f, 0.25f}, {0.2f, 0.2f, 0.2f}, {1, 0.3f, 0.2f, 1});

    auto& spitter = root.AddComponent<Adventure::SpitterBehaviour>();
    spitter.playerScanner = Scanner(12, 1.2f);
    spitter.fleeingDistance = 3;
    auto& mouth = head.AddComponent<Adventure::RangeWeapon>();
    // The muzzle is placed ahead of the bulb, so the spit does not start inside the head.
    mouth.muzzleOffset = {0, 0, 0.7f};
    const Engine::TemplateRef splash = Burst("SpitSplash", {0.6f, 0.9f, 0.2f, 1}, 25, 3);
    // The template keeps its own copy of the splash reference, since the lambda runs at each shot,
    // long after this function has ended.
    mouth.projectile = Engine::MakeTemplate("Spit", [splash](SceneObject& spit) {
        Shape(spit, "Blob", Mesh::Sphere(), {}, {0.3f, 0.3f, 0.3f}, {0.65f, 0.95f, 0.2f, 1});
        spit.AddComponent<Engine::Rigidbody>();
        spit.AddComponent<Engine::SphereCollider>().SetRadius(0.15f);
        auto& s = spit.AddComponent<Adventure::Spit>();
        s.explosionTimer = -1;
        s.shotType = Adventure::ShotType::MOST_DIRECT;
        s.projectileSpeed = 9;
        s.explosionRadius = 0.9f;
        // The mask holds the player's layer alone, so the burst is not aimed at other enemies
        // standing near.
        s.damageMask = 1u << Adventure::Layers::k_Player;
        s.explosionVFX = splash;
        s.vfxOnGround = true;
    });
    spitter.rangeWeapon = mouth;
    spitter.attackAudio = Sound(root, "Spit", Sounds::Hup());
    spitter.hitAudio = Sound(root, "Squeal", Sounds::Hurt());
    spitter.deathAudio = Sound(root, "SpitterDeath", Sounds::Hurt());
    root.GetComponent<Adventure::Damageable>()->AddReceiver(spitter);
    root.AddComponent<Adventure::ReplaceWithRagdoll>().ragdollTemplate = Ragdoll(
        "SpitterRagdoll", skin, {{"Body", {0.6f, 0.8f, 0.6f}}, {"Head", {0.7f, 0.6f, 0.7f}}});
    // The head tips back and returns during the shot: the event at half the clip falls where the
    // tilt is fullest, at 30 degrees.
    Pose(root, {Rule("Shoot", head, {-30, 0, 0}), Rule("Fleeing", body, {0, 0, 10}, true),
                Rule("Hit", body, {-25, 0, 0}), Rule("Death", body, {-90, 0, 0}, false, true)});
    return spitter;
}

Adventure::GrenadierBehaviour& BuildGrenadier(Vector3 at, float heading) {
    const Color stone{0.42f, 0.48f, 0.62f, 1};
    SceneObject& root =
        EnemyRoot("Grenadier", at, heading, GrenadierController(), 0.8f, 2.4f, 2, 8);
    SceneObject& body = root.CreateChild("Body");
    body.transform().SetLocalPosition({0, 1.3f, 0});
    Shape(body, "Torso", Mesh::Box(), {}, {1.5f, 1.4f, 1.0f}, stone);
    Shape(body, "Head", Mesh::Box(), {0, 0.95f, 0.1f}, {0.7f, 0.5f, 0.6f}, stone);
    SceneObject& core = Shape(body, "Core", Mesh::Sphere(), {0, 0.1f, 0.5f}, {0.45f, 0.45f, 0.2f},
                              {1.0f, 0.65f, 0.15f, 1});
    // Kept by reference because the behaviour is handed this shape's renderer further down.
    SceneObject& fistArm = body.CreateChild("RightArm");
    fistArm.transform().SetLocalPosition({0.95f, 0.5f, 0});
    Shape(fistArm, "Arm", Mesh::Capsule(), {0, -0.6f, 0}, {0.4f, 0.6f, 0.4f}, stone);
    // The fist is built under the arm, not the body, so it swings with the arm; the melee weapon
    // added to it below strikes where the fist is drawn.
    SceneObject& fist = Shape(fistArm, "Fist", Mesh::Sphere(), {0, -1.25f, 0}, {0.6f, 0.6f, 0.6f},
                              {0.32f, 0.36f, 0.48f, 1});
    SceneObject& throwArm = body.CreateChild("LeftArm");
    throwArm.transform().SetLocalPosition({-0.95f, 0.5f, 0});
    Shape(throwArm, "Arm", Mesh::Capsule(), {0, -0.6f, 0}, {0.4f, 0.6f, 0.4f}, stone);
    for (float x : {-0.4f, 0.4f})
        Shape(root, "Leg", Mesh::Capsule(), {x, 0.35f, 0}, {0.45f, 0.35f, 0.45f}, stone);

    auto& grenadier = root.AddComponent<Adventure::GrenadierBehaviour>();
    // The distances are nested: melee at 3 m, range at 11 m, and sight at 14 m, so the grenadier
    // can notice the player before either attack reaches.
    grenadier.playerScanner = Scanner(14, 1.6f);
    grenadier.meleeRange = 3;
    grenadier.rangeRange = 11;
    grenadier.coreRenderer = core.GetComponent<Engine::MeshRenderer>();
    auto& fistWeapon = fist.AddComponent<Adventure::MeleeWeapon>();
    fistWeapon.targetLayers = 1u << Adventure::Layers::k_Player;
    fistWeapon.damage = 2;
    fistWeapon.attackPoints.push_back({0.6f, {}, Engine::Ref<SceneObject>(fist)});
    grenadier.fistWeapon = fistWeapon;

    SceneObject& hand = throwArm.CreateChild("Hand");
    // The hand hangs 1.3 m below the shoulder and moves with the arm. At the Shoot event the arm
    // is raised by about 68 degrees, so the grenade leaves from roughly 1.2 m in front of the
    // shoulder.
    hand.transform().SetLocalPosition({0, -1.3f, 0});
    auto& launcher = hand.AddComponent<Adventure::RangeWeapon>();
    const Engine::TemplateRef blast = Burst("GrenadierBlast", {1, 0.5f, 0.1f, 1}, 40, 5);
    launcher.projectile = Engine::MakeTemplate("GrenadierGrenade", [blast](SceneObject& g) {
        Shape(g, "Shell", Mesh::Sphere(), {}, {0.5f, 0.5f, 0.5f}, {1.0f, 0.45f, 0.1f, 1});
        g.AddComponent<Engine::Rigidbody>();
        g.AddComponent<Engine::SphereCollider>().SetRadius(0.25f);
        auto& grenade = g.AddComponent<Adventure::GrenadierGrenade>();
        grenade.explosionTimer = 3;
        // The grenade takes the high arc where the spit takes the direct one, and its blast radius
        // is 2.5 m against 0.9 m.
        grenade.shotType = Adventure::ShotType::HIGHEST_SHOT;
        grenade.projectileSpeed = 11;
        grenade.explosionRadius = 2.5f;
        grenade.damageMask = 1u << Adventure::Layers::k_Player;
        grenade.explosionVFX = blast;
        grenade.vfxOnGround = true;
    });
    grenadier.grenadeLauncher = launcher;

    SceneObject& shield = root.CreateChild("Shield");
    shield.transform().SetLocalPosition({0, 1.3f, 0});
    auto& bubble = shield.AddComponent<Engine::SphereCollider>();
    // A trigger reports contact without pushing, so the bubble does not shove the player or the
    // grenadier about.
    bubble.SetTrigger(true);
    bubble.SetRadius(1.8f);
    auto& sparks = shield.AddComponent<Engine::ParticleSystem>();
    sparks.startColor = {0.4f, 0.8f, 1, 1};
    // The same radius as the collider, so the sparks show where the bubble really reaches; change
    // both together.
    sparks.shapeRadius = 1.8f;
    sparks.startSpeed = 0.3f;
    sparks.startLifetime = 0.6f;
    sparks.startSize = 0.15f;
    // At 80 a second and 0.6 s of life, about 48 sparks are alive at a time.
    sparks.emissionRate = 80;
    shield.AddComponent<Adventure::GrenadierShield>().particleSystem = sparks;
    grenadier.shield = shield;

    grenadier.damageAudioPlayer = Sound(root, "Grunt", Sounds::Thud());
    grenadier.deathAudioPlayer = Sound(root, "GrenadierDeath", Sounds::Boom());
    grenadier.throwAudioPlayer = Sound(root, "Throw", Sounds::Swing());
    grenadier.punchAudioPlayer = Sound(root, "Punch", Sounds::Swing());
    auto* damageable = root.GetComponent<Adventure::Damageable>();
    // The grenadier is told of damage by these two listeners, not as a receiver like the other
    // enemies. They hold a Ref and test it, so an event that outlives the behaviour does nothing.
    const Engine::Ref<Adventure::GrenadierBehaviour> self(grenadier);
    damageable->OnReceiveDamage.AddWiredListener([self] {
        if (self)
            self->Hit();
    });
    damageable->OnDeath.AddWiredListener([self] {
        if (self)
            self->Die();
    });
    // A negative turn about x swings a hanging arm forward and up. The spin follows the
    // out-and-back curve: the body has gone full circle at half the clip and then unwinds. No
    // ragdoll is set up here, so the held death pose is what remains on view.
    Pose(root, {Rule("Punch", fistArm, {-100, 0, 0}), Rule("RangeAttack", throwArm, {-150, 0, 0}),
                Rule("Spin", body, {0, 360, 0}), Rule("Pursuit", body, {0, 0, 4}, true),
                Rule("Hit", body, {-15, 0, 0}), Rule("Death", body, {-80, 0, 0}, false, true)});
    return grenadier;
}

} // namespace Content::AdventureKit
