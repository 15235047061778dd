/*
 * Builds the heroine's animator controller: parameters first, then the states, then the
 * transitions that read the parameters by name. The clips hold no poses; they give length,
 * looping, root motion, events and the FootFall curve. Control rests in Locomotion and returns
 * there after a fidget, landing, strike, hurt or respawn. The controller is made on the first call
 * and shared by later ones.
 */
#include "adventure/player/HeroineBehaviours.h"
#include "content/adventure/Heroine.h"
#include "engine/animation/AnimatorControllerBuilder.h"

#include <memory>

namespace Content::AdventureKit {

using Engine::AnimationClip;
using Engine::AnimationCurve;
using Engine::ClipPtr;

namespace {

// Two foot contacts per cycle, at a quarter and three quarters of it.
AnimationCurve FootFall() {
    // The curve is 0 at both ends, so the loop has no jump. In the 0.62 s run the two peaks come
    // 0.31 s apart.
    return AnimationCurve{{0.0f, 0}, {0.2f, 0},  {0.25f, 1}, {0.3f, 0},
                          {0.7f, 0}, {0.75f, 1}, {0.8f, 0},  {1.0f, 0}};
}

ClipPtr Clip(const char* name, float length, bool loop, float rootSpeed = 0) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    if (rootSpeed != 0)
        clip->SetRootMotion({0, 0, rootSpeed}, 0);
    return clip;
}

ClipPtr Stride(const char* name, float length, float rootSpeed) {
    auto clip = std::make_shared<AnimationClip>(name, length, true);
    clip->SetRootMotion({0, 0, rootSpeed}, 0);
    // Has the same name as the float parameter declared in HeroineController; rename both
    // together.
    clip->AddCurve("FootFall", FootFall());
    return clip;
}

// The index goes only into the name, so all four strikes share length, lunge and attack events.
ClipPtr Combo(int index) {
    auto clip = std::make_shared<AnimationClip>("MiraCombo" + std::to_string(index), 0.6f, false);
    clip->SetRootMotion({0, 0, 1.2f}, 0); // a small lunge
    clip->AddEvent(0.25f, "MeleeAttackStart", 0);
    clip->AddEvent(0.55f, "MeleeAttackEnd");
    return clip;
}

} // namespace

Engine::AnimatorControllerPtr HeroineController() {
    static const Engine::AnimatorControllerPtr controller = [] {
        Engine::AnimatorControllerBuilder b("Mira");
        for (const char* f : {"ForwardSpeed", "AirborneVerticalSpeed", "AngleDeltaRad", "StateTime",
                              "HurtFromX", "HurtFromY", "FootFall"})
            b.AddFloat(f);
        // Grounded starts true; otherwise the IfNot transition below could send a new animator to
        // Airborne before anything sets the parameter.
        b.AddBool("Grounded", true).AddBool("InputDetected");
        for (const char* t : {"TimeoutToIdle", "MeleeAttack", "Hurt", "Death", "Respawn"})
            b.AddTrigger(t);

        Engine::LayerBuilder layer = b.AddLayer("Base Layer");
        // Walk and Run sit at thresholds equal to their root speeds: ForwardSpeed 5 is halfway
        // between Walk at 2 and Run at 8.
        auto locomotion = layer.AddState(
            "Locomotion", Engine::Motion::Blend1D("ForwardSpeed", {{Clip("Idle", 1.6f, true), 0},
                                                                   {Stride("Walk", 1.0f, 2), 2},
                                                                   {Stride("Run", 0.62f, 8), 8}}));
        auto fidget = layer.AddState("IdleFidget", Clip("IdleFidget", 2.4f, false));
        auto airborne = layer.AddState("Airborne", Clip("Airborne", 1, true));
        auto landing = layer.AddState("Landing", Clip("Landing", 0.25f, false));
        // The behaviour's argument counts from 0, the state names from 1.
        Engine::StateBuilder combos[4] = {
            layer.AddState("MiraCombo1", Combo(1)).AddBehaviour<Adventure::MiraStaffEffect>(0),
            layer.AddState("MiraCombo2", Combo(2)).AddBehaviour<Adventure::MiraStaffEffect>(1),
            layer.AddState("MiraCombo3", Combo(3)).AddBehaviour<Adventure::MiraStaffEffect>(2),
            layer.AddState("MiraCombo4", Combo(4)).AddBehaviour<Adventure::MiraStaffEffect>(3)};
        auto hurt = layer.AddState("Hurt", Clip("Hurt", 0.45f, false)).Tag("BlockInput");
        auto death = layer.AddState("MiraDeath", Clip("MiraDeath", 1.2f, false))
                         .Tag("BlockInput")
                         .AddBehaviour<Adventure::MiraRespawnEffect>();
        auto deadHold = layer.AddState("DeadHold", Clip("DeadHold", 1, true)).Tag("BlockInput");
        auto respawnClip = std::make_shared<AnimationClip>("MiraRespawn", 1.0f, false);
        // Comes before the exit at 0.95 below, so the event falls while the state still plays.
        respawnClip->AddEvent(0.9f, "RespawnFinished");
        auto respawn = layer.AddState("MiraRespawn", respawnClip)
                           .Tag("BlockInput")
                           .AddBehaviour<Adventure::MiraSetTargetableSMB>();

        locomotion.AddTransition(fidget).If("TimeoutToIdle").Duration(0.2f);
        fidget.AddTransition(locomotion).If("InputDetected").Duration(0.1f);
        // Without input the fidget runs to 0.95 of 2.4 s, about 2.28 s, and goes back by itself.
        fidget.AddTransition(locomotion).ExitTime(0.95f).Duration(0.2f);
        // The combos are left out: a strike carried off an edge plays on, and Airborne follows
        // once Locomotion is reached.
        for (auto* grounded : {&locomotion, &fidget, &landing})
            grounded->AddTransition(airborne).IfNot("Grounded").Duration(0.1f);
        airborne.AddTransition(landing).If("Grounded").Duration(0.05f);
        landing.AddTransition(locomotion).ExitTime(0.8f).Duration(0.1f);

        locomotion.AddTransition(combos[0]).If("MeleeAttack").Duration(0.05f);
        fidget.AddTransition(combos[0]).If("MeleeAttack").Duration(0.05f);
        // A further MeleeAttack chains to the next strike once StateTime is above 0.35; otherwise
        // the state exits at 0.9 of 0.6 s, or 0.54 s. The fourth has no successor and must go back
        // to Locomotion.
        for (int i = 0; i < 4; ++i) {
            if (i < 3)
                combos[i]
                    .AddTransition(combos[i + 1])
                    .If("MeleeAttack")
                    .Greater("StateTime", 0.35f)
                    .Duration(0.05f);
            combos[i].AddTransition(locomotion).ExitTime(0.9f).Duration(0.1f);
        }

        // Death before hurt: a killing hit sets both.
        layer.AddAnyStateTransition(death).If("Death").CanTransitionToSelf(false).Duration(0.1f);
        layer.AddAnyStateTransition(hurt).If("Hurt").CanTransitionToSelf(false).Duration(0.05f);
        hurt.AddTransition(locomotion).ExitTime(0.9f).Duration(0.1f);
        death.AddTransition(deadHold).ExitTime(0.95f).Duration(0.05f);
        // There is no exit time: the looping DeadHold lasts until Respawn is set.
        deadHold.AddTransition(respawn).If("Respawn").Duration(0.05f);
        respawn.AddTransition(locomotion).ExitTime(0.95f).Duration(0.1f);
        return b.Build();
    }();
    return controller;
}

} // namespace Content::AdventureKit
