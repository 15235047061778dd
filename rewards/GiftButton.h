#pragma once
// A claim button of one of the two reward calendars: while a claim is possible its caption
// says what it pays ("Daily Gift: 150 Coins"); while not, when the next claim comes ("Daily
// Gift in 5:02:10"), rewritten as the time passes. A press when nothing can be claimed is
// refused with a toast that says how long is left, instead of doing nothing.
//
// Contract: the caption is refreshed on the first frame and at least once a second (real
// time); the button stays interactable, so a press always answers.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <string>

class GiftButton : public Engine::Component {
public:
    enum class Calendar { Daily, Timed };

    // Scene data.
    Calendar calendar = Calendar::Daily;
    int timedIndex = 0; // the timed prize this button claims
    std::string title = "Daily Gift";
    Engine::Ref<Engine::UI::Label> caption;

    /// Claims the prize, or says why not.
    void Claim();
    /// The caption for the calendar's state now.
    std::string CaptionNow() const;

protected:
    void Start() override;
    void Update() override;

private:
    std::int64_t SecondsLeft() const;
    std::string PrizeText() const;
    void Refresh();

    float m_sinceRefresh = 0;
};

/// "5:02:10" for hours, "4:05" under an hour.
std::string ClockText(std::int64_t seconds);
