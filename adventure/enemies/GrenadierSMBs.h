/*
 * Declares behaviours that hook into entering, updating and leaving animator states. Fields here
 * last from one visit of a state to the next, so those that belong to a single visit are set again
 * on entry.
 */
#pragma once
// The grenadier's decisions, one behaviour per animator state.

#include "adventure/SceneLinkedSMB.h"
#include "adventure/enemies/GrenadierBehaviour.h"

namespace Adventure {

// The hub: picks punch, spin, throw or pursuit from range and orientation.
class GrenadierSMBIdle : public SceneLinkedSMB<GrenadierBehaviour> {
public:
    void OnSLStateEnter(Animator& animator, const StateInfo&, int) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const StateInfo&, int) override;
};

// Walks after her until an attack range is reached, she is lost or the path falls short.
class GrenadierSMBPursuit : public SceneLinkedSMB<GrenadierBehaviour> {
public:
    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const StateInfo&, int) override;
};

/// Loads a grenade that grows in the hand over growthTime seconds.
class GrenadierSMBRangeAttack : public SceneLinkedSMB<GrenadierBehaviour> {
public:
    float growthTime = 2;

    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) override;

private:
    // Seconds grown so far, kept within 0..growthTime.
    float m_GrowthTimer = 0;
};

// Reports how far she is from the direction faced when the turn began.
class GrenadierSMBTurning : public SceneLinkedSMB<GrenadierBehaviour> {
public:
    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
    void OnSLStateNoTransitionUpdate(Animator& animator, const StateInfo&, int) override;
    void OnSLStateExit(Animator&, const StateInfo&, int) override;

private:
    Engine::Vector3 originalForward;
};

// Only adds the punch sound; the choice to punch is made in idle or pursuit.
class GrenadierSMBPunch : public SceneLinkedSMB<GrenadierBehaviour> {
public:
    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
};

} // namespace Adventure
