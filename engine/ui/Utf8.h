#pragma once
// Character counting for text typed into input fields: characters are Unicode code points
// encoded as UTF-8.

#include <string>
#include <string_view>

namespace Engine::UI::Utf8 {

/// Code points in valid UTF-8 text (each malformed byte counts as one).
size_t Length(std::string_view text);
/// The byte length of the first `count` code points.
size_t PrefixBytes(std::string_view text, size_t count);
/// Typed input made safe: malformed sequences and control characters dropped.
std::string Sanitize(std::string_view typed);
/// Removes the last code point; false when the text was empty.
bool PopBack(std::string& text);

} // namespace Engine::UI::Utf8
