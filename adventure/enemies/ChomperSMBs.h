#pragma once
// The chomper's decisions, one behaviour per animator state.

#include "adventure/SceneLinkedSMB.h"
#include "adventure/enemies/ChomperBehavior.h"

namespace Adventure {

/// Grunts now and then and looks for the heroine; pursues her once seen.
class ChomperSMBIdle : public SceneLinkedSMB<ChomperBehavior> {
public:
    float minimumIdleGruntTime = 2;
    float maximumIdleGruntTime = 5;
    float remainingToNextGrunt = 0;

    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) override;
};

/// Turns toward the heroine it just saw.
class ChomperSMBSpotted : public SceneLinkedSMB<ChomperBehavior> {
public:
    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo& info, int) override;
};

/// Runs to its slot around the heroine and bites when she is in reach.
class ChomperSMBPursuit : public SceneLinkedSMB<ChomperBehavior> {
public:
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) override;
};

class ChomperSMBAttack : public SceneLinkedSMB<ChomperBehavior> {
public:
    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
    void OnSLStateExit(Animator&, const StateInfo&, int) override;

private:
    Engine::Vector3 m_AttackPosition;
};

class ChomperSMBReturn : public SceneLinkedSMB<ChomperBehavior> {
public:
    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
    void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) override;
};

class ChomperSMBHit : public SceneLinkedSMB<ChomperBehavior> {
public:
    void OnSLStateEnter(Animator& animator, const StateInfo&, int) override;
    void OnSLStateExit(Animator&, const StateInfo&, int) override;
};

class ChomperSMBFall : public SceneLinkedSMB<ChomperBehavior> {
public:
    void OnSLStateEnter(Animator&, const StateInfo&, int) override;
    void OnSLStateExit(Animator&, const StateInfo&, int) override;
};

} // namespace Adventure
