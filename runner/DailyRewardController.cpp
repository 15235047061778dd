/*
 * Works out from one stored time whether the gift is due and how long is left, draws its size and
 * schedules the next one. Nothing is cached: both queries read the preference anew, so a call to
 * ResetNextRewardTime shows in the next query.
 */
#include "runner/DailyRewardController.h"

#include "data/PackedDateTime.h"
#include "data/PreferenceKeys.h"
#include "engine/scene/World.h"
#include "engine/time/Random.h"

namespace Runner {

using Core::Data::DateTime;
using Core::Data::DateTimeKind;
using Core::Data::k_TicksPerSecond;

void DailyRewardController::OnCreate() {
    if (DailyRewardController* existing = Instance(); existing && existing != this) {
        Engine::DestroyImmediate(sceneObject());
        return;
    }
    s_Instance = Engine::Ref<DailyRewardController>(this);
    Engine::DontDestroyOnLoad(sceneObject());
}

void DailyRewardController::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

TimeSpan DailyRewardController::TimeUntilReward() const {
    // Absent or unreadable: the gift is due now.
    std::optional<DateTime> next = PreferenceKeys::MerroNextDailyRewardTime.Get();
    if (!next)
        return {};
    // Now is taken on the same clock, UTC or local, as the stored time; mixing them would shift
    // the result by the zone's offset.
    DateTime now = next->kind == DateTimeKind::Utc ? Core::Data::UtcNow() : Core::Data::LocalNow();
    std::int64_t ticks = next->ticks - now.ticks;
    // Whole seconds toward zero, as the countdown's components read.
    return {ticks / k_TicksPerSecond};
}

bool DailyRewardController::CanRewardNow() const {
    std::optional<DateTime> next = PreferenceKeys::MerroNextDailyRewardTime.Get();
    if (!next)
        return true;
    DateTime now = next->kind == DateTimeKind::Utc ? Core::Data::UtcNow() : Core::Data::LocalNow();
    // Compares raw ticks, not whole seconds: with 0.4 s left the countdown already reads zero but
    // the gift is not yet due.
    return next->ticks - now.ticks <= 0;
}

std::int32_t DailyRewardController::GetRandomReward() const {
    // The engine's upper bound is exclusive, hence the + 1: 20 and 50 draw from Range(20, 51).
    return Engine::Random::Range(minRewardValue, maxRewardValue + 1);
}

void DailyRewardController::ResetNextRewardTime() {
    DateTime next = Core::Data::LocalNow();
    // Widened to 64 bits before multiplying; the default 6 hours give 21600 seconds.
    std::int64_t seconds = std::int64_t(rewardIntervalHours) * 3600 +
                           std::int64_t(rewardIntervalMinutes) * 60 + rewardIntervalSeconds;
    next.ticks += seconds * k_TicksPerSecond;
    PreferenceKeys::MerroNextDailyRewardTime.Set(next);
}

} // namespace Runner
