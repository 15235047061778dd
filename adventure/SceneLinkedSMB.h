#pragma once
// Animator state behaviours linked to one scene component.
//
// SealedSMB closes the engine's short-form callbacks, so derived behaviours cannot hook them by
// mistake. SceneLinkedSMB<T> turns the long-form callbacks into seven finer hooks:
//   entered, transition-into-this-state updates, first frame after the entering transition
//   (PostEnter), every settled frame, last frame before the leaving transition (PreExit),
//   transition-out updates, exited.
// Each raw callback calls the three-argument hook first and the four-argument one right after.
//
// Contract: the linked component calls Initialise(animator, *this) when it is enabled; from then
// on every SceneLinkedSMB<T> of that animator reaches it through m_LinkedComponent (a weak
// reference: it reads null once the component is destroyed).

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Adventure {

class SealedSMB : public Engine::StateBehaviour {
public:
    using Engine::StateBehaviour::OnStateEnter;
    using Engine::StateBehaviour::OnStateExit;
    using Engine::StateBehaviour::OnStateUpdate;

    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&, int) final {}
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&, int) final {}
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) final {}
};

template <class T> class SceneLinkedSMB : public SealedSMB {
public:
    using Animator = Engine::Animator;
    using StateInfo = Engine::AnimatorStateInfo;
    using Controller = Engine::AnimatorController;
    using SealedSMB::OnStateEnter;
    using SealedSMB::OnStateExit;
    using SealedSMB::OnStateUpdate;

    /// Links every SceneLinkedSMB<T> of the animator to the component and calls OnStart on it.
    static void Initialise(Animator& animator, T& component) {
        for (SceneLinkedSMB<T>* behaviour : animator.GetBehaviours<SceneLinkedSMB<T>>()) {
            behaviour->m_LinkedComponent = Engine::Ref<T>(&component);
            behaviour->OnStart(animator);
        }
    }

    T* linkedComponent() const { return m_LinkedComponent.get(); }

    void OnStateEnter(Animator& animator, const StateInfo& info, int layer,
                      const Controller& controller) final {
        m_FirstFrameHappened = false;
        OnSLStateEnter(animator, info, layer);
        OnSLStateEnter(animator, info, layer, controller);
    }

    void OnStateUpdate(Animator& animator, const StateInfo& info, int layer,
                       const Controller& controller) final {
        if (!animator.sceneObject().activeInHierarchy())
            return;
        const bool inTransition = animator.IsInTransition(layer);
        if (inTransition &&
            animator.GetNextAnimatorStateInfo(layer).fullPathHash == info.fullPathHash) {
            OnSLTransitionToStateUpdate(animator, info, layer);
            OnSLTransitionToStateUpdate(animator, info, layer, controller);
        }
        if (!inTransition && m_FirstFrameHappened) {
            OnSLStateNoTransitionUpdate(animator, info, layer);
            OnSLStateNoTransitionUpdate(animator, info, layer, controller);
        }
        if (inTransition && !m_LastFrameHappened && m_FirstFrameHappened) {
            m_LastFrameHappened = true;
            OnSLStatePreExit(animator, info, layer);
            OnSLStatePreExit(animator, info, layer, controller);
        }
        if (!inTransition && !m_FirstFrameHappened) {
            m_FirstFrameHappened = true;
            OnSLStatePostEnter(animator, info, layer);
            OnSLStatePostEnter(animator, info, layer, controller);
        }
        if (inTransition &&
            animator.GetCurrentAnimatorStateInfo(layer).fullPathHash == info.fullPathHash) {
            OnSLTransitionFromStateUpdate(animator, info, layer);
            OnSLTransitionFromStateUpdate(animator, info, layer, controller);
        }
    }

    void OnStateExit(Animator& animator, const StateInfo& info, int layer,
                     const Controller& controller) final {
        m_LastFrameHappened = false;
        OnSLStateExit(animator, info, layer);
        OnSLStateExit(animator, info, layer, controller);
    }

    // The finer hooks, all empty by default.
    virtual void OnStart(Animator&) {}
    virtual void OnSLStateEnter(Animator&, const StateInfo&, int) {}
    virtual void OnSLTransitionToStateUpdate(Animator&, const StateInfo&, int) {}
    virtual void OnSLStatePostEnter(Animator&, const StateInfo&, int) {}
    virtual void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int) {}
    virtual void OnSLStatePreExit(Animator&, const StateInfo&, int) {}
    virtual void OnSLTransitionFromStateUpdate(Animator&, const StateInfo&, int) {}
    virtual void OnSLStateExit(Animator&, const StateInfo&, int) {}
    virtual void OnSLStateEnter(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLTransitionToStateUpdate(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLStatePostEnter(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLStateNoTransitionUpdate(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLStatePreExit(Animator&, const StateInfo&, int, const Controller&) {}
    virtual void OnSLTransitionFromStateUpdate(Animator&, const StateInfo&, int,
                                               const Controller&) {}
    virtual void OnSLStateExit(Animator&, const StateInfo&, int, const Controller&) {}

protected:
    Engine::Ref<T> m_LinkedComponent;
    bool m_FirstFrameHappened = false;
    bool m_LastFrameHappened = false;
};

} // namespace Adventure
