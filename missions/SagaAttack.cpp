/*
 * Runs the attack as a routine, so each Damage() call starts a swing of its own over the shared
 * reach list.
 */
#include "missions/SagaAttack.h"

void SagaAttack::Damage() {
    StartRoutine(AttackRoutine());
}

Engine::Routine SagaAttack::AttackRoutine() {
    m_targets.Clean();
    co_await Engine::WaitForSeconds{k_Swing};
    // The snapshot is taken after the wait, so a target that came into reach during the swing is
    // attacked too.
    for (const auto& ref : m_targets.Snapshot())
        if (TargetsInReach::Usable(ref))
            ref->Attack();
}
