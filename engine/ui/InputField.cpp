/*
 * Edits the field's text at its end and applies the character limit. Type and Backspace build a
 * whole new string and pass it to SetText, which raises onValueChanged only if the limited text
 * differs.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

namespace Engine::UI {

std::string InputField::Limited(std::string_view text) const {
    if (m_characterLimit > 0)
        text = text.substr(0, Utf8::PrefixBytes(text, size_t(m_characterLimit)));
    return std::string(text);
}

void InputField::SetText(std::string_view text) {
    std::string limited = Limited(text);
    if (limited == m_text)
        return;
    m_text = std::move(limited);
    onValueChanged.Invoke(m_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    m_text = Limited(text);
}

void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = limit > 0 ? limit : 0;
    // Limited copies the text before m_text is replaced, so passing m_text itself works.
    SetText(m_text);
}

void InputField::OnClick(UISystem& ui) {
    ui.Focus(*this);
}

void InputField::Type(std::string_view utf8) {
    std::string typed = Utf8::Sanitize(utf8);
    if (m_characterLimit > 0) {
        // The min keeps the unsigned subtraction from wrapping: with limit 5 and 3 characters
        // present, room is 2.
        size_t room =
            size_t(m_characterLimit) - std::min(size_t(m_characterLimit), Utf8::Length(m_text));
        typed.resize(Utf8::PrefixBytes(typed, room));
    }
    if (!typed.empty())
        SetText(m_text + typed);
}

void InputField::Backspace() {
    std::string shorter = m_text;
    if (Utf8::PopBack(shorter))
        SetText(shorter);
}

} // namespace Engine::UI
