/*
 * Lays out text in three passes: Split cuts the runs into measured segments, BreakLines groups the
 * segments into lines, and Layout aligns the lines and emits the placed pieces. The passes hand
 * data on through m_segments and m_lines, which are refilled on each call and keep their memory,
 * so one TextLayout must not be used from two threads at once. Segments and pieces refer to the
 * draw list's text by byte offset and copy none of it.
 */
#include "engine/desktop/TextLayout.h"

#include <algorithm>

namespace Engine::Desktop {

// Each segment is a stretch of spaces, a stretch of other characters or a single newline, and
// never crosses a run. "hi  you\n" gives "hi", two spaces, "you" and the newline. Testing single
// bytes suits UTF-8, where the bytes of a multi-byte character never equal a space or a newline.
void TextLayout::Split(const UI::DrawList& list, const UI::DrawItem& item,
                       const TextMetrics& metrics) {
    m_segments.clear();
    const std::string_view text = list.text;
    for (uint32_t r = item.firstRun; r < item.firstRun + item.runCount; ++r) {
        const UI::TextRun& run = list.runs[r];
        uint32_t i = run.begin, end = run.begin + run.length;
        while (i < end) {
            char c = text[i];
            uint32_t j = i + 1;
            if (c != '\n') {
                const bool space = c == ' ';
                while (j < end && text[j] != '\n' && (text[j] == ' ') == space)
                    ++j;
            }
            Segment s{r, i, j - i, 0, c == ' ', c == '\n'};
            if (!s.newline)
                s.width = metrics.Width(text.substr(i, j - i), run.style.size, run.style.bold);
            m_segments.push_back(s);
            i = j;
        }
    }
}

// Fills lines greedily: each step takes the spaces at `i` together with the word after them and
// puts them on the current line, or starts a new line with the word.
void TextLayout::BreakLines(const UI::DrawList& list, const UI::DrawItem& item, const TextBox& box,
                            const TextMetrics& metrics) {
    m_lines.clear();
    // An empty line still has the height of the text it would hold.
    const UI::TextStyle* lastStyle = item.runCount ? &list.runs[item.firstRun].style : nullptr;
    auto startLine = [&](size_t first) { m_lines.push_back(Line{first, 0, 0, 0, 0}); };
    // The tallest ascent and the tallest line height among a line's segments set the line's own,
    // so mixed sizes fit on it.
    auto account = [&](Line& line, const Segment& s) {
        const UI::TextStyle& st = list.runs[s.run].style;
        line.ascent = std::max(line.ascent, metrics.Ascent(st.size, st.bold));
        line.height = std::max(line.height, metrics.LineHeight(st.size, st.bold));
    };
    startLine(0);
    size_t i = 0;
    while (i < m_segments.size()) {
        const Segment& s = m_segments[i];
        lastStyle = &list.runs[s.run].style;
        if (s.newline) {
            Line& line = m_lines.back();
            // The newline belongs to neither line: the count stops before it and the next line
            // starts after it.
            line.segmentCount = i - line.firstSegment;
            // Height 0 means the line got no segments, so the newline's own style gives its
            // height.
            if (line.height == 0) {
                line.ascent = metrics.Ascent(lastStyle->size, lastStyle->bold);
                line.height = metrics.LineHeight(lastStyle->size, lastStyle->bold);
            }
            startLine(i + 1);
            ++i;
            continue;
        }
        // A word is the segments up to the next space or newline (it may span runs).
        size_t spaceEnd = i;
        float spaces = 0;
        while (spaceEnd < m_segments.size() && m_segments[spaceEnd].space)
            spaces += m_segments[spaceEnd++].width;
        size_t wordEnd = spaceEnd;
        float word = 0;
        while (wordEnd < m_segments.size() && !m_segments[wordEnd].space &&
               !m_segments[wordEnd].newline)
            word += m_segments[wordEnd++].width;

        Line& line = m_lines.back();
        // The first item on a line is never wrapped, as a new line would give it no more room.
        // This is what lets an overlong word overflow instead of looping.
        const bool lineHasText = i > line.firstSegment;
        // With a box 100 wide, a line of 60, spaces of 5 and a word of 40 make 105, so the word
        // wraps. The 0.01 absorbs float rounding when the text fits exactly. Spaces with no word
        // after them never cause a wrap.
        if (box.wrap && lineHasText && wordEnd > spaceEnd &&
            line.width + spaces + word > box.width + 0.01f) {
            // Wrap: the spaces before the word end the old line and are not drawn.
            line.segmentCount = i - line.firstSegment;
            // Adding a line can move the vector's memory, so `line` must not be used after this;
            // the new line is fetched afresh.
            startLine(spaceEnd);
            Line& next = m_lines.back();
            for (size_t k = spaceEnd; k < wordEnd; ++k)
                account(next, m_segments[k]);
            next.width = word;
            i = wordEnd;
            continue;
        }
        // Spaces count towards the line's height here, even when no word follows them.
        for (size_t k = i; k < wordEnd; ++k)
            account(line, m_segments[k]);
        // Trailing spaces do not count towards the width used for alignment.
        if (wordEnd > spaceEnd)
            line.width += spaces + word;
        i = wordEnd;
    }
    // Closes the line still open. After a final newline it is empty and takes its height from the
    // newline's style below.
    Line& last = m_lines.back();
    last.segmentCount = m_segments.size() - last.firstSegment;
    if (last.height == 0 && lastStyle) {
        last.ascent = metrics.Ascent(lastStyle->size, lastStyle->bold);
        last.height = metrics.LineHeight(lastStyle->size, lastStyle->bold);
    }
}

void TextLayout::Layout(const UI::DrawList& list, const UI::DrawItem& item, const TextBox& box,
                        const TextMetrics& metrics, TextBlock& out) {
    out.Clear();
    if (item.runCount == 0)
        return;
    Split(list, item, metrics);
    BreakLines(list, item, box, metrics);

    for (const Line& line : m_lines) {
        out.height += line.height;
        out.width = std::max(out.width, line.width);
    }
    out.lines = int(m_lines.size());
    const float h = UI::HorizontalFraction(box.alignment);
    const float v = UI::VerticalFractionFromTop(box.alignment);
    // With a fraction of 0.5, a block 40 high in a box of 100 starts at 30. A block taller than
    // the box starts above it unless the fraction is 0.
    float y = (box.height - out.height) * v;
    for (const Line& line : m_lines) {
        float x = (box.width - line.width) * h;
        for (size_t k = line.firstSegment; k < line.firstSegment + line.segmentCount; ++k) {
            const Segment& s = m_segments[k];
            const UI::TextStyle& st = list.runs[s.run].style;
            // Lowers smaller text onto the shared baseline: on a line with ascent 20, a run with
            // ascent 12 starts 8 pixels further down.
            const float top = y + line.ascent - metrics.Ascent(st.size, st.bold);
            PlacedText* prev = out.pieces.empty() ? nullptr : &out.pieces.back();
            // Joins segments only when their bytes are adjacent. The first segment of a line
            // always starts a new piece, since it needs its own x.
            if (prev && prev->run == s.run && prev->begin + prev->length == s.begin &&
                prev->y == top && k != line.firstSegment)
                prev->length += s.length; // same run, same line: one piece
            else
                out.pieces.push_back(PlacedText{s.run, s.begin, s.length, x, top});
            x += s.width;
        }
        y += line.height;
    }
}

} // namespace Engine::Desktop
