#pragma once
// A button of the level select page: it shows a level's name and description and, when
// clicked, has the main menu's loading page load the level's scene.
//
// Contract:
// - Initialize fetches the button from its own object; without a title label it keeps no
//   level (the button then opens nothing).
// - ButtonClicked does nothing while the button keeps no level (a locked copy, or one whose
//   template has no title label); otherwise it loads through the menu on its hierarchy's root.
// - When destroyed it removes the listeners code added to its button's click.
// - ShowProgress writes the level's number and colours one star image per star earned (open
//   and locked copies alike); unset parts are skipped.

#include "data/LevelList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <optional>
#include <string>
#include <vector>

namespace TowerDefense::UI {

class LevelSelectButton : public Engine::Component {
public:
    // Scene data.
    Engine::Ref<Engine::UI::Label> titleDisplay;
    Engine::Ref<Engine::UI::Label> description;
    Engine::Ref<Engine::UI::Label> numberDisplay;           // may be unset
    std::vector<Engine::Ref<Engine::UI::Image>> starImages; // left to right
    Engine::Color earnedStarColor{1.0f, 0.80f, 0.15f, 1};
    Engine::Color missingStarColor{1, 1, 1, 0.35f};

    void Initialize(const Core::Game::LevelItem& item);
    void ButtonClicked();
    /// The level's number in the list (from 1) and the stars earned on it.
    void ShowProgress(int number, int stars);

    /// The level this button opens, if any.
    const std::optional<Core::Game::LevelItem>& item() const { return m_Item; }
    Engine::UI::Button* button() const { return m_Button.get(); }

protected:
    void OnDestroy() override;

private:
    Engine::Ref<Engine::UI::Button> m_Button;
    std::optional<Core::Game::LevelItem> m_Item;
};

} // namespace TowerDefense::UI
