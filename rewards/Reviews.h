#pragma once
// Asks the player for an in-app store review: request the review flow and, when it is given,
// launch it. Errors end the request silently; the outcome is not reported.
//
// Contract: the component registers itself when created; RequestStoreReview without one is
// logged and does nothing.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

class Reviews : public Engine::Component {
public:
    static Reviews* instance() { return s_Instance.get(); }

    static void RequestStoreReview();

protected:
    void OnCreate() override;

private:
    Engine::Routine RequestReview();

    static inline Engine::Ref<Reviews> s_Instance;
};
