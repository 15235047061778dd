#pragma once
// The daily free spin: when the main menu starts a day (86400 s) or more after the last grant,
// the reward page opens and one spin goes into the wallet.
//
// Contract:
// - First frame only. "LastRewardTime" (0 when absent) holds the UTC second of the last grant;
//   the day counts from that grant, not from midnight. A clock set back gives nothing until it
//   passes the last grant + 86400 again.
// - A grant adds the spin, rewrites the balances and stores the time at once, and opens the
//   reward page (claim: back) with its text at the end of that first frame, so the notice
//   lies over whatever page the scene's first frame opened (the coin offer, the level
//   select) and is the first thing seen. The title and picture are left as they are.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/menus/TowerDefenseMainMenu.h"

#include <cstdint>

class RewardManager : public Engine::Component {
public:
    static constexpr std::int64_t SECONDS_IN_ONE_DAY = 86400;

    // Scene data.
    Engine::Ref<TowerDefense::UI::HUD::TowerDefenseMainMenu> mainMenu;

    /// UTC seconds since 1970, from the world's wall clock.
    static std::int64_t GetCurrentTimeInSeconds();

protected:
    void Start() override;

private:
    void GrantDailySpin();
    Engine::Routine AnnounceAtEndOfFrame();
    void Announce();
};
