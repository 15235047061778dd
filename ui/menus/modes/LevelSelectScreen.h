#pragma once
// The level select page: one button per level of the game manager's level list, in list
// order. The first level is always open; each later one opens once the level before it was
// completed with at least two stars, and shows a locked button until then.
//
// Contract:
// - The buttons are built on the page's first frame, once per load of the menu scene. Without
//   a game manager the page shows no buttons; a missing layout, template or level list is
//   logged and the page shows no buttons either.
// - An open button is a copy of selectionTemplate initialised with its level; a locked one a
//   copy of lockTemplate left as its template made it. Both go under `layout` keeping their
//   local placement, scaled to 1, and are chained left and right: the first one's left is
//   backButton, the last one has no right neighbour. Other navigation settings stay.
// - rightBuffer, when set, is moved after the buttons.
// - Show and Hide play the enter and exit camera clips when the animation and clip are set.

#include "data/LevelList.h"
#include "engine/animation/Animation.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/menus/SimpleMainMenuPage.h"

#include <string>
#include <vector>

namespace TowerDefense::UI {

class LevelSelectScreen : public SimpleMainMenuPage {
public:
    // Scene data.
    Engine::TemplateRef selectionTemplate; // its root carries a LevelSelectButton
    Engine::TemplateRef lockTemplate;
    Engine::Ref<Engine::UI::LayoutGroup> layout;
    Engine::Ref<Engine::SceneObject> rightBuffer; // may be unset
    Engine::Ref<Engine::UI::Button> backButton;
    Engine::Ref<Engine::Animation> cameraAnimator; // may be unset
    std::string enterCameraAnim;
    std::string exitCameraAnim;

    void Show() override;
    void Hide() override;

    /// The level buttons in level order.
    const std::vector<Engine::Ref<Engine::UI::Button>>& buttons() const { return m_Buttons; }

protected:
    void Start() override;

private:
    bool CanBuild() const;
    /// A copy of the template showing the level's number and stars; opening the level when
    /// `openLevel` is given.
    void AddButton(const Engine::Template& buttonTemplate, const Core::Game::LevelItem* openLevel,
                   int number, int stars);
    void LinkNavigation();
    void PlayCameraClip(const std::string& clip);

    const Core::Game::LevelList* m_LevelList = nullptr;
    std::vector<Engine::Ref<Engine::UI::Button>> m_Buttons;
};

} // namespace TowerDefense::UI
