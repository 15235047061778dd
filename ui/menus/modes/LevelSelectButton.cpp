/*
 * Fills a level button's labels and star images, and passes its level's scene name to the main
 * menu's loading page on a click. The stored level decides whether a click does anything.
 */
#include "ui/menus/modes/LevelSelectButton.h"

#include "ui/menus/modes/MainMenuLoading.h"

namespace TowerDefense::UI {

void LevelSelectButton::Initialize(const Core::Game::LevelItem& item) {
    if (!m_Button)
        m_Button = Engine::Ref<Engine::UI::Button>(GetComponent<Engine::UI::Button>());
    if (!titleDisplay)
        return;
    // Kept as a copy, so a later click does not depend on the caller's item.
    m_Item = item;
    titleDisplay->text = item.name;
    if (description)
        description->text = item.description;
}

void LevelSelectButton::ShowProgress(int number, int stars) {
    if (numberDisplay)
        numberDisplay->text = std::to_string(number);
    // With 2 stars and three images, indexes 0 and 1 get the earned colour and index 2 the missing
    // one.
    for (size_t s = 0; s < starImages.size(); ++s)
        if (Engine::UI::Image* star = starImages[s].get())
            star->color = int(s) < stars ? earnedStarColor : missingStarColor;
}

void LevelSelectButton::ButtonClicked() {
    if (!m_Item)
        return;
    LoadThroughMainMenu(*this, m_Item->sceneName);
}

void LevelSelectButton::OnDestroy() {
    // A copy never initialised has not fetched its button yet.
    Engine::UI::Button* b = m_Button ? m_Button.get() : GetComponent<Engine::UI::Button>();
    if (b)
        b->onClick.RemoveAllListeners();
}

} // namespace TowerDefense::UI
