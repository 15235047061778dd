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

#include "data/LevelList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

#include <optional>

namespace TowerDefense::UI {

class LevelSelectButton : public Engine::Component {
public:
    // Scene data.
    Engine::Ref<Engine::UI::Label> titleDisplay;
    Engine::Ref<Engine::UI::Label> description;

    void Initialize(const Core::Game::LevelItem& item);
    void ButtonClicked();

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
