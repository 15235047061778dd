/*
 * Shows and hides a page through its canvas, or its whole object when it has none, and refreshes
 * the wallet's figures on each showing.
 */
#include "ui/menus/SimpleMainMenuPage.h"

#include "data/GameManager.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace {
using TowerDefense::Game::GameManager;

void WriteAmount(const Engine::Ref<Engine::UI::Label>& label, std::int32_t amount) {
    if (label)
        label->text = std::to_string(amount);
}
} // namespace

void SimpleMainMenuPage::Show() {
    // A page that is shown again is in use again, so Back may return to it.
    m_spent = false;
    SetShown(true);
    // The spins too: a page that carries a spin counter must not show a stale count.
    UpdateCurrencyTexts();
}

void SimpleMainMenuPage::Hide() {
    SetShown(false);
}

void SimpleMainMenuPage::UpdateCurrencyTexts() {
    GameManager* wallet = GameManager::instance();
    // Without a manager the labels keep their text.
    if (!wallet)
        return;
    WriteAmount(currencyText, wallet->GetCurrency());
    WriteAmount(spinsText, wallet->GetSpin());
}

void SimpleMainMenuPage::SetShown(bool shown) {
    if (canvas)
        canvas->SetEnabled(shown);
    else
        sceneObject().SetActive(shown);
}
