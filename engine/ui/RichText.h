#pragma once
// Rich-text markup for labels: <b>…</b>, <i>…</i>, <color=#RRGGBB>…</color> (also #RRGGBBAA
// and the names white, black, red, green, blue, yellow, grey/gray, clear), <size=N>…</size>.
// Tags nest. A tag that is unknown, malformed or closes nothing open is kept as text; a tag
// left open runs to the end.

#include "engine/math/Color.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UI {

struct TextStyle {
    Color color = Color::white();
    float size = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

/// A stretch of text in one style; its characters are text[begin, begin + length) of the
/// buffer the parse appended to.
struct TextRun {
    uint32_t begin = 0;
    uint32_t length = 0;
    TextStyle style;
};

/// Appends the visible text of `markup` to `text` and its runs to `runs` (neighbours of the
/// same style merged). With `rich` false the markup is taken literally as one run.
/// Appending into buffers with room to spare allocates nothing.
void ParseRichText(std::string_view markup, const TextStyle& base, bool rich, std::string& text,
                   std::vector<TextRun>& runs);

/// The visible text alone.
std::string StripRichText(std::string_view markup);

} // namespace Engine::UI
