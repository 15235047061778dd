/*
 * Builds the menu's pages for choosing a ride, picking a level, setting options and showing a
 * load, all under one menu canvas. A builder makes its page, fills it with controls, wires their
 * events to the page or the menu, and stores the page in the matching field of the menu. The level
 * page receives no cards here, only an open and a locked template. The menu must exist before the
 * builders run, because they write to it and some buttons call it.
 */
#include "content/modes/ModePages.h"

#include "data/PreferenceKeys.h"
#include "engine/platform/Device.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/menus/modes/LevelSelectButton.h"

namespace Content::Modes {

using namespace Content::Menu;
using Engine::SceneObject;
using Engine::Vector2;
using TowerDefense::UI::LevelSelectButton;
using TowerDefense::UI::LevelSelectScreen;
using TowerDefense::UI::LoadingMenu;
using TowerDefense::UI::OptionsMenu;

namespace {
constexpr Vector2 k_LevelCell{270, 150};

// The level's number in a badge at the top left of its card.
void NumberBadge(SceneObject& card, LevelSelectButton& level, Engine::Color color) {
    SceneObject& badge = Place(card, "Number", {0, 1}, {40, 40}, {8, -8});
    Engine::UI::Image& disc = badge.AddComponent<Engine::UI::Image>();
    disc.sprite = "circle";
    disc.color = color;
    // Lets a press on the badge through to the card's button beneath.
    disc.raycastTarget = false;
    // Left empty here; the level button holds the text, so the number can be filled in for each
    // card.
    level.numberDisplay = Text(badge, "Text", "", 22, Colors::White, true);
}

// A level's card: its number, name, stars earned and description; the whole card a button.
Engine::TemplateRef OpenLevelTemplate() {
    // The static makes the template once, on the first call; later calls return the same one.
    static const Engine::TemplateRef tpl = Engine::MakeTemplate("LevelButton", [](SceneObject& o) {
        TemplateCard(o, k_LevelCell, Colors::Card);
        Engine::UI::Button& button = o.AddComponent<Engine::UI::Button>();
        auto& level = o.AddComponent<LevelSelectButton>();
        // The name first: it is the card's label (what a script's click-label finds).
        SceneObject& title = Place(o, "Title", {0.5f, 1}, {170, 44}, {0, -8});
        level.titleDisplay = Text(title, "Text", "", 26, Colors::Ink, true);
        NumberBadge(o, level, Colors::Sky);
        SceneObject& stars = Place(o, "Stars", {0.5f, 1}, {100, 28}, {0, -56});
        // The stars sit at 0, 36 and 72, and the last ends at 100, the width of the row. They are
        // added from left to right, so an index in starImages is also a place in the row.
        for (int s = 0; s < 3; ++s)
            level.starImages.push_back(Picture(stars, "Star" + std::to_string(s), {0, 0.5f},
                                               {28, 28}, {36.0f * float(s), 0}, k_StarSprite));
        level.missingStarColor = {0.3f, 0.3f, 0.3f, 0.3f};
        SceneObject& about = Place(o, "Description", {0.5f, 0}, {250, 60}, {0, 6});
        level.description = Text(about, "Text", "", 17, Colors::Ink);
        WireTo(button.onClick, level, &LevelSelectButton::ButtonClicked);
    });
    return tpl;
}

// A locked level: a greyed card with its number and a lock, pressing it does nothing.
Engine::TemplateRef LockedLevelTemplate() {
    static const Engine::TemplateRef tpl =
        Engine::MakeTemplate("LockedLevelButton", [](SceneObject& o) {
            TemplateCard(o, k_LevelCell, Colors::Stone);
            // The button is switched off and its click is not wired either. Title, description and
            // star images stay unset on a locked card, so code that fills cards must not count on
            // them.
            o.AddComponent<Engine::UI::Button>().interactable = false;
            auto& level = o.AddComponent<LevelSelectButton>();
            Picture(o, "Lock", {0.5f, 0.5f}, {64, 64}, {0, 14}, k_LockSprite);
            Text(Place(o, "Caption", {0.5f, 0}, {250, 40}, {0, 8}), "Text", "Locked", 22,
                 Colors::White, true);
            NumberBadge(o, level, Colors::Ink);
        });
    return tpl;
}

// The caption on the left of an options row.
void OptionCaption(SceneObject& page, const std::string& name, const std::string& caption,
                   float y) {
    Text(Place(page, name + "Caption", {0.5f, 1}, {320, 56}, {-220, y}), "Text", caption, 26,
         Colors::White, true)
        .alignment = Engine::UI::TextAnchor::MiddleLeft;
}

// A caption on the left of a row and the row's object (for its control) on the right.
SceneObject& OptionRow(SceneObject& page, const std::string& name, const std::string& caption,
                       float y) {
    OptionCaption(page, name, caption, y);
    // Measured from the page's middle, the caption spans -380 to -60 and the control 10 to 390, so
    // a wider caption has 70 to spare before it runs into the control.
    return Place(page, name, {0.5f, 1}, {380, 40}, {200, y});
}

Engine::UI::Slider& OptionSlider(SceneObject& page, const std::string& name,
                                 const std::string& caption, float y) {
    return OptionRow(page, name, caption, y).AddComponent<Engine::UI::Slider>();
}
} // namespace

namespace {
using ModeSelection = Core::UI::ShowModeSectionMenu;

// The places to ride, in the order they are offered: a new mode is one more line. The page
// puts them in one column, or in two when there are more than three.
struct ModeEntry {
    const char* name;
    const char* text;
    Engine::Color color;
    void (*press)(ModeSelection& page, Content::Menu::Menu& menu);
};
// The lambdas capture nothing, which lets them convert to the plain function pointer `press`. Each
// takes both the page and the menu, because Missions opens another menu page while the others load
// a scene through this page.
const ModeEntry k_ModeEntries[] = {
    {"OpenWorldButton", "Open World", Colors::Grass,
     [](ModeSelection& page, Content::Menu::Menu&) { page.LoadOpenWorldScene(); }},
    {"HorseRaceButton", "Horse Race", Colors::Sun,
     [](ModeSelection& page, Content::Menu::Menu&) { page.LoadHorseRacingScene(); }},
    {"MissionsButton", "Missions", Colors::Sky,
     [](ModeSelection&, Content::Menu::Menu& menu) { menu.ShowLevelSelectMenu(); }},
    {"RunnerButton", "Runner", Colors::Berry,
     [](ModeSelection& page, Content::Menu::Menu&) { page.LoadLevelWithName("Runner"); }},
    {"AdventureButton", "Adventure", Engine::Color{0.55f, 0.38f, 0.85f, 1},
     [](ModeSelection& page, Content::Menu::Menu&) { page.LoadLevelWithName("AdventureZone1"); }},
};
} // namespace

Core::UI::ShowModeSectionMenu& BuildModeSelectionPage(SceneObject& menuCanvas,
                                                      Content::Menu::Menu& menu) {
    auto& page = MakePage<ModeSelection>(menuCanvas, "ModeSelectionPage");
    SceneObject& o = page.sceneObject();
    Heading(o, "Choose Your Ride");
    const int count = int(std::size(k_ModeEntries));
    const int columns = count > 3 ? 2 : 1;
    // Rounds up, so an odd entry still gets a row: five entries in two columns make (5 + 1) / 2 =
    // 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vector2 size{360, 92}, step{size.x + 32, size.y + 22};
    for (int i = 0; i < count; ++i) {
        const ModeEntry& entry = k_ModeEntries[i];
        const int column = i % columns, row = i / columns;
        // Centres the grid on the page, then lowers it by 10. With five entries the columns stand
        // at -196 and 196 and the rows at 104, -10 and -124; the fifth button lands at (-196,
        // -124), in the left column and not in the middle.
        const Vector2 at{(float(column) - float(columns - 1) * 0.5f) * step.x,
                         (float(rows - 1) * 0.5f - float(row)) * step.y - 10};
        // The click comes long after this function has returned, so the lambda holds Refs and a
        // copy of the function pointer. If the page or the menu is gone by then, the press does
        // nothing.
        MakeButton(o, entry.name, entry.text, {0.5f, 0.5f}, size, at, entry.color,
                   [pageRef = Engine::Ref<ModeSelection>(page),
                    menuRef = Engine::Ref<Content::Menu::Menu>(menu), press = entry.press] {
                       if (pageRef && menuRef)
                           press(*pageRef.get(), *menuRef.get());
                   });
    }
    BackButton(o, menu);
    menu.modeSelectionUi = page;
    return page;
}

LevelSelectScreen& BuildLevelSelectPage(SceneObject& menuCanvas, Content::Menu::Menu& menu) {
    auto& page = MakePage<LevelSelectScreen>(menuCanvas, "LevelSelectPage");
    SceneObject& o = page.sceneObject();
    Heading(o, "Levels");
    // Room for four cells and three gaps across, 1140, and two cells and one gap down, 320. The
    // cell size is written out here, so a change to k_LevelCell or the spacing must be repeated.
    SceneObject& grid =
        Place(o, "Levels", {0.5f, 0.5f}, {4 * 270 + 3 * 20, 2 * 150 + 20}, {0, -20});
    auto& layout = grid.AddComponent<Engine::UI::GridLayoutGroup>();
    layout.cellSize = k_LevelCell;
    layout.spacing = {20, 20};
    layout.constraint = Engine::UI::GridConstraint::FixedColumnCount;
    // Four columns match the width above. Eight cards fill the two rows, and more would run on
    // below the box.
    layout.constraintCount = 4;
    layout.childAlignment = Engine::UI::TextAnchor::UpperCenter;
    // Has a rect but nothing to draw. It must be a child of the grid for the layout to arrange it
    // with the cards, and the page gets it as its right buffer.
    SceneObject& spacer = grid.CreateChild("Spacer");
    spacer.AddComponent<Engine::UI::RectTransform>();
    page.layout = layout;
    page.rightBuffer = spacer;
    page.selectionTemplate = OpenLevelTemplate();
    page.lockTemplate = LockedLevelTemplate();
    page.backButton = BackButton(o, menu);
    menu.levelSelectMenu = page;
    return page;
}

LoadingMenu& BuildLoadingPage(SceneObject& menuCanvas, Content::Menu::Menu& menu) {
    auto& page = MakePage<LoadingMenu>(menuCanvas, "LoadingPage");
    SceneObject& o = page.sceneObject();
    // Created before the heading and the slider, so that as the earlier sibling it is drawn behind
    // them.
    Engine::SceneObject& shade = Fill(o, "Shade");
    shade.AddComponent<Engine::UI::Image>().color = Colors::Shade;
    Heading(o, "Loading");
    auto& slider = Place(o, "ProgressSlider", {0.5f, 0.5f}, {640, 36}, {0, -20})
                       .AddComponent<Engine::UI::Slider>();
    slider.interactable = false; // it shows the load; the player does not set it
    page.loadingSlider = slider;
    menu.loadingMenu = page;
    return page;
}

OptionsMenu& BuildOptionsPage(SceneObject& menuCanvas, Content::Menu::Menu& menu) {
    auto& page = MakePage<OptionsMenu>(menuCanvas, "OptionsPage");
    SceneObject& o = page.sceneObject();
    Heading(o, "Options");
    struct Volume {
        const char* name;
        const char* caption;
        // A pointer to a member of the page, so the loop below can store each slider in its own
        // field.
        Engine::Ref<Engine::UI::Slider> OptionsMenu::*field;
    };
    const Volume volumes[] = {
        {"MasterVolume", "Master Volume", &OptionsMenu::masterSlider},
        {"SfxVolume", "Sound Effects", &OptionsMenu::sfxSlider},
        {"MusicVolume", "Music", &OptionsMenu::musicSlider},
    };
    // Offset from the top of the page, lowered by 70 after each row: the volumes sit at -190, -260
    // and -330, look sensitivity at -400, quality at -470 and post processing at -540. A row added
    // in between moves the later ones down by itself.
    float y = -190;
    for (const Volume& v : volumes) {
        Engine::UI::Slider& slider = OptionSlider(o, v.name, v.caption, y);
        // All three sliders call the same method, so it is not told which one moved.
        WireTo(slider.onValueChanged, page, &OptionsMenu::UpdateVolumes);
        page.*v.field = slider;
        y -= 70;
    }
    Engine::UI::Slider& sensitivity = OptionSlider(o, "LookSensitivity", "Look Sensitivity", y);
    // Set before the handler is wired, so a value pushed up to the new minimum cannot call the
    // page while its slider field is still empty.
    sensitivity.SetRange(1, 10);
    WireTo(sensitivity.onValueChanged, page, &OptionsMenu::LookSensitivity);
    page.touchSensitivitySlider = sensitivity;
    y -= 70;

    auto& quality =
        OptionRow(o, "Quality", "Graphics Quality", y).AddComponent<Engine::UI::Dropdown>();
    // The names go in before the value is set, so that index 0 has an entry to stand for.
    quality.options = Engine::QualitySettings::names();
    quality.fontSize = 24;
    // Starts at the lowest level, so a first refresh changes it to the default it shows and
    // applies that same level.
    quality.SetValueWithoutNotify(0);
    WireTo(quality.onValueChanged, page, &OptionsMenu::QuailtySettings);
    page.quailtyDropDown = quality;
    y -= 70;

    // Placed by hand because OptionRow would make it 380 wide. At x = 30 and 48 wide its left edge
    // is at 6, close to the 10 where the other controls begin.
    SceneObject& postRow = Place(o, "PostProcessing", {0.5f, 1}, {48, 48}, {30, y});
    OptionCaption(o, "PostProcessing", "Post Processing", y);
    auto& toggle = postRow.AddComponent<Engine::UI::Toggle>();
    // The page keeps no reference to the switch; it shows the stored choice from the start.
    toggle.SetIsOnWithoutNotify(PreferenceKeys::PostProcessing.Get() == 1);
    WireTo(toggle.onValueChanged, page, &OptionsMenu::PostProcessingToggle);

    BackButton(o, menu);
    menu.optionsMenu = page;
    return page;
}

// The returned references can be dropped, since each builder has already stored its page in the
// menu.
void BuildModePages(SceneObject& menuCanvas, Content::Menu::Menu& menu) {
    BuildModeSelectionPage(menuCanvas, menu);
    BuildLevelSelectPage(menuCanvas, menu);
    BuildOptionsPage(menuCanvas, menu);
    BuildLoadingPage(menuCanvas, menu);
}

} // namespace Content::Modes
