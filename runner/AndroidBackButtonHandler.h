#pragma once
// The device's back key (Escape on the desktop) asks, in a native two-button alert, whether to
// leave the app; confirming ends it. One question at a time.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"

#include <string>

namespace Mobile {
struct Alert;
}

namespace Runner {

class AndroidBackButtonHandler : public Engine::Component {
public:
    // Scene data.
    std::string title = "Leave the game?";
    std::string message = "Your runner coins and best score are kept.";
    std::string yesButton = "Leave";
    std::string noButton = "Stay";

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Event<const Mobile::Alert&, int>::Subscription m_Closed;
    bool m_asking = false;
};

} // namespace Runner
