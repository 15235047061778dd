/*
 * Checks how TextLayout breaks rich text into lines and positioned pieces, using made-up font
 * metrics so that expected positions can be worked out by hand. Each test builds a Laid, which
 * parses the markup into a draw list, lays it out in a box and keeps the resulting block.
 * Positions are measured from the box's top left corner, with y growing downwards.
 */
#include "engine/desktop/TextLayout.h"

#include <gtest/gtest.h>

namespace Engine::Desktop {
namespace {

// Every byte is half the size wide; lines are 1.2 sizes apart with the baseline at 0.9.
class MonoMetrics : public TextMetrics {
public:
    float Width(std::string_view s, float size, bool bold) const override {
        // At size 10 a byte is 5 px wide, or 6 in bold; a multi-byte character would count once
        // per byte.
        return float(s.size()) * size * (bold ? 0.6f : 0.5f);
    }
    float LineHeight(float size, bool) const override { return size * 1.2f; }
    float Ascent(float size, bool) const override { return size * 0.9f; }
};

struct Laid {
    UI::DrawList list;
    UI::DrawItem item;
    TextBlock block;

    Laid(std::string_view markup, TextBox box, float size = 10) {
        UI::ParseRichText(markup, UI::TextStyle{Color::white(), size}, true, list.text, list.runs);
        item.kind = UI::DrawKind::Label;
        item.runCount = uint32_t(list.runs.size());
        TextLayout layout;
        layout.Layout(list, item, box, MonoMetrics{}, block);
    }
    // Pieces index the parsed text in list.text, where the tags are already gone.
    std::string Piece(size_t i) const {
        return list.text.substr(block.pieces[i].begin, block.pieces[i].length);
    }
};

TEST(TextLayout, WrapsAtSpacesAndDropsTheSpaceAtTheBreak) {
    // 5 px per byte in a 60 px box: "hello world" (55) fits, " again" does not.
    Laid t("hello world again", {60, 100, UI::TextAnchor::UpperLeft, true});
    ASSERT_EQ(t.block.lines, 2);
    ASSERT_EQ(t.block.pieces.size(), 2u);
    EXPECT_EQ(t.Piece(0), "hello world");
    EXPECT_EQ(t.Piece(1), "again");
    EXPECT_FLOAT_EQ(t.block.pieces[1].x, 0);
    EXPECT_FLOAT_EQ(t.block.pieces[1].y, 12);
    EXPECT_FLOAT_EQ(t.block.width, 55);
    EXPECT_FLOAT_EQ(t.block.height, 24);
}

TEST(TextLayout, NewlinesBreakAndAWordWiderThanTheBoxOverflows) {
    Laid t("a\n\nunbreakableword", {30, 100, UI::TextAnchor::UpperLeft, true});
    EXPECT_EQ(t.block.lines, 3);
    EXPECT_FLOAT_EQ(t.block.height, 36); // the empty line keeps its height
    EXPECT_EQ(t.Piece(t.block.pieces.size() - 1), "unbreakableword");
    // 15 letters * 5 = 75 px in a 30 px box: the width reports the overflow.
    EXPECT_FLOAT_EQ(t.block.width, 75);
}

TEST(TextLayout, WithoutWrapOneLineRunsPastTheBox) {
    Laid t("hello world again", {20, 100, UI::TextAnchor::UpperLeft, false});
    EXPECT_EQ(t.block.lines, 1);
    EXPECT_EQ(t.Piece(0), "hello world again");
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
    struct Case {
        UI::TextAnchor anchor;
        float x, y;
    };
    // "abcd" is 20 x 12 in a 100 x 50 box.
    const Case cases[] = {
        {UI::TextAnchor::UpperLeft, 0, 0},      {UI::TextAnchor::UpperRight, 80, 0},
        {UI::TextAnchor::MiddleCenter, 40, 19}, {UI::TextAnchor::LowerRight, 80, 38},
        {UI::TextAnchor::LowerLeft, 0, 38},
    };
    // Centre is half the spare room, (100 - 20) / 2 = 40 and (50 - 12) / 2 = 19; right and lower
    // take all of it, 80 and 38.
    for (const Case& c : cases) {
        Laid t("abcd", {100, 50, c.anchor, true});
        ASSERT_EQ(t.block.pieces.size(), 1u);
        EXPECT_FLOAT_EQ(t.block.pieces[0].x, c.x) << int(c.anchor);
        EXPECT_FLOAT_EQ(t.block.pieces[0].y, c.y) << int(c.anchor);
    }
}

TEST(TextLayout, TrailingSpacesDoNotShiftCentredText) {
    Laid t("abcd   ", {100, 12, UI::TextAnchor::UpperCenter, true});
    // Counting the three spaces would give (100 - 35) / 2 = 32.5 instead of (100 - 20) / 2 = 40.
    EXPECT_FLOAT_EQ(t.block.pieces[0].x, 40);
}

TEST(TextLayout, RunsOfDifferentSizesShareABaseline) {
    Laid t("ab<size=20>CD</size>", {200, 100, UI::TextAnchor::UpperLeft, true});
    ASSERT_EQ(t.block.pieces.size(), 2u);
    EXPECT_EQ(t.Piece(1), "CD");
    EXPECT_FLOAT_EQ(t.block.pieces[1].x, 10);
    // Baselines at 18 for both: the small run starts lower.
    EXPECT_FLOAT_EQ(t.block.pieces[0].y + 9, t.block.pieces[1].y + 18);
    // The taller run sets the line height: 20 * 1.2 = 24.
    EXPECT_FLOAT_EQ(t.block.height, 24);
}

TEST(TextLayout, AWordSplitAcrossRunsWrapsAsOneWord) {
    // "xx yy<b>zz</b>": "yyzz" is one word; it moves to the next line whole.
    Laid t("xx yy<b>zz</b>", {35, 100, UI::TextAnchor::UpperLeft, true});
    // "xx yy" takes 25 px and the bold "zz" 12, so 37 px exceed the 35; at the normal width it
    // would just fit.
    ASSERT_EQ(t.block.lines, 2);
    ASSERT_EQ(t.block.pieces.size(), 3u);
    EXPECT_EQ(t.Piece(1), "yy");
    EXPECT_EQ(t.Piece(2), "zz");
    EXPECT_FLOAT_EQ(t.block.pieces[1].y, t.block.pieces[2].y);
    EXPECT_FLOAT_EQ(t.block.pieces[2].x, 10);
}

TEST(TextLayout, EmptyTextPlacesNothing) {
    Laid t("", {100, 50, UI::TextAnchor::MiddleCenter, true});
    EXPECT_TRUE(t.block.pieces.empty());
    // No lines at all, unlike the empty line between two newlines above, which counts and keeps
    // its height.
    EXPECT_EQ(t.block.lines, 0);
}

} // namespace
} // namespace Engine::Desktop
