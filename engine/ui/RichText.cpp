/*
 * Turns markup into plain characters plus the style runs that cover them. ParseRichText cuts the
 * markup at angle brackets, offers what lies between them to TagState::Take, and sends the text
 * through Append in the style that TagState::Apply builds on the base. The caller's text and run
 * buffers are only ever appended to, so several strings can share them. StripRichText goes through
 * the same parse and keeps just the characters.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Engine::UI {

namespace {

constexpr int k_MaxNesting = 16; // deeper tags are shown as text

// Only `a` is folded to lower case, and only for ASCII letters, so `b` must be given in lower
// case: "B" matches "b", but "b" does not match "B".
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        if (x != b[i])
            return false;
    }
    return true;
}

std::string_view Unquote(std::string_view v) {
    // The size test keeps a lone quote from counting as both ends of a pair, where size() - 2
    // would wrap round.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseColor(std::string_view v, Color& out) {
    v = Unquote(v);
    // Hex values go on with their '#' still in front.
    if (!v.empty() && v.front() == '#')
        return Color::FromHex(v, out);
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named k_Names[] = {
        {"white", Color::white()},     {"black", Color::black()},      {"red", Color::red()},
        {"green", Color::green()},     {"blue", Color::blue()},        {"yellow", Color::yellow()},
        {"grey", Color::gray()},       {"gray", Color::gray()},        {"clear", Color::clear()},
        {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},
    };
    for (const Named& n : k_Names)
        if (EqualsIgnoreCase(v, n.name)) {
            out = n.color;
            return true;
        }
    return false;
}

bool ParseSize(std::string_view v, float& out) {
    v = Unquote(v);
    float value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole value must be a number: "14px" stops at the 'p' and is refused. from_chars also
    // accepts "inf" and "nan", hence the isfinite test.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(value) || value <= 0)
        return false;
    out = value;
    return true;
}

// The open tags, one stack per kind, so closing one kind never undoes another.
struct TagState {
    // Bold and italic carry no value to go back to, so a count is enough: two <b> need two </b>.
    int bold = 0;
    int italic = 0;
    // Only the first colorDepth entries are live; closing a tag lowers the depth and leaves the
    // old value behind. `sizes` works the same way.
    std::array<Color, k_MaxNesting> colors{};
    int colorDepth = 0;
    std::array<float, k_MaxNesting> sizes{};
    int sizeDepth = 0;

    TextStyle Apply(const TextStyle& base) const {
        TextStyle s = base;
        // Tags can add bold or italic but cannot take away what the base style has; colour and
        // size are replaced by the innermost open tag.
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        if (colorDepth > 0)
            s.color = colors[size_t(colorDepth - 1)];
        if (sizeDepth > 0)
            s.size = sizes[size_t(sizeDepth - 1)];
        return s;
    }

    /// Applies a tag's contents (between '<' and '>'); false when it is not a tag we know.
    bool Take(std::string_view tag) {
        if (EqualsIgnoreCase(tag, "b"))
            return Open(bold);
        if (EqualsIgnoreCase(tag, "/b"))
            return Close(bold);
        if (EqualsIgnoreCase(tag, "i"))
            return Open(italic);
        if (EqualsIgnoreCase(tag, "/i"))
            return Close(italic);
        if (EqualsIgnoreCase(tag, "/color"))
            return Close(colorDepth);
        if (EqualsIgnoreCase(tag, "/size"))
            return Close(sizeDepth);
        auto eq = tag.find('=');
        if (eq == std::string_view::npos)
            return false;
        std::string_view name = tag.substr(0, eq), value = tag.substr(eq + 1);
        if (EqualsIgnoreCase(name, "color")) {
            Color c;
            // The depth is tested before the write below, which would otherwise run past the
            // array. Parsing into a local leaves the stack as it was when the value is refused.
            if (colorDepth >= k_MaxNesting || !ParseColor(value, c))
                return false;
            colors[size_t(colorDepth++)] = c;
            return true;
        }
        if (EqualsIgnoreCase(name, "size")) {
            float s = 0;
            if (sizeDepth >= k_MaxNesting || !ParseSize(value, s))
                return false;
            sizes[size_t(sizeDepth++)] = s;
            return true;
        }
        return false;
    }

    static bool Open(int& depth) {
        // A refused tag is not counted, so of 17 <b> followed by 17 </b> the last of each shows as
        // text.
        if (depth >= k_MaxNesting)
            return false;
        ++depth;
        return true;
    }
    static bool Close(int& depth) {
        if (depth == 0)
            return false;
        --depth;
        return true;
    }
};

void Append(std::string_view part, const TextStyle& style, std::string& text,
            std::vector<TextRun>& runs, size_t firstRun) {
    if (part.empty())
        return;
    // Runs before firstRun belong to earlier parses into the same buffers and are never extended,
    // so each caller's range of runs stays its own.
    if (runs.size() > firstRun) {
        TextRun& last = runs.back();
        // With "a<b></b>c" nothing is appended inside the tags, so "c" joins the run of "a",
        // giving one run of length 2.
        if (last.style == style && last.begin + last.length == text.size()) {
            last.length += uint32_t(part.size());
            text.append(part);
            return;
        }
    }
    // The run's begin is the text size before the part is added, so the run has to be pushed
    // first.
    runs.push_back({uint32_t(text.size()), uint32_t(part.size()), style});
    text.append(part);
}

} // namespace

void ParseRichText(std::string_view markup, const TextStyle& base, bool rich, std::string& text,
                   std::vector<TextRun>& runs) {
    const size_t firstRun = runs.size();
    if (!rich) {
        Append(markup, base, text, runs, firstRun);
        return;
    }
    TagState tags;
    size_t i = 0;
    while (i < markup.size()) {
        size_t lt = markup.find('<', i);
        if (lt == std::string_view::npos) {
            Append(markup.substr(i), tags.Apply(base), text, runs, firstRun);
            break;
        }
        Append(markup.substr(i, lt - i), tags.Apply(base), text, runs, firstRun);
        // In "2 < 3 <b>x" the first '<' pairs with the '>' of <b>, and Take refuses " 3 <b". Going
        // on right after that '<' lets the real <b> still be found.
        size_t gt = markup.find('>', lt + 1);
        if (gt != std::string_view::npos && tags.Take(markup.substr(lt + 1, gt - lt - 1))) {
            i = gt + 1;
            continue;
        }
        // Not a tag: the '<' is text, and scanning goes on right after it.
        Append(markup.substr(lt, 1), tags.Apply(base), text, runs, firstRun);
        i = lt + 1;
    }
}

std::string StripRichText(std::string_view markup) {
    std::string text;
    std::vector<TextRun> runs;
    ParseRichText(markup, TextStyle{}, true, text, runs);
    return text;
}

} // namespace Engine::UI
