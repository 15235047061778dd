/*
 * Declares the state behaviours, which hold little data of their own: target, flight and aim live
 * in SpitterBehaviour, so they carry over when the animator changes state.
 */
#pragma once
// The spitter's decisions, one behaviour per animator state.

#include "adventure/SceneLinkedSMB.h"
#include "adventure/enemies/SpitterBehaviour.h"

namespace Adventure {

// Grunts at random intervals while watching for her, and attacks on sight.
class SpitterSMBIdle : public SceneLinkedSMB<SpitterBehaviour> {
public:
    // Seconds; lowered on entry if it exceeds the maximum.
    float minimumIdleGruntTime = 2;
    float maximumIdleGruntTime = 5;
    // Counts down in seconds; a grunt sounds when it drops below zero.
    float remainingToNextGrunt = 0;

    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) override;
};

// Turns to her once, on entry, and does not follow her with its body afterwards.
class SpitterSMBShoot : public SceneLinkedSMB<SpitterBehaviour> {
public:
    void OnSLStateEnter(Animator& animator, const StateInfo&, int) override;
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) override;

private:
    Engine::Vector3 m_AttackPosition;
};

// Between shots: it may start to flee but does not ask for another attack.
class SpitterSMBCooldown : public SceneLinkedSMB<SpitterBehaviour> {
public:
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) override;
};

// Renews the flight point on each update until she is far enough away or lost.
class SpitterSMBFleeing : public SceneLinkedSMB<SpitterBehaviour> {
public:
    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) override;
};

class SpitterSMBSpotted : public SceneLinkedSMB<SpitterBehaviour> {
public:
    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
};

// Interrupts a pending attack and ends the knockback on leaving.
class SpitterSMBHit : public SceneLinkedSMB<SpitterBehaviour> {
public:
    void OnSLStateEnter(Animator& animator, const StateInfo&, int) override;
    void OnSLStateExit(Animator&, const StateInfo&, int) override;
};

} // namespace Adventure
