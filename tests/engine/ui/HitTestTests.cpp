#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

using namespace Engine;
using namespace Engine::UI;
using namespace Engine::UI::Testing;

TEST_F(UiTest, OverlappingCanvasesAreHitInSortOrder) {
    SceneObject& low = MakeCanvas("Low", 0);
    SceneObject& high = MakeCanvas("High", 5);
    Button& a = MakeButton(low, "A", {0, 0, 1280, 720});
    Button& b = MakeButton(high, "B", {100, 100, 100, 100});
    std::string clicked;
    a.onClick.AddListener([&] { clicked += "A"; });
    b.onClick.AddListener([&] { clicked += "B"; });

    Tap({150, 150});
    Tap({500, 500});
    EXPECT_EQ(clicked, "BA");

    low.GetComponent<Canvas>()->sortOrder = 10;
    clicked.clear();
    Tap({150, 150});
    EXPECT_EQ(clicked, "A");
    EXPECT_EQ(ui.WidgetAt({150, 150}), &a.sceneObject());
    (void)high;
}

TEST_F(UiTest, LaterSiblingsAndChildrenLieOnTopAndLabelsLetClicksThrough) {
    SceneObject& canvas = MakeCanvas("C");
    Button& first = MakeButton(canvas, "First", {0, 0, 200, 200}, "Go");
    Button& second = MakeButton(canvas, "Second", {100, 0, 200, 200});
    int firstClicks = 0, secondClicks = 0;
    first.onClick.AddListener([&] { ++firstClicks; });
    second.onClick.AddListener([&] { ++secondClicks; });

    Tap({150, 100}); // both boxes: the later sibling wins
    Tap({50, 100});  // the label over First does not catch the pointer
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 1);

    // An image on top catches the pointer: the button below gets nothing.
    SceneObject& cover = Box(canvas, "Cover", {0, 0, 50, 50});
    Image& image = cover.AddComponent<Image>();
    Tap({25, 25});
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(ui.WidgetAt({25, 25}), &cover);
    image.raycastTarget = false;
    Tap({25, 25});
    EXPECT_EQ(firstClicks, 2);

    EXPECT_TRUE(ui.IsPointerOverWidget({250, 10}));
    EXPECT_FALSE(ui.IsPointerOverWidget({900, 10}));
}

namespace {

// A 200 x 100 viewport at (100, 300) over a background button, holding a column of five
// 200 x 50 buttons that sizes itself to 250 high and hangs from the viewport's top.
class ScrollView : public UiTest {
protected:
    SceneObject& canvas = MakeCanvas("C");
    Button& background = MakeButton(canvas, "Background", {0, 0, 1280, 720});
    SceneObject& view = Box(canvas, "View", {100, 300, 200, 100});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    SceneObject& content = view.CreateChild("Content");
    std::vector<Button*> items;
    std::string clicked;

    void SetUp() override {
        RectTransform& r = content.AddComponent<RectTransform>();
        r.SetAnchorPoint({0, 1}, {200, 0});
        auto& column = content.AddComponent<VerticalLayoutGroup>();
        column.sizeToContent = true;
        scroll.content = Ref<RectTransform>(r);
        scroll.scrollSensitivity = 100;
        for (int i = 0; i < 5; ++i) {
            items.push_back(&MakeButton(content, "Item" + std::to_string(i), {0, 0, 200, 50}));
            items.back()->onClick.AddListener([this, i] { clicked += std::to_string(i); });
        }
        background.onClick.AddListener([this] { clicked += "B"; });
    }
    float offset() const { return scroll.content.get()->anchoredPosition.y; }
};

} // namespace

TEST_F(ScrollView, ViewportClipsThePointerAndTheWheelScrollsWithinBounds) {
    Tap({150, 375}); // Item0, in view
    Tap({150, 275}); // where Item2 lies, below the viewport: clipped away
    EXPECT_EQ(clicked, "0B");

    std::vector<Vector2> changes;
    scroll.onValueChanged.AddListener([&](Vector2 p) { changes.push_back(p); });
    ui.PointerMove({150, 350});
    ui.Scroll({0, -1}); // wheel down: content moves up by 100
    EXPECT_FLOAT_EQ(offset(), 100);
    clicked.clear();
    Tap({150, 375});
    EXPECT_EQ(clicked, "2");

    ui.Scroll({0, -10}); // 250 of content in a 100 view: 150 at most
    EXPECT_FLOAT_EQ(offset(), 150);
    ui.Scroll({0, -1}); // already at the end: nothing changes, nothing raised
    ui.Scroll({0, 10});
    EXPECT_FLOAT_EQ(offset(), 0);
    EXPECT_EQ(changes, (std::vector<Vector2>{{0, 100}, {0, 150}, {0, 0}}));
}

TEST_F(ScrollView, DraggingScrollsAndCancelsTheClick) {
    EXPECT_TRUE(ui.PointerDown({150, 375}));
    ui.PointerMove({150, 380}); // within the drag threshold: still a press
    ui.PointerMove({150, 425});
    EXPECT_FALSE(ui.PointerUp({150, 425}));
    EXPECT_FLOAT_EQ(offset(), 50);
    EXPECT_EQ(clicked, "");
    EXPECT_TRUE(Tap({150, 375})); // Item1 is under the pointer now
    EXPECT_EQ(clicked, "1");
}
