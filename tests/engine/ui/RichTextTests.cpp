/*
 * Checks how rich-text markup becomes plain text plus styled runs, and when tags stay in the text
 * as typed. ParseRichText fills one string and a list of runs that index into it, so the table
 * test cuts the string by each run's begin and length and compares the piece and its style. The
 * second test covers markup switched off, the nesting limit and a Label that uses the same rules.
 */
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

// The defaults are the style a run has with no tag around it, so a table row names just what its
// tags change.
struct Expected {
    std::string text;
    bool bold = false;
    Color color = Color::white();
    float size = 14;
};

struct RichCase {
    const char* markup;
    std::vector<Expected> runs;
};

} // namespace

TEST(RichText, ParsesTagsIntoRunsAndKeepsAnythingElseAsText) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // Closing tags need not nest: in the row with "g" and "still green", </b> ends the bold while
    // the colour opened inside it carries on.
    const RichCase cases[] = {
        {"plain", {{"plain"}}},
        {"a <b>b</b> c", {{"a "}, {"b", true}, {" c"}}},
        {"<color=#FF0000>red</color>!", {{"red", false, red}, {"!"}}},
        {"<color=green>g</color>", {{"g", false, green}}},
        {"<COLOR=\"red\">r</color>", {{"r", false, red}}},
        {"<size=20>big</size>", {{"big", false, Color::white(), 20}}},
        {"<b><color=#00FF00>g</b>still green</color>",
         {{"g", true, green}, {"still green", false, green}}},
        {"<b>open to the end", {{"open to the end", true}}},
        {"<u>x</u>", {{"<u>x</u>"}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>"}}},
        {"<size=-3>x</size>", {{"<size=-3>x</size>"}}},
        {"</b>stray", {{"</b>stray"}}},
        {"1 < 2 <b>yes</b>", {{"1 < 2 "}, {"yes", true}}},
        {"no close <b", {{"no close <b"}}},
        {"", {}},
    };
    for (const RichCase& c : cases) {
        SCOPED_TRACE(c.markup);
        std::string text;
        std::vector<TextRun> runs;
        ParseRichText(c.markup, TextStyle{}, true, text, runs);
        // Asserted, not expected, because the loop indexes c.runs by the parsed count.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(text.substr(runs[i].begin, runs[i].length), c.runs[i].text);
            EXPECT_EQ(runs[i].style.bold, c.runs[i].bold);
            EXPECT_EQ(runs[i].style.color, c.runs[i].color);
            EXPECT_EQ(runs[i].style.size, c.runs[i].size);
        }
    }
}

TEST(RichText, PlainLabelsAndDeepNestingStayLiteral) {
    std::string text;
    std::vector<TextRun> runs;
    ParseRichText("<b>x</b>", TextStyle{}, false, text, runs);
    EXPECT_EQ(text, "<b>x</b>");

    std::string deep;
    for (int i = 0; i < 17; ++i)
        deep += "<b>";
    EXPECT_EQ(StripRichText(deep + "x"), "<b>x"); // sixteen levels, then text

    Label label;
    label.text = "<b>Play</b>";
    EXPECT_EQ(label.displayedText(), "Play");
    label.richText = false;
    EXPECT_EQ(label.displayedText(), "<b>Play</b>");
}
