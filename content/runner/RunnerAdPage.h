#pragma once
// The desktop's simulated advertisement: a full-screen page shown while the mobile services
// play an interstitial (closing itself after the ad's length, with a countdown) or a rewarded
// video (until it ends, when the reward arrives).

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

namespace Content::Runner {

class AdPage : public Engine::Component {
public:
    static constexpr const char* k_VideoText = "Your coins come when the video ends";

    Engine::Ref<Engine::SceneObject> page;
    Engine::Ref<Engine::UI::Label> countdown;

    /// "Closes in N" for the seconds left, rounded up.
    static std::string CountdownText(float secondsLeft);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Engine::Event<>::Subscription m_Shown;
    Engine::Event<bool>::Subscription m_Closed;
    bool m_interstitial = false;
    double m_shownAt = 0;
};

} // namespace Content::Runner
