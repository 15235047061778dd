// Small member functions of the simple widgets.

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

#include <cmath>

namespace Engine::UI {

float Image::ShownFill() const {
    if (!filled)
        return 1;
    return std::isfinite(fillAmount) ? Mathf::Clamp01(fillAmount) : 0.0f;
}

std::string Label::displayedText() const {
    return richText ? StripRichText(text) : text;
}

} // namespace Engine::UI
