#pragma once
// The star-and-coins panel of an end screen (missions and battles): lights one picture per star
// earned, pays 500 coins per lit star into the game manager's wallet, counts the coin label up
// in steps of 5 (one step a frame) and shows the score.
//
// Contract: SetStars with 0 stars or fewer changes nothing, the score label included. Without a
// game manager the coins are not paid (logged) but the panel still shows them.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <vector>

class ScorePanel : public Engine::Component {
public:
    static constexpr std::int32_t k_CoinsPerStar = 500;
    static constexpr std::int32_t k_CounterStep = 5;

    // Scene data.
    std::vector<Engine::Ref<Engine::SceneObject>> starImages;
    Engine::Ref<Engine::UI::Label> RewardedCoins;
    Engine::Ref<Engine::UI::Label> ScoreText;
    Engine::Ref<Engine::UI::Label> HighScoreText; // kept for scene data; not driven

    void SetStars(std::int32_t stars, std::int32_t score);

private:
    void GiveReward(std::int32_t coins);
    Engine::Routine Counter(std::int32_t number);
};
