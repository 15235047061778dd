/*
 * Checks how widgets are found by path, by bare name and by label, and what counts as shown on
 * screen. The menu fixture holds two buttons with the same name and the same visible text, one of
 * them on an inactive page, so each lookup has to show how it tells them apart. The last two tests
 * read the whole interface at once, as a text dump and as a draw list, and both leave out what is
 * hidden by inactivity or by a group alpha of 0.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace Engine;
using namespace Engine::UI;
using namespace Engine::UI::Testing;

namespace {

// MainMenu/Canvas/TitlePage with Play, Options, and a hidden page with another Play.
class Menu : public UiTest {
protected:
    SceneObject& root = CreateObject("MainMenu");
    // Built by hand as a child of root, so that paths begin with MainMenu. The lambda reads root,
    // which must therefore be declared first.
    SceneObject& canvas = [this]() -> SceneObject& {
        SceneObject& c = root.CreateChild("Canvas");
        c.AddComponent<RectTransform>();
        c.AddComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
        return c;
    }();
    SceneObject& title = Box(canvas, "TitlePage", {0, 0, 1280, 720});
    // The tags are part of the label's source text but not of the text it is searched by.
    Button& play = MakeButton(title, "PlayButton", {100, 100, 200, 50}, "<b>Play</b>");
    Button& options = MakeButton(title, "OptionsButton", {100, 200, 200, 50}, "Options");
    SceneObject& shop = Box(canvas, "ShopPage", {0, 0, 1280, 720});
    Button& buy = MakeButton(shop, "PlayButton", {0, 0, 10, 10}, "Play");

    // The page is hidden only after its button exists, which leaves a second PlayButton that Find
    // can reach but Click refuses.
    void SetUp() override { shop.SetActive(false); }
};

} // namespace

TEST_F(Menu, FindsByPathOrUniqueNameAndClicksByPath) {
    tw.ExpectWarning("[UI] 2 objects are named \"PlayButton\"; give a path");
    tw.ExpectWarning("[UI] No widget to click at \"Nowhere\"");
    EXPECT_EQ(ui.Find("MainMenu/Canvas/TitlePage/PlayButton"), &play.sceneObject());
    EXPECT_EQ(ui.Find("MainMenu/Canvas/ShopPage/PlayButton"), &buy.sceneObject()); // inactive too
    EXPECT_EQ(ui.FindWidget<Button>("OptionsButton"), &options);
    // A bare name must be unique. With two matches, Find warns and returns null instead of picking
    // one, even though one of them is inactive.
    EXPECT_EQ(ui.Find("PlayButton"), nullptr);
    EXPECT_TRUE(tw.log().Contains("[UI] 2 objects are named \"PlayButton\"; give a path"));
    EXPECT_EQ(ui.Find("MainMenu/Nope"), nullptr);
    EXPECT_EQ(ui.Find(""), nullptr);

    int clicks = 0;
    play.onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(ui.Click("MainMenu/Canvas/TitlePage/PlayButton"));
    // This object is found but not shown, so the click fails for another reason than the unknown
    // name below.
    EXPECT_FALSE(ui.Click("MainMenu/Canvas/ShopPage/PlayButton")); // not shown
    EXPECT_FALSE(ui.Click("Nowhere"));
    EXPECT_TRUE(tw.log().Contains("[UI] No widget to click at \"Nowhere\""));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Menu, FindButtonByLabelWantsAShownInteractableButtonWithExactlyThatText) {
    EXPECT_EQ(ui.FindButtonByLabel("Play"), &play); // tags do not count, the hidden one is skipped
    EXPECT_EQ(ui.FindButtonByLabel("Options"), &options);
    EXPECT_EQ(ui.FindButtonByLabel("Option"), nullptr);
    play.interactable = false;
    EXPECT_EQ(ui.FindButtonByLabel("Play"), nullptr);
    shop.SetActive(true);
    // Play is still visible but not interactable, so the newly shown button is now the only match.
    EXPECT_EQ(ui.FindButtonByLabel("Play"), &buy);
    canvas.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(ui.FindButtonByLabel("Play"), nullptr);
}

TEST_F(Menu, IsShownFollowsActivityCanvasesAndGroupAlpha) {
    SceneObject& loose = CreateObject("NotUI");
    EXPECT_TRUE(ui.IsShown(play.sceneObject()));
    EXPECT_FALSE(ui.IsShown(buy.sceneObject()));
    // The object is active but lies under no canvas, which is enough to count as not shown.
    EXPECT_FALSE(ui.IsShown(loose));
    CanvasGroup& group = title.AddComponent<CanvasGroup>();
    group.alpha = 0;
    EXPECT_FALSE(ui.IsShown(play.sceneObject()));
    // Only an alpha of 0 hides; a barely visible 0.01 still counts as shown.
    group.alpha = 0.01f;
    EXPECT_TRUE(ui.IsShown(play.sceneObject()));
    canvas.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(ui.IsShown(play.sceneObject()));
    EXPECT_TRUE(play.sceneObject().activeInHierarchy()); // hidden, not deactivated
}

TEST_F(Menu, DumpListsShownObjectsWithTextsValuesAndInteractability) {
    options.interactable = false;
    Slider& volume = Box(title, "Volume", {0, 0, 10, 10}).AddComponent<Slider>();
    volume.SetValue(0.25f);
    Box(title, "Faded", {0, 0, 10, 10}).AddComponent<CanvasGroup>().alpha = 0;
    // Lines start at the canvas, not at its plain parent, and indent by depth. ShopPage is missing
    // because it is inactive, Faded because its alpha is 0.
    EXPECT_EQ(ui.DumpTree(),
              "MainMenu/Canvas [Canvas]\n"
              "  MainMenu/Canvas/TitlePage\n"
              "    MainMenu/Canvas/TitlePage/PlayButton [Button]\n"
              "      MainMenu/Canvas/TitlePage/PlayButton/Text [Label] \"Play\"\n"
              "    MainMenu/Canvas/TitlePage/OptionsButton [Button] (not interactable)\n"
              "      MainMenu/Canvas/TitlePage/OptionsButton/Text [Label] \"Options\"\n"
              "    MainMenu/Canvas/TitlePage/Volume [Slider] value=0.25\n");
}

TEST_F(UiTest, DrawListIsInOrderWithGroupAlphaScaleClipAndWidgetState) {
    // Made first but sorted above Bottom, so its items must come last whatever the order of
    // creation.
    SceneObject& top = MakeCanvas("Top", 1);
    SceneObject& bottom = MakeCanvas("Bottom", 0);
    bottom.GetComponent<Canvas>()->constantScaleFactor = 2;
    SceneObject& panel = Box(bottom, "Panel", {0, 0, 100, 100});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& bar = panel.AddComponent<Image>();
    bar.color = Color::red().WithAlpha(0.5f);
    bar.sprite = "bar";
    bar.filled = true;
    bar.fillAmount = 1.5f;
    Label& caption = Box(panel, "Caption", {0, 0, 100, 20}).AddComponent<Label>();
    caption.text = "Hi <size=10>there</size>";
    caption.fontSize = 12;
    caption.color = Color::white();
    SceneObject& view = Box(top, "View", {0, 0, 50, 50});
    view.AddComponent<ScrollRect>();
    InputField& field = Box(view, "Field", {0, 40, 100, 20}).AddComponent<InputField>();
    field.placeholder = "Name";
    // The click starts editing, which gives the empty field a caret at 0 while its placeholder is
    // still drawn.
    ui.Click(field);
    Box(top, "Gone", {0, 0, 10, 10}).AddComponent<CanvasGroup>().alpha = 0;
    Box(top, "GoneChild", {0, 0, 10, 10}).SetActive(false);

    DrawList list;
    ui.CollectDrawList(list);
    // The three items are the bar, the caption and the field; the scroll view adds a clip but no
    // item of its own.
    ASSERT_EQ(list.items.size(), 3u);
    const DrawItem& image = list.items[0];
    EXPECT_EQ(image.kind, DrawKind::Image);
    EXPECT_EQ(image.rect, (Rect{0, 0, 200, 200}));
    // The image's own alpha of 0.5 times the group's 0.5 gives 0.25. The canvas scale of 2 turns
    // the 100-unit panel into 200 pixels, and the fill of 1.5 is cut to 1.
    EXPECT_EQ(image.color, (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(image.sprite, "bar");
    EXPECT_EQ(image.fill, 1);

    const DrawItem& label = list.items[1];
    EXPECT_EQ(label.kind, DrawKind::Label);
    ASSERT_EQ(label.runCount, 2u);
    EXPECT_EQ(list.ItemText(label), "Hi there");
    // Both the label's font size and the size tag are scaled by the canvas: 12 becomes 24 and 10
    // becomes 20.
    EXPECT_EQ(list.RunsOf(label)[0].style.size, 24);
    EXPECT_EQ(list.RunsOf(label)[1].style.size, 20);
    EXPECT_EQ(list.RunsOf(label)[1].style.color.a, 0.5f);

    const DrawItem& input = list.items[2];
    EXPECT_EQ(input.kind, DrawKind::InputField);
    // The field is 100 wide and reaches up to y = 60, but its clip is the 50 x 50 view.
    EXPECT_EQ(input.clip, (Rect{0, 0, 50, 50}));
    EXPECT_TRUE(input.placeholder);
    EXPECT_EQ(list.ItemText(input), "Name");
    EXPECT_EQ(input.caret, 0);

    bar.fillAmount = NAN;
    // Collecting into the same list replaces the old items: the first one now has a fill of 0,
    // which is what NaN becomes.
    ui.CollectDrawList(list);
    EXPECT_EQ(list.items[0].fill, 0);
}
