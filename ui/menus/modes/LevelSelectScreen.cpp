/*
 * Builds the level buttons once, from the game manager's level list and the stars earned so far.
 * Start checks the scene data, adds an open or locked copy for each level, moves the spacer to the
 * end and finally links the buttons for navigation. Showing and hiding the page only add a camera
 * clip to the base behaviour and do not rebuild anything, so stars earned later do not change the
 * buttons already made.
 */
#include "ui/menus/modes/LevelSelectScreen.h"

#include "data/GameManager.h"
#include "engine/platform/Log.h"
#include "ui/menus/modes/LevelSelectButton.h"

namespace TowerDefense::UI {

namespace {
// Stars on the level before that open the next one.
constexpr std::int32_t k_StarsToOpenNext = 2;
} // namespace

void LevelSelectScreen::Show() {
    SimpleMainMenuPage::Show();
    PlayCameraClip(enterCameraAnim);
}

void LevelSelectScreen::Hide() {
    SimpleMainMenuPage::Hide();
    PlayCameraClip(exitCameraAnim);
}

void LevelSelectScreen::PlayCameraClip(const std::string& clip) {
    if (cameraAnimator && !clip.empty())
        cameraAnimator->Play(clip);
}

void LevelSelectScreen::Start() {
    Game::GameManager* manager = Game::GameManager::instance();
    if (!manager)
        return;
    m_LevelList = manager->levelList;
    // Everything below dereferences the layout, both templates and the list without further
    // checks, so this test has to come first.
    if (!CanBuild())
        return;
    const std::vector<Core::Game::LevelItem>& levels = m_LevelList->levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        // The test for i == 0 also keeps levels[i - 1] in range. With 3, 1 and 0 stars on three
        // levels, the second is open because 3 reaches 2, and the third is locked because 1 does
        // not.
        const bool open =
            i == 0 || manager->GetStarsForLevel(levels[i - 1].id) >= k_StarsToOpenNext;
        const int number = int(i) + 1;
        const int stars = manager->GetStarsForLevel(levels[i].id);
        if (open)
            AddButton(*selectionTemplate, &levels[i], number, stars);
        else
            AddButton(*lockTemplate, nullptr, number, stars);
    }
    if (Engine::SceneObject* spacer = rightBuffer.get()) {
        // The spacer is itself one of the parent's children, so the last index is childCount() -
        // 1: with five children it moves to index 4. This runs after the loop because each new
        // copy adds a child.
        if (Engine::Transform* parent = spacer->transform().parent())
            spacer->transform().SetSiblingIndex(parent->childCount() - 1);
    }
    LinkNavigation();
}

// Logs just the first missing item, in the order tested here; a scene lacking several reports the
// next one once the first is set.
bool LevelSelectScreen::CanBuild() const {
    const char* missing = !layout              ? "layout"
                          : !selectionTemplate ? "selection template"
                          : !lockTemplate      ? "lock template"
                          : !m_LevelList       ? "level list"
                                               : nullptr;
    if (missing)
        Engine::Log::Error(std::string("[UI] Level select ") + sceneObject().name + " has no " +
                           missing + "; no level buttons");
    return missing == nullptr;
}

// Progress is shown on both kinds of copy, but only an open one is given its level; a locked one
// keeps none, so its click opens nothing. The openLevel pointer is needed only during this call,
// as the button stores its own copy.
void LevelSelectScreen::AddButton(const Engine::Template& buttonTemplate,
                                  const Core::Game::LevelItem* openLevel, int number, int stars) {
    Engine::SceneObject& copy = buttonTemplate.Instantiate(&layout->transform());
    copy.transform().SetLocalScale(Engine::Vector3::one());
    if (auto* levelButton = copy.GetComponent<LevelSelectButton>())
        levelButton->ShowProgress(number, stars);
    if (openLevel) {
        if (auto* levelButton = copy.GetComponent<LevelSelectButton>())
            levelButton->Initialize(*openLevel);
        else
            Engine::Log::Error("[UI] Level button template " + buttonTemplate.name() +
                               " has no LevelSelectButton");
    }
    // Taken from the copy itself: a locked copy is never initialised.
    auto* button = copy.GetComponent<Engine::UI::Button>();
    if (!button) {
        Engine::Log::Error("[UI] Level button template " + buttonTemplate.name() +
                           " has no button");
        return;
    }
    // Locked buttons join the list too and take part in navigation. A copy without a button was
    // skipped above, so an index here can be lower than the level's place in the list.
    m_Buttons.emplace_back(button);
}

// Runs after all buttons exist, because each one refers to its right neighbour. With three
// buttons, the middle one links to the first and third, the first goes left to backButton, and the
// last has an empty right link.
void LevelSelectScreen::LinkNavigation() {
    using Engine::UI::Selectable;
    const size_t count = m_Buttons.size();
    for (size_t i = 0; i < count; ++i) {
        Engine::UI::Button* button = m_Buttons[i].get();
        if (!button)
            continue;
        Engine::UI::Navigation& navigation = button->navigation;
        navigation.selectOnLeft = i == 0 ? Engine::Ref<Selectable>(backButton)
                                         : Engine::Ref<Selectable>(m_Buttons[i - 1]);
        navigation.selectOnRight =
            i + 1 < count ? Engine::Ref<Selectable>(m_Buttons[i + 1]) : Engine::Ref<Selectable>();
    }
}

} // namespace TowerDefense::UI
