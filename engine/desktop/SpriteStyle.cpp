/*
 * Turns a sprite name into a SpriteStyle, one space-separated word at a time, and works out the
 * corner radius of a finished style. Words are applied from left to right, so a later shape,
 * colour or picture replaces an earlier one. A malformed word adds a message and leaves the style
 * as it was.
 */
#include "engine/desktop/SpriteStyle.h"

#include <algorithm>
#include <charconv>

namespace Engine::Desktop {

// A rounding of 0.2 on a 100x40 box gives 40 * 0.2 = 8 pixels. Negative sizes count as 0, so the
// radius is not negative for a parsed style.
float SpriteStyle::Radius(float width, float height) const {
    const float shorter = std::max(0.0f, std::min(width, height));
    switch (shape) {
    case SpriteShape::Box:
        return 0;
    case SpriteShape::Rounded:
        return shorter * rounding;
    case SpriteShape::Pill:
    case SpriteShape::Circle:
        return shorter * 0.5f;
    }
    return 0;
}

namespace {

// substr stops at the end of `s`, so a word shorter than the prefix compares unequal instead of
// reading past its end.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Messages are collected in one string, separated by "; ", so one bad word does not hide the next.
void Problem(std::string& problems, std::string_view word, const char* why) {
    if (!problems.empty())
        problems += "; ";
    problems += "'" + std::string(word) + "' " + why;
}

} // namespace

SpriteStyle ParseSpriteStyle(std::string_view name, std::string& problems) {
    SpriteStyle style;
    problems.clear();
    size_t i = 0;
    while (i < name.size()) {
        if (name[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = name.find(' ', i);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view word = name.substr(i, end - i);
        // Moves on before the word is examined, so the `continue` of a malformed word cannot loop
        // on it forever.
        i = end;

        if (word == "box") {
            style.shape = SpriteShape::Box;
        } else if (word == "rounded") {
            // Only the shape changes here: after "rounded:0.3", a plain "rounded" keeps 0.3.
            style.shape = SpriteShape::Rounded;
        } else if (StartsWith(word, "rounded:")) {
            std::string_view value = word.substr(8);
            float f = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
            // The number must fill the whole value, so "0.2x" is refused. The negated range test
            // also refuses NaN, for which both comparisons are false.
            if (ec != std::errc() || p != value.data() + value.size() || !(f >= 0 && f <= 0.5f)) {
                Problem(problems, word, "needs a fraction from 0 to 0.5");
                continue;
            }
            style.shape = SpriteShape::Rounded;
            style.rounding = f;
        } else if (word == "pill") {
            style.shape = SpriteShape::Pill;
        } else if (word == "circle") {
            style.shape = SpriteShape::Circle;
        } else if (word == "shadow") {
            style.shadow = true;
        } else if (StartsWith(word, "gradient:")) {
            std::string_view value = word.substr(9);
            size_t colon = value.find(':');
            // Both colours are parsed into locals first, so a bad second one does not leave half a
            // gradient in the style.
            Color top, bottom;
            if (colon == std::string_view::npos || !Color::FromHex(value.substr(0, colon), top) ||
                !Color::FromHex(value.substr(colon + 1), bottom)) {
                Problem(problems, word, "needs two colours, gradient:#RRGGBB:#RRGGBB");
                continue;
            }
            style.gradient = true;
            style.top = top;
            style.bottom = bottom;
        } else if (StartsWith(word, "outline:")) {
            Color c;
            if (!Color::FromHex(word.substr(8), c)) {
                Problem(problems, word, "needs a colour, outline:#RRGGBB");
                continue;
            }
            style.outline = true;
            style.outlineColor = c;
        } else if (StartsWith(word, "picture:")) {
            // The prefix lets a picture share its name with a keyword: "picture:box" is a picture,
            // "box" a shape.
            style.picture = std::string(word.substr(8));
        } else if (word.find(':') != std::string_view::npos) {
            // An unknown word with a colon is reported as a mistake; without one it is taken as a
            // picture name.
            Problem(problems, word, "is not a sprite word");
        } else {
            style.picture = std::string(word);
        }
    }
    return style;
}

} // namespace Engine::Desktop
