/*
 * Checks the level page, which builds a row of buttons from two templates and the player's
 * progress, and the mode page, which loads scenes by name. In the level tests BuildPage assembles
 * the page, a test may then change or remove pieces, and the first stepped frame makes the
 * buttons, so such changes must come before that frame. A click goes from the button to its
 * LevelSelectButton and on to the menu on the root, which shows the loading page and then changes
 * the scene.
 */
#include "ModesRig.h"

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UISystem.h"
#include "ui/menus/modes/LevelSelectButton.h"
#include "ui/menus/modes/LevelSelectScreen.h"
#include "ui/menus/modes/ShowModeSectionMenu.h"

#include <gtest/gtest.h>

#include <map>

using namespace ModesTesting;
using Engine::SceneObject;
using Engine::UI::Button;
using Engine::UI::NavigationMode;
using TowerDefense::UI::LevelSelectButton;
using TowerDefense::UI::LevelSelectScreen;

namespace {

// An open-level button: a LevelSelectButton whose title and description are its children and
// whose click is wired to ButtonClicked. Its navigation is explicit, with an up link inside it.
Engine::TemplateRef SelectionTemplate(bool withTitle = true) {
    // Passing false leaves titleDisplay unset, which makes an open copy that ends up with no
    // level.
    return Engine::MakeTemplate("Open", [withTitle](SceneObject& root) {
        Button& button = root.AddComponent<Button>();
        auto& levelButton = root.AddComponent<LevelSelectButton>();
        if (withTitle)
            levelButton.titleDisplay = root.CreateChild("Title").AddComponent<Engine::UI::Label>();
        levelButton.description = root.CreateChild("Description").AddComponent<Engine::UI::Label>();
        // The listener holds a Ref and tests it, because the component can be destroyed while its
        // button lives on. A plain pointer would then dangle.
        button.onClick.AddWiredListener([self = Engine::Ref<LevelSelectButton>(levelButton)] {
            if (self)
                self->ButtonClicked();
        });
        Engine::UI::Navigation& navigation = button.navigation;
        navigation.mode = NavigationMode::Explicit;
        // Gives the up link a target, so the chain test can see that linking left and right leaves
        // the other settings alone.
        navigation.selectOnUp = root.CreateChild("Star").AddComponent<Button>();
        // A scale other than one lets a test see that the screen resets it on the copies.
        root.transform().SetLocalScale({2, 2, 2});
    });
}

// A locked button. Its click is wired to ButtonClicked too, as a careless template might be.
Engine::TemplateRef LockTemplate() {
    return Engine::MakeTemplate("Locked", [](SceneObject& root) {
        Button& button = root.AddComponent<Button>();
        auto& levelButton = root.AddComponent<LevelSelectButton>();
        levelButton.titleDisplay = root.CreateChild("Title").AddComponent<Engine::UI::Label>();
        button.onClick.AddWiredListener([self = Engine::Ref<LevelSelectButton>(levelButton)] {
            if (self)
                self->ButtonClicked();
        });
    });
}

// The base class is constructed first, so its world is there when menuRoot is made. The pointers
// stay null until BuildPage runs.
struct LevelSelectRig : ModesRig {
    MenuRoot menuRoot;
    LevelSelectScreen* screen = nullptr;
    Engine::UI::LayoutGroup* layout = nullptr;
    SceneObject* spacer = nullptr;
    Button* back = nullptr;

    explicit LevelSelectRig(std::vector<LevelItem> list = FourLevels(), bool withManager = true)
        : ModesRig(std::move(list), withManager) {}

    // The page two levels below the menu root, as in the menu scene.
    void BuildPage() {
        SceneObject& canvas = menuRoot.root->CreateChild("Canvas");
        screen = &AddPage<LevelSelectScreen>(canvas, "LevelSelect");
        SceneObject& page = screen->sceneObject();
        SceneObject& row = page.CreateChild("Row");
        layout = &row.AddComponent<Engine::UI::HorizontalLayoutGroup>();
        // The spacer enters the row before any button exists, so it ends up last only if the
        // screen moves it or inserts the buttons ahead of it.
        spacer = &row.CreateChild("Spacer");
        back = &page.CreateChild("Back").AddComponent<Button>();
        screen->layout = *layout;
        screen->rightBuffer = *spacer;
        screen->backButton = *back;
        screen->selectionTemplate = SelectionTemplate();
        screen->lockTemplate = LockTemplate();
    }

    // For tests that need no change between assembling the page and the frame that makes its
    // buttons.
    void Build() {
        BuildPage();
        tw.StepFrames(1);
    }

    // Writes one letter per button in list order, O for a copy of the open template and L for
    // another object. It tells them apart by the object name given in SelectionTemplate, and an
    // empty reference gives "?".
    std::string Kinds() const {
        std::string s;
        for (const auto& b : screen->buttons())
            s += b ? (b->sceneObject().name == "Open" ? "O" : "L") : "?";
        return s;
    }
};

} // namespace

TEST(LevelSelect, OpensALevelWhenTheOneBeforeHasTwoStars) {
    struct Row {
        const char* name;
        std::map<std::string, int> stars; // level id → stars earned
        const char* kinds;
    };
    // The first level is open from the start, and a later one needs two stars on the level just
    // before it. With three stars on level 2 alone, level 2 stays locked because level 1 has none,
    // level 3 opens, and level 4 stays locked because level 3 has none: "OLOL".
    const Row rows[] = {
        {"fresh installation", {}, "OLLL"},
        {"first level with two stars", {{"1", 2}}, "OOLL"},
        {"first level with one star", {{"1", 1}}, "OLLL"},
        {"second level with three stars, first never played", {{"2", 3}}, "OLOL"},
        {"all with two", {{"1", 2}, {"2", 2}, {"3", 2}}, "OOOO"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSelectRig rig;
        // Progress is recorded before Build, because the page chooses between open and locked
        // while it makes the buttons.
        for (const auto& [id, stars] : row.stars)
            rig.manager->CompleteLevel(id, stars, 100);
        rig.Build();
        EXPECT_EQ(rig.Kinds(), row.kinds);

        const auto& levels = rig.levels->levels();
        Engine::Transform& rowTransform = rig.layout->transform();
        // Four buttons and the spacer.
        ASSERT_EQ(rowTransform.childCount(), 5);
        for (size_t i = 0; i < rig.screen->buttons().size(); ++i) {
            Button* button = rig.screen->buttons()[i].get();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->transform().parent(), &rowTransform);
            // The open template is scaled by two, so a copy that kept its template's scale would
            // fail here.
            EXPECT_EQ(button->transform().localScale(), Engine::Vector3::one());
            auto* levelButton = button->GetComponent<LevelSelectButton>();
            if (row.kinds[i] == 'O') {
                ASSERT_TRUE(levelButton->item().has_value());
                EXPECT_EQ(levelButton->item()->id, levels[i].id);
                EXPECT_EQ(levelButton->titleDisplay->text, levels[i].name);
                EXPECT_EQ(levelButton->description->text, levels[i].description);
            } else {
                // A locked copy is given no level, and its title does not give away the name.
                EXPECT_FALSE(levelButton->item().has_value());
                EXPECT_EQ(levelButton->titleDisplay->text, "");
            }
        }
        // The children count from zero, so index 4 is the last place, behind the four buttons.
        EXPECT_EQ(&rowTransform.GetChild(4), &rig.spacer->transform());
    }
}

TEST(LevelSelect, ChainsTheButtonsLeftAndRightFromTheBackButton) {
    // Four levels (one open, three locked), one, and none: never a link past the list.
    for (size_t count : {size_t(4), size_t(2), size_t(1), size_t(0)}) {
        SCOPED_TRACE(count);
        std::vector<LevelItem> list = FourLevels();
        list.resize(count);
        LevelSelectRig rig(list);
        rig.Build();
        const auto& buttons = rig.screen->buttons();
        ASSERT_EQ(buttons.size(), count);
        // With two levels, the first button links left to the back button and right to the second.
        // The second links left to the first and has no right link.
        for (size_t i = 0; i < count; ++i) {
            const Engine::UI::Navigation* navigation = &buttons[i]->navigation;
            Engine::UI::Selectable* left = i == 0 ? rig.back : buttons[i - 1].get();
            Engine::UI::Selectable* right = i + 1 < count ? buttons[i + 1].get() : nullptr;
            EXPECT_EQ(navigation->selectOnLeft.get(), left);
            EXPECT_EQ(navigation->selectOnRight.get(), right);
            // Neither template sets a down link, and the chaining must not add one.
            EXPECT_EQ(navigation->selectOnDown.get(), nullptr);
        }
        // The open template's own settings stay.
        if (count > 0) {
            const Engine::UI::Navigation* first = &buttons[0]->navigation;
            EXPECT_EQ(first->mode, NavigationMode::Explicit);
            EXPECT_NE(first->selectOnUp.get(), nullptr);
        }
    }
}

TEST(LevelSelect, MissingPiecesLeaveThePageEmptyWithAnError) {
    struct Row {
        const char* missing;
        void (*remove)(LevelSelectRig&);
    };
    const Row rows[] = {
        {"layout", [](LevelSelectRig& r) { r.screen->layout = nullptr; }},
        {"selection template", [](LevelSelectRig& r) { r.screen->selectionTemplate.reset(); }},
        {"lock template", [](LevelSelectRig& r) { r.screen->lockTemplate.reset(); }},
        {"level list", [](LevelSelectRig& r) { r.manager->levelList = nullptr; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.missing);
        LevelSelectRig rig;
        // The row's name is part of the expected message, so changing a name in the table changes
        // the text that is checked.
        rig.tw.ExpectError(std::string("[UI] Level select LevelSelect has no ") + row.missing +
                           "; no level buttons");
        rig.BuildPage();
        // This has to stand between BuildPage, which would otherwise fill the field again, and the
        // first frame, which reads it.
        row.remove(rig);
        rig.tw.StepFrames(2);
        EXPECT_TRUE(rig.screen->buttons().empty());
    }
}

TEST(LevelSelect, WithoutAGameManagerThePageStaysEmpty) {
    LevelSelectRig rig(FourLevels(), false);
    rig.Build();
    EXPECT_TRUE(rig.screen->buttons().empty());
    // A missing manager is a quiet case, unlike the missing pieces above, which are reported as
    // errors.
    EXPECT_EQ(rig.tw.log().CountAtLevel(Engine::LogLevel::Error), 0);
}

TEST(LevelSelect, AnOpenButtonLoadsItsLevelThroughTheMenuOnTheRoot) {
    RegisterMarkerScene("Mission2");
    LevelSelectRig rig;
    // Two stars on level 1 open level 2, so the button at index 1 is an open copy that carries a
    // level.
    rig.manager->CompleteLevel("1", 2, 100);
    rig.Build();
    rig.screen->Show();
    ASSERT_TRUE(rig.tw.world().GetSystem<Engine::UI::UISystem>().Click(*rig.screen->buttons()[1]));
    // The loading page is already up right after the click, before a frame has run.
    EXPECT_TRUE(rig.menuRoot.loading->canvas->enabled());
    rig.tw.StepFrames(3);
    EXPECT_EQ(rig.tw.world().activeSceneName(), "Mission2");
}

TEST(LevelSelect, AButtonWithNoLevelDoesNothing) {
    // A locked copy whose click is wired, and an open copy whose template has no title label.
    LevelSelectRig rig;
    rig.BuildPage();
    // Replaced before the first frame, so the first button is made from the template without a
    // title. The other three levels are locked.
    rig.screen->selectionTemplate = SelectionTemplate(false);
    rig.tw.StepFrames(1);
    for (const auto& button : rig.screen->buttons()) {
        EXPECT_FALSE(button->GetComponent<LevelSelectButton>()->item().has_value());
        // Called directly, so the outcome does not depend on whether a click would reach the
        // button.
        button->GetComponent<LevelSelectButton>()->ButtonClicked();
    }
    // Other tests see a scene change within three frames, so four are enough for an unwanted load
    // to show up.
    rig.tw.StepFrames(4);
    EXPECT_FALSE(rig.menuRoot.loading->canvas->enabled());
    EXPECT_EQ(rig.tw.world().sceneLoadCount(), 0u);
    EXPECT_EQ(rig.tw.log().CountAtLevel(Engine::LogLevel::Error), 0);
}

TEST(LevelSelect, DestroyingAButtonRemovesTheListenersCodeAdded) {
    LevelSelectRig rig;
    rig.Build();
    Button* open = rig.screen->buttons()[0].get();
    Button* locked = rig.screen->buttons()[1].get();
    open->onClick.AddListener([] {});
    locked->onClick.AddListener([] {});
    // The wired listener and the one just added.
    ASSERT_EQ(open->onClick.listenerCount(), 2);
    Engine::Ref<Button> keptOpen(open), keptLocked(locked);
    // Here the whole object goes, button included, while the locked case below removes just the
    // component. That button survives, so its listeners can still be counted.
    Engine::DestroyImmediate(open->GetComponent<LevelSelectButton>()->sceneObject());
    Engine::DestroyImmediate(*locked->GetComponent<LevelSelectButton>());
    ASSERT_TRUE(keptLocked);
    EXPECT_EQ(keptLocked->onClick.listenerCount(), 1); // the wired one stays
}

TEST(ModeSelection, EachButtonLoadsItsSceneThroughTheMenu) {
    struct Row {
        void (*press)(Core::UI::ShowModeSectionMenu&);
        const char* scene;
    };
    const Row rows[] = {
        {[](Core::UI::ShowModeSectionMenu& m) { m.LoadOpenWorldScene(); }, "OpenWorld"},
        {[](Core::UI::ShowModeSectionMenu& m) { m.LoadHorseRacingScene(); }, "HorseRace"},
        {[](Core::UI::ShowModeSectionMenu& m) { m.LoadLevelWithName("Mission3"); }, "Mission3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        // The scene is registered under the name that the press will ask for, before anything can
        // load it.
        RegisterMarkerScene(row.scene);
        ModesRig rig;
        MenuRoot menuRoot;
        SceneObject& canvas = menuRoot.root->CreateChild("Canvas");
        auto& modes = ModesRig::AddPage<Core::UI::ShowModeSectionMenu>(canvas, "Modes");
        modes.Show();
        EXPECT_TRUE(modes.canvas->enabled());
        row.press(modes);
        rig.tw.StepFrames(3);
        EXPECT_EQ(rig.tw.world().activeSceneName(), row.scene);
        // Finding the marker object shows that the scene's contents were loaded and not just that
        // its name became active.
        EXPECT_NE(Engine::World::current().GetSystem<Engine::UI::UISystem>().Find(
                      std::string(row.scene) + "Marker"),
                  nullptr);
    }
}

TEST(ModeSelection, NoMenuOnTheRootIsAnError) {
    ModesRig rig;
    rig.tw.ExpectError("[UI] No main menu on Loose, the root of Modes");
    // The page's root is an object without a menu, so the lookup from the page finds nothing to
    // load through.
    SceneObject& loose = Engine::CreateObject("Loose");
    auto& modes = ModesRig::AddPage<Core::UI::ShowModeSectionMenu>(loose, "Modes");
    modes.LoadOpenWorldScene();
    // Gives a load time to happen, so that the count of zero below means something.
    rig.tw.StepFrames(3);
    EXPECT_TRUE(rig.tw.log().Contains("[UI] No main menu on Loose"));
    EXPECT_EQ(rig.tw.world().sceneLoadCount(), 0u);
}

TEST(LevelSelect, ShowAndHidePlayTheCameraClips) {
    LevelSelectRig rig;
    rig.BuildPage();
    auto& camera = Engine::CreateObject("Camera").AddComponent<Engine::Animation>();
    // With automatic play off, a clip that is playing was started by Show or Hide.
    camera.playAutomatically = false;
    camera.AddClip(std::make_shared<Engine::AnimationClip>("ToLevels", 10.0f));
    camera.AddClip(std::make_shared<Engine::AnimationClip>("ToTitle", 10.0f));
    rig.screen->cameraAnimator = camera;
    rig.screen->enterCameraAnim = "ToLevels";
    rig.screen->exitCameraAnim = "ToTitle";
    rig.screen->Show();
    EXPECT_TRUE(rig.screen->canvas->enabled());
    EXPECT_TRUE(camera.IsPlaying("ToLevels"));
    rig.screen->Hide();
    EXPECT_FALSE(rig.screen->canvas->enabled());
    EXPECT_TRUE(camera.IsPlaying("ToTitle"));
    // Without clip names the camera is left alone.
    rig.screen->exitCameraAnim.clear();
    rig.screen->Show();
    rig.screen->Hide();
    // Show started this clip, and Hide with an empty name did not put another in its place.
    EXPECT_TRUE(camera.IsPlaying("ToLevels"));
}
