#pragma once
// Places the text runs of a UI draw item inside its box: words wrap at spaces to the box's
// width (a word wider than the box overflows it), '\n' breaks a line, runs of different sizes
// share a baseline, and lines sit in the box as the item's alignment says. Pure layout: the
// font is asked only for sizes, through TextMetrics, so it is tested without a GPU.
//
// Output coordinates are pixels from the box's top-left corner, +Y down (how text is drawn).
// Laying out into a reused TextBlock allocates nothing once its lists are big enough.

#include "engine/ui/DrawList.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine::Desktop {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    /// Width of the text at this pixel size.
    virtual float Width(std::string_view utf8, float size, bool bold) const = 0;
    /// Distance between baselines of two lines.
    virtual float LineHeight(float size, bool bold) const = 0;
    /// Top of a line to its baseline.
    virtual float Ascent(float size, bool bold) const = 0;
};

struct PlacedText {
    uint32_t run = 0;   // index into the draw list's runs
    uint32_t begin = 0; // bytes of the draw list's text
    uint32_t length = 0;
    float x = 0, y = 0; // top-left of the glyphs' line box at this run's size
};

struct TextBlock {
    std::vector<PlacedText> pieces;
    float width = 0, height = 0; // of all lines
    int lines = 0;

    void Clear() {
        pieces.clear();
        width = height = 0;
        lines = 0;
    }
};

struct TextBox {
    float width = 0, height = 0;
    UI::TextAnchor alignment = UI::TextAnchor::UpperLeft;
    bool wrap = true;
};

class TextLayout {
public:
    /// Lays the item's runs out into `out` (cleared first).
    void Layout(const UI::DrawList& list, const UI::DrawItem& item, const TextBox& box,
                const TextMetrics& metrics, TextBlock& out);

private:
    struct Segment {
        uint32_t run, begin, length;
        float width;
        bool space, newline;
    };
    struct Line {
        size_t firstSegment, segmentCount;
        float width, ascent, height;
    };
    void Split(const UI::DrawList& list, const UI::DrawItem& item, const TextMetrics& metrics);
    void BreakLines(const UI::DrawList& list, const UI::DrawItem& item, const TextBox& box,
                    const TextMetrics& metrics);

    std::vector<Segment> m_segments;
    std::vector<Line> m_lines;
};

} // namespace Engine::Desktop
