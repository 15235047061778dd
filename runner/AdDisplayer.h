#pragma once
// The runner's rewarded videos, through the mobile services: a video watched to the end
// raises CompleteRewardedAdToEarnCoins (the runner shows no other advertisements).
//
// Contract: one instance (the living one; a new one takes over when it is gone).
// CompleteRewardedAdToRecoverLostGame exists for scene data and is never raised here.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <string>

namespace Runner {

class AdDisplayer : public Engine::Component {
public:
    static AdDisplayer* Instance() { return s_Instance.get(); }

    static inline Engine::Event<> CompleteRewardedAdToEarnCoins;
    static inline Engine::Event<> CompleteRewardedAdToRecoverLostGame;

    // Scene data.
    bool watchAdToEarnCoins = true;
    std::int32_t rewardedCoins = 50;

    bool IsRewardedAdReady() const;
    /// False when no video could be shown.
    bool ShowRewardedAdToEarnCoins();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<AdDisplayer> s_Instance;
    Engine::Event<const std::string&, const std::string&, bool>::Subscription m_Completed;
    bool m_waiting = false;
};

} // namespace Runner
