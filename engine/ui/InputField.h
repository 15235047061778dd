#pragma once
// A one-line text field. A click focuses it; while focused, text typed through the UISystem
// is appended, up to `characterLimit` characters (code points; 0 means no limit). Submitting,
// clicking elsewhere, or the field becoming hidden or non-interactable ends the edit and
// raises `onEndEdit` with the text. `onValueChanged` is raised whenever the text changes.
// Typed control characters and malformed UTF-8 are dropped; a newline submits.

#include "engine/math/Color.h"
#include "engine/scene/Events.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace Engine::UI {

class InputField : public Selectable {
public:
    InputField() : Selectable(UIKind::InputField) {}

    BoundEvent<std::string> onValueChanged;
    BoundEvent<std::string> onEndEdit;

    /// Shown, greyed, while the text is empty.
    std::string placeholder;
    float fontSize = 14;
    Color textColor{0.196f, 0.196f, 0.196f, 1};
    Color placeholderColor{0.196f, 0.196f, 0.196f, 0.5f};

    const std::string& text() const { return m_text; }
    /// Sets the text, cut to the character limit; raises onValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    int characterLimit() const { return m_characterLimit; }
    /// Negative limits count as none. A lower limit cuts the current text.
    void SetCharacterLimit(int limit);
    bool isFocused() const { return m_focused; }

protected:
    void OnClick(UISystem& ui) override;

private:
    friend class UISystem;
    void Type(std::string_view utf8);
    void Backspace();
    std::string Limited(std::string_view text) const;

    std::string m_text;
    int m_characterLimit = 0;
    bool m_focused = false;
};

} // namespace Engine::UI
