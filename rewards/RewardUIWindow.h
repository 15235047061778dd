#pragma once
// The main menu's reward page: announces a wheel prize or the daily spin, shows the coin and
// gem balances, and has one claim button whose action the announcing code sets.
//
// Contract:
// - Show enables the canvas (or activates the page's object without one), rewrites the
//   balances and hides the reward picture's object when it has no picture. Hide undoes the
//   canvas or object switch.
// - SetClaimAction first removes the listeners code left on the claim button (an earlier use
//   left by the back key keeps its own), then adds one: a press removes the code listeners
//   and runs the action, so one press runs exactly one action, once.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/menus/IMainMenuPage.h"

#include <functional>
#include <string>

namespace TowerDefense::UI::HUD {
class TowerDefenseMainMenu;
}

class RewardUIWindow : public Engine::Component, public Core::UI::IMainMenuPage {
public:
    // Scene data; each may be left unset.
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::Label> currencyText;
    Engine::Ref<Engine::UI::Label> gemsCurrencyText;
    Engine::Ref<Engine::UI::Label> energyCurrencyText; // not driven by code
    Engine::Ref<Engine::UI::Label> titleText;
    Engine::Ref<Engine::UI::Label> rewardText;
    Engine::Ref<Engine::UI::Image> rewardImage;
    Engine::Ref<Engine::UI::Button> calimRewardButton;

    void Show() override;
    void Hide() override;
    /// Coins and gems in decimal, into the labels that are set.
    void UpdateCurrencyTexts();

    void SetTitle(const std::string& text);
    void SetRewardText(const std::string& text);
    /// The caption of the claim button's label (on it or below it).
    void SetClaimCaption(const std::string& text);
    /// Sets the picture and shows the picture's object exactly when there is one.
    void SetRewardPicture(const std::string& sprite);
    void SetClaimAction(std::function<void()> action);

    /// The menu's reward page, when it is one of these.
    static RewardUIWindow* Of(const TowerDefense::UI::HUD::TowerDefenseMainMenu& menu);
};
