#pragma once
// A text label, plain or rich (see RichText.h). Does not catch the pointer unless
// `raycastTarget` is set, so a label on a button leaves the click to the button.

#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIComponent.h"

#include <string>

namespace Engine::UI {

class Label : public UIComponent {
public:
    Label() : UIComponent(UIKind::Label) {}

    std::string text;
    /// In canvas units.
    float fontSize = 14;
    Color color{0.196f, 0.196f, 0.196f, 1};
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool raycastTarget = false;

    /// The text a player reads: tags removed when rich text is on.
    std::string displayedText() const;
};

} // namespace Engine::UI
