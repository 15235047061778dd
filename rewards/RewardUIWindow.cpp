/*
 * Fills and shows the page that presents one reward. Of finds the page in a menu, the setters
 * write its texts, picture, button caption and claim action, and Show makes it visible with the
 * current balances. The setters and Show are independent: content set while the page is hidden is
 * there when it appears. References to labels, picture and button that the scene leaves unset are
 * skipped.
 */
#include "rewards/RewardUIWindow.h"

#include "data/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "ui/menus/TowerDefenseMainMenu.h"

namespace {
void SetText(const Engine::Ref<Engine::UI::Label>& label, const std::string& text) {
    if (label)
        label->text = text;
}
} // namespace

void RewardUIWindow::Show() {
    if (canvas)
        canvas->SetEnabled(true);
    else
        sceneObject().SetActive(true);
    UpdateCurrencyTexts();
    // This step only hides. The picture's object is switched on by SetRewardPicture, when it gets
    // a non-empty sprite.
    if (rewardImage && rewardImage->sprite.empty())
        rewardImage->sceneObject().SetActive(false);
}

void RewardUIWindow::Hide() {
    if (canvas)
        canvas->SetEnabled(false);
    else
        sceneObject().SetActive(false);
}

void RewardUIWindow::UpdateCurrencyTexts() {
    auto* wallet = TowerDefense::Game::GameManager::instance();
    if (!wallet)
        return;
    SetText(currencyText, std::to_string(wallet->GetCurrency()));
    SetText(gemsCurrencyText, std::to_string(wallet->GetGems()));
}

void RewardUIWindow::SetTitle(const std::string& text) {
    SetText(titleText, text);
}

void RewardUIWindow::SetRewardText(const std::string& text) {
    SetText(rewardText, text);
}

void RewardUIWindow::SetClaimCaption(const std::string& text) {
    if (!calimRewardButton)
        return;
    if (auto* caption =
            calimRewardButton->sceneObject().GetComponentInChildren<Engine::UI::Label>(true))
        caption->text = text;
}

void RewardUIWindow::SetRewardPicture(const std::string& sprite) {
    if (!rewardImage)
        return;
    rewardImage->sprite = sprite;
    rewardImage->sceneObject().SetActive(!sprite.empty());
}

void RewardUIWindow::SetClaimAction(std::function<void()> action) {
    Engine::UI::Button* button = calimRewardButton.get();
    if (!button)
        return;
    button->onClick.RemoveAllListeners();
    Engine::Ref<Engine::UI::Button> self(button);
    button->onClick.AddListener([self, action = std::move(action)] {
        // Clearing comes before the action, so an action that calls SetClaimAction for a follow-up
        // reward does not have its new listener wiped afterwards.
        if (Engine::UI::Button* b = self.get())
            b->onClick.RemoveAllListeners();
        if (action)
            action();
    });
}

// The cast gives null when the menu's reward page is some other page type, so callers must check
// the result.
RewardUIWindow* RewardUIWindow::Of(const TowerDefense::UI::HUD::TowerDefenseMainMenu& menu) {
    return dynamic_cast<RewardUIWindow*>(menu.rewardPage.component());
}
