/*
 * Builds the ragdoll inactive, hands it the enemy's force and pose, and activates it only then, so
 * that its components start from finished data. The swap is triggered by the animator leaving a
 * state or state machine that carries ReplaceWithRagdollSMB. RigidbodyDelayedForce then sets the
 * bodies moving in its Start. RandomStateSMB stands apart and only drives an animator parameter.
 */
#include "adventure/enemies/Ragdoll.h"

#include "adventure/enemies/EnemyController.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"

#include <vector>

namespace Adventure {

using Engine::Transform;

namespace {

// The next transform of a depth-first walk below `root`, or null at the end.
Transform* NextInTree(Transform* t, const Transform* root) {
    // For a root with children A and B, where A has a child A1, the walk gives A, A1, B, then
    // null.
    if (t->childCount() > 0)
        return &t->GetChild(0);
    // Climbs until an ancestor has a next sibling. Stopping at root keeps the walk from straying
    // into root's own siblings.
    for (; t && t != root; t = t->parent()) {
        Transform* parent = t->parent();
        const int next = t->GetSiblingIndex() + 1;
        if (parent && next < parent->childCount())
            return &parent->GetChild(next);
    }
    return nullptr;
}

} // namespace

Engine::SceneObject* ReplaceWithRagdoll::Replace() {
    if (m_Replaced || !ragdollTemplate)
        return nullptr;
    // Set before the swap, because both exit hooks below may call this for the same death.
    m_Replaced = true;
    Transform& enemy = transform();
    Engine::SceneObject& ragdoll =
        ragdollTemplate->Instantiate(enemy.position(), enemy.rotation(), nullptr, false);
    auto& force = ragdoll.AddComponent<RigidbodyDelayedForce>();
    // Without a controller the force keeps its default value.
    if (const EnemyController* controller = GetComponent<EnemyController>())
        force.forceToAdd = controller->externalForce();

    // Same-named parts take the enemy's pose; the roots always pair.
    Transform* a = &enemy;
    Transform* b = &ragdoll.transform();
    bool roots = true;
    // Both walks advance whether or not the names matched, so the template must order its children
    // like the enemy for poses to carry over. Parents come before their children, which matters
    // because moving a parent later would shift children already placed.
    while (a && b) {
        if (roots || a->sceneObject().name == b->sceneObject().name)
            b->SetPositionAndRotation(a->position(), a->rotation());
        roots = false;
        a = NextInTree(a, &enemy);
        b = NextInTree(b, &ragdoll.transform());
    }
    ragdoll.SetActive(true);
    // Comes last, since the force and the poses are read from the enemy.
    Engine::Destroy(sceneObject());
    return &ragdoll;
}

void ReplaceWithRagdollSMB::OnStateExit(Engine::Animator& animator,
                                        const Engine::AnimatorStateInfo&, int) {
    if (auto* r = animator.GetComponent<ReplaceWithRagdoll>())
        r->Replace();
}

// Covers an animator that leaves the whole state machine; if the state exit has already swapped
// the enemy, Replace does nothing.
void ReplaceWithRagdollSMB::OnStateMachineExit(Engine::Animator& animator, int) {
    if (auto* r = animator.GetComponent<ReplaceWithRagdoll>())
        r->Replace();
}

void RigidbodyDelayedForce::Start() {
    std::vector<Engine::Rigidbody*> bodies;
    sceneObject().GetComponentsInChildren(bodies);
    for (Engine::Rigidbody* body : bodies) {
        // The limit is raised before the spin is set, as a lower one could cut the spin down.
        body->SetMaxAngularVelocity(45);
        body->SetAngularVelocity(body->transform().right() * -45);
        // Used as a velocity despite its name, so heavy and light bodies start equally fast.
        body->SetVelocity(forceToAdd);
    }
}

void RandomStateSMB::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
    // Drawn anew on each entry, in normalized time rather than seconds.
    m_RandomNormTime = Engine::Random::Range(minNormTime, maxNormTime);
}

void RandomStateSMB::OnStateUpdate(Engine::Animator& animator,
                                   const Engine::AnimatorStateInfo& info, int) {
    static constexpr int k_RandomIdle = Engine::StringToHash("RandomIdle");
    // The current state is still this one only while leaving it; during the transition in, it is
    // normally the previous state, and the parameter is left alone.
    if (animator.IsInTransition(0) &&
        animator.GetCurrentAnimatorStateInfo(0).fullPathHash == info.fullPathHash)
        animator.SetInteger(k_RandomIdle, -1);
    // Once the time has passed, a new variation is drawn on every update until a transition
    // begins.
    if (info.normalizedTime > m_RandomNormTime && !animator.IsInTransition(0))
        animator.SetInteger(k_RandomIdle, Engine::Random::Range(0, numberOfStates));
}

} // namespace Adventure
