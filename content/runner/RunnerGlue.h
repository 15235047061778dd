#pragma once
// The runner scene's own glue, which the runner's components leave to the scene: the crash
// ends the run, and Space or Enter presses whichever of Play and Restart is shown.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace Content::Runner {

class EndRunOnCrash : public Engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Event<>::Subscription m_PlayerDied;
};

class StartWithKeys : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> play, restart;

protected:
    void Update() override;
};

} // namespace Content::Runner
