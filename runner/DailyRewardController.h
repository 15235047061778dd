#pragma once
// The runner's timed daily gift: due when the stored next gift time
// ("MERRO_NEXT_DAILY_REWARD_TIME") has come, or at once when nothing (or nothing readable) is
// stored; a gift is a random number of coins in [minRewardValue, maxRewardValue].
//
// Contract: one instance, living on across scene loads (a later copy destroys its whole object
// at once). Times are the local wall clock of the world.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <cstdint>

namespace Runner {

/// The components of a span of time, as the gift's countdown shows them.
struct TimeSpan {
    std::int64_t totalSeconds = 0;
    std::int64_t Hours() const { return totalSeconds / 3600; }
    std::int64_t Minutes() const { return totalSeconds / 60 % 60; }
    std::int64_t Seconds() const { return totalSeconds % 60; }
};

class DailyRewardController : public Engine::Component {
public:
    static DailyRewardController* Instance() { return s_Instance.get(); }

    // Scene data.
    bool disable = false;
    std::int32_t rewardIntervalHours = 6;
    std::int32_t rewardIntervalMinutes = 0;
    std::int32_t rewardIntervalSeconds = 0;
    std::int32_t minRewardValue = 20;
    std::int32_t maxRewardValue = 50;

    bool CanRewardNow() const;
    TimeSpan TimeUntilReward() const;
    /// Uniform in [minRewardValue, maxRewardValue].
    std::int32_t GetRandomReward() const;
    /// The next gift one interval from now, stored and written out at once.
    void ResetNextRewardTime();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<DailyRewardController> s_Instance;
};

} // namespace Runner
