/*
 * Checks the arithmetic that turns anchors, pivots and layout settings into rectangles, with y
 * growing upwards. A table tests the placement of one rectangle in a parent, a canvas test adds
 * the screen scale, and the remaining tests let row, column and grid groups place their children.
 * Groups are set up first and take effect when UpdateLayout runs, so each change of settings is
 * followed by another call before the results are read.
 */
#include "UiFixture.h"
#include "engine/ui/LayoutGroup.h"

using namespace Engine;
using namespace Engine::UI;
using namespace Engine::UI::Testing;

namespace {

struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;
};

} // namespace

// A parent box at (100, 100), 400 x 200.
TEST(RectTransformPlacement, AnchorsPivotSizeAndPositionTable) {
    const Rect parent{100, 100, 400, 200};
    // Size is the anchor span times the parent's size, plus sizeDelta; the pivot then sits at the
    // anchor point plus anchoredPosition. For "stretch with margins" the width is 400 - 20 = 380
    // and the left edge is 300 - 190 = 110. For "top-right inward" the left edge is 500 - 10 - 100
    // = 390.
    const PlacementCase cases[] = {
        {"centre point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {},
         {250, 175, 100, 50}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {110, 120, 100, 50}},
        {"top-right inward", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {390, 230, 100, 50}},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {},
         {110, 120, 380, 160}},
        {"stretch across", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 30}, {0, 5}, {100, 205, 400, 30}},
        {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {50, 50}, {}, {100, 250, 50, 50}},
        {"NaN fields count as 0", {0, 0}, {0, 0}, {0, 0}, {NAN, 50}, {NAN, 0}, {100, 100, 0, 50}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform r;
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.sizeDelta = c.sizeDelta;
        r.anchoredPosition = c.anchoredPosition;
        EXPECT_EQ(r.PlaceIn(parent, 1), c.expected);
    }
}

TEST_F(UiTest, CanvasScalesWithScreenAndPlacesByScreenPoint) {
    tw.ExpectError("[UI] Refused screen size 0.000000 x 720.000000");
    SceneObject& canvasObject = MakeCanvas("Menu");
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    SceneObject& panel = canvasObject.CreateChild("Panel");
    RectTransform& r = panel.AddComponent<RectTransform>();
    r.sizeDelta = {100, 50};

    ui.SetScreenSize({2560, 1440});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(ui.screenSize()), 2);
    // The 100 x 50 panel doubles to 200 x 100 around the screen centre (1280, 720), while RectSize
    // stays in canvas units.
    EXPECT_EQ(r.ScreenRect(), (Rect{1180, 670, 200, 100}));
    EXPECT_EQ(r.RectSize(), (Vector2{100, 50}));

    r.SetScreenPosition({300, 200});
    EXPECT_EQ(r.ScreenPosition(), (Vector2{300, 200}));
    // The offset from the centre is divided by the scale: (300 - 1280) / 2 = -490 and (200 - 720)
    // / 2 = -260.
    EXPECT_EQ(r.anchoredPosition, (Vector2{-490, -260}));

    // Twice as wide, as high: halfway between the two scales, logarithmically.
    ui.SetScreenSize({2560, 720});
    // The width asks for scale 2 and the height for 1; their geometric mean is the square root of
    // 2.
    EXPECT_NEAR(canvas.ScaleFactor(ui.screenSize()), std::sqrt(2.0f), 1e-5f);
    ui.SetScreenSize({0, 720});
    EXPECT_TRUE(tw.log().Contains("[UI] Refused screen size"));
    EXPECT_EQ(ui.screenSize(), (Vector2{2560, 720}));
}

TEST_F(UiTest, HorizontalGroupPlacesActiveChildrenWithPaddingSpacingAndAlignment) {
    SceneObject& canvas = MakeCanvas("C");
    SceneObject& row = Box(canvas, "Row", {0, 0, 300, 100});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.padding = {10, 0, 5, 0};
    group.spacing = 10;
    RectTransform* kids[3];
    const Vector2 sizes[] = {{50, 20}, {60, 30}, {40, 40}};
    for (int i = 0; i < 3; ++i)
        kids[i] = Box(row, "K" + std::to_string(i), {0, 0, sizes[i].x, sizes[i].y})
                      .GetComponent<RectTransform>();
    SceneObject& hidden = Box(row, "Hidden", {0, 0, 500, 500});
    // An inactive child must take no room, or its 500 units would upset the centred case below.
    hidden.SetActive(false);

    ui.UpdateLayout();
    // The 10 pads the left and the 5 the top, so K0 has its lower edge at 100 - 5 - 20 = 75. K1
    // starts at 10 + 50 + 10 = 70.
    EXPECT_EQ(kids[0]->ScreenRect(), (Rect{10, 75, 50, 20}));
    EXPECT_EQ(kids[1]->ScreenRect(), (Rect{70, 65, 60, 30}));
    EXPECT_EQ(kids[2]->ScreenRect(), (Rect{140, 55, 40, 40}));

    group.childAlignment = TextAnchor::MiddleCenter;
    ui.UpdateLayout();
    // The children and gaps take 170 of the 290 units inside the padding. Half of the spare 120
    // plus the left padding gives 70; vertically, (95 - 20) / 2 = 37.5.
    EXPECT_EQ(kids[0]->ScreenRect(), (Rect{70, 37.5f, 50, 20}));
    EXPECT_EQ(kids[2]->ScreenRect(), (Rect{200, 27.5f, 40, 40}));
}

TEST_F(UiTest, VerticalGroupCanExpandAndStretchChildren) {
    SceneObject& canvas = MakeCanvas("C");
    SceneObject& column = Box(canvas, "Column", {0, 0, 200, 320});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    group.expandChildren = group.stretchChildren = true;
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 3; ++i)
        kids.push_back(
            Box(column, "K" + std::to_string(i), {0, 0, 20, 20}).GetComponent<RectTransform>());
    ui.UpdateLayout();
    // Two gaps of 10 leave 300 of the 320 units, so each child gets 100 in height, the first one
    // at the top.
    EXPECT_EQ(kids[0]->ScreenRect(), (Rect{0, 220, 200, 100}));
    EXPECT_EQ(kids[1]->ScreenRect(), (Rect{0, 110, 200, 100}));
    EXPECT_EQ(kids[2]->ScreenRect(), (Rect{0, 0, 200, 100}));
}

TEST_F(UiTest, GridFillsRowsAndSizesToContent) {
    SceneObject& canvas = MakeCanvas("C");
    SceneObject& gridObject = Box(canvas, "Grid", {0, 0, 350, 400});
    auto& grid = gridObject.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 10};
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 5; ++i)
        kids.push_back(
            Box(gridObject, "K" + std::to_string(i), {0, 0, 1, 1}).GetComponent<RectTransform>());

    ui.UpdateLayout(); // 350 wide holds three 100-wide cells 10 apart
    EXPECT_EQ(kids[2]->ScreenRect(), (Rect{220, 350, 100, 50}));
    EXPECT_EQ(kids[3]->ScreenRect(), (Rect{0, 290, 100, 50}));

    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.sizeToContent = true;
    ui.UpdateLayout();
    // Five cells in two columns make three rows: 2 * 100 + 10 = 210 wide and 3 * 50 + 2 * 10 = 170
    // high.
    EXPECT_EQ(gridObject.GetComponent<RectTransform>()->sizeDelta, (Vector2{210, 170}));
    EXPECT_EQ(kids[4]->ScreenRect(), (Rect{0, 0, 100, 50}));

    // A cell width of -10 plus the spacing of 10 makes a column pitch of exactly 0.
    grid.cellSize = {-10, NAN}; // nonsense cells still lay out without dividing by zero
    grid.constraint = GridConstraint::Flexible;
    ui.UpdateLayout();
    EXPECT_TRUE(std::isfinite(kids[4]->ScreenRect().x));
}
