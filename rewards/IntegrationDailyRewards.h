#pragma once
// Books the prizes of the daily rewards calendar: each claimed day's coins go into the wallet
// and onto the running total "MY_REWARD_KEY" (flushed). Listens only while enabled.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"

class IntegrationDailyRewards : public Engine::Component {
public:
    void OnClaimPrizeDailyRewards(int day);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Event<int>::Connection m_claims;
};
