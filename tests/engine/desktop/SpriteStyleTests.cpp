/*
 * Checks the small style language that ParseSpriteStyle reads: words separated by spaces, each
 * setting one aspect of a sprite. Words it cannot use are described in the problems string while
 * the rest still apply, and Radius then turns the shape into a corner radius in the units of the
 * given size.
 */
#include "engine/desktop/SpriteStyle.h"

#include <gtest/gtest.h>

namespace Engine::Desktop {
namespace {

TEST(SpriteStyle, WordsSetShapeGradientOutlineShadowAndPicture) {
    std::string problems;
    SpriteStyle s =
        ParseSpriteStyle("pill gradient:#FF0000:#0000FF80 outline:#00FF00 shadow", problems);
    EXPECT_TRUE(problems.empty()) << problems;
    EXPECT_EQ(s.shape, SpriteShape::Pill);
    EXPECT_TRUE(s.gradient);
    EXPECT_EQ(s.top, Color::red());
    EXPECT_FLOAT_EQ(s.bottom.b, 1);
    // 80 hex is 128 / 255 = 0.502, hence the tolerance.
    EXPECT_NEAR(s.bottom.a, 0.5f, 0.01f);
    EXPECT_TRUE(s.outline);
    EXPECT_EQ(s.outlineColor, Color::green());
    EXPECT_TRUE(s.shadow);
    EXPECT_TRUE(s.picture.empty());

    // A bare word that is no keyword names a picture.
    EXPECT_EQ(ParseSpriteStyle("coin", problems).picture, "coin");
    EXPECT_EQ(ParseSpriteStyle("rounded picture:coin", problems).picture, "coin");
    EXPECT_EQ(ParseSpriteStyle("", problems).shape, SpriteShape::Box);
}

TEST(SpriteStyle, RadiusFollowsTheShapeAndTheShorterSide) {
    std::string problems;
    EXPECT_FLOAT_EQ(ParseSpriteStyle("box", problems).Radius(200, 50), 0);
    // Plain rounded is a fifth of the shorter side: 50 * 0.2 = 10.
    EXPECT_FLOAT_EQ(ParseSpriteStyle("rounded", problems).Radius(200, 50), 10);
    EXPECT_FLOAT_EQ(ParseSpriteStyle("rounded:0.5", problems).Radius(200, 50), 25);
    EXPECT_FLOAT_EQ(ParseSpriteStyle("pill", problems).Radius(200, 50), 25);
    EXPECT_FLOAT_EQ(ParseSpriteStyle("circle", problems).Radius(40, 80), 20);
}

TEST(SpriteStyle, MalformedWordsAreReportedAndIgnored) {
    const char* bad[] = {"gradient:#FF0000", "gradient:red:blue", "outline:#12",
                         "rounded:0.9",      "rounded:x",         "glow:#FFFFFF"};
    for (const char* word : bad) {
        // A fresh string for each word, so an earlier report cannot hide a missing one.
        std::string problems;
        SpriteStyle s = ParseSpriteStyle(std::string("circle ") + word, problems);
        EXPECT_FALSE(problems.empty()) << word;
        EXPECT_EQ(s.shape, SpriteShape::Circle) << word; // the good words still count
        EXPECT_FALSE(s.gradient) << word;
        EXPECT_FALSE(s.outline) << word;
        EXPECT_TRUE(s.picture.empty()) << word;
    }
}

} // namespace
} // namespace Engine::Desktop
