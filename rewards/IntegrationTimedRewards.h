#pragma once
// Books the prizes of the timed rewards: each claimed prize's coins go into the wallet, as the
// daily prizes do, and onto the running total "MY_REWARD_KEY" (flushed). Listens only while
// enabled.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"

class IntegrationTimedRewards : public Engine::Component {
public:
    void OnClaimPrizeTimedRewards(int index);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Event<int>::Connection m_claims;
};
