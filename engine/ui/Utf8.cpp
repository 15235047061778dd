/*
 * Walks UTF-8 text one code point at a time. Counting, prefix cutting and sanitizing share one
 * decoder that returns a sequence's length, or 0 when it is malformed; on 0 they advance a single
 * byte, so their loops end on any input. Removing the last character scans backwards instead and
 * does not validate.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace Engine::UI::Utf8 {

namespace {

// Length of the well-formed sequence starting at text[i], or 0 when it is malformed.
size_t SequenceAt(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t n = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
    // Checked before any continuation byte is read, so a sequence cut off by the end of the text
    // counts as malformed.
    if (n == 0 || i + n > text.size())
        return 0;
    uint32_t cp = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are malformed.
    static constexpr uint32_t k_MinForLength[] = {0, 0, 0x80, 0x800, 0x10000};
    // For example, C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, so it is refused as
    // overlong.
    if (cp < k_MinForLength[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        return 0;
    return n;
}

} // namespace

size_t Length(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        size_t n = SequenceAt(text, i);
        i += n ? n : 1;
    }
    return count;
}

size_t PrefixBytes(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t c = 0; c < count && i < text.size(); ++c) {
        size_t n = SequenceAt(text, i);
        i += n ? n : 1;
    }
    return i;
}

std::string Sanitize(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    for (size_t i = 0; i < typed.size();) {
        size_t n = SequenceAt(typed, i);
        if (n == 0) {
            ++i;
            continue;
        }
        unsigned char lead = static_cast<unsigned char>(typed[i]);
        if (!(n == 1 && (lead < 0x20 || lead == 0x7F)))
            out.append(typed.substr(i, n));
        i += n;
    }
    return out;
}

bool PopBack(std::string& text) {
    if (text.empty())
        return false;
    size_t i = text.size() - 1;
    // Steps back over at most three continuation bytes: for E2 82 AC, i goes from size - 1 to size
    // - 3 and the whole character is erased.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && text.size() - i < 4)
        --i;
    text.erase(i);
    return true;
}

} // namespace Engine::UI::Utf8
