#pragma once
// The gift-opening page: a gift box that shakes for 2 s, grows, and opens on a count-up of the
// coins with a tick each, then the congratulations and a sunburst for 3 s.
//
// Contract: Reward(value) credits the coins to the runner wallet at once when it accepts them
// (the count-up only shows them), so a page torn down mid-animation loses nothing. A reward
// that arrives while another one plays is queued and shown after it. It is refused (false)
// only when there is no runner wallet to pay into. Close() hides the page unless it is
// rewarding.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <deque>

namespace Runner {

class RewardUIController : public Engine::Component {
public:
    static constexpr float k_ShakeSeconds = 2;
    static constexpr float k_ShakeStep = 0.07f;
    static constexpr float k_GrowSeconds = 0.15f;
    static constexpr float k_TickSeconds = 0.03f;
    static constexpr float k_CelebrateSeconds = 3;

    // Scene data.
    Engine::Ref<Engine::SceneObject> animatedGiftBox;
    Engine::Ref<Engine::SceneObject> congratsText, sunburst, reward;
    Engine::Ref<Engine::UI::Label> rewardText;

    bool isRewarding = false;

    bool Reward(std::int32_t value);
    void Close();
    /// Rewards accepted and waiting for their animation.
    int queued() const { return int(m_queue.size()); }

protected:
    void OnDisable() override;

private:
    Engine::Routine Play();
    static void SetActive(const Engine::Ref<Engine::SceneObject>& o, bool active);

    std::deque<std::int32_t> m_queue;
};

} // namespace Runner
