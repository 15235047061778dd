// Small member functions of the simple widgets.

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/WheelFace.h"

#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine::UI {

float Image::ShownFill() const {
    if (!filled)
        return 1;
    return std::isfinite(fillAmount) ? Mathf::Clamp01(fillAmount) : 0.0f;
}

float WheelFace::Turn() const {
    const Quaternion q = transform().localRotation();
    // A turn about Z alone: q = (0, 0, sin(z/2), cos(z/2)); clockwise is negative z.
    double degrees = -2.0 * std::atan2(double(q.z), double(q.w)) * 180.0 / 3.14159265358979323846;
    degrees = std::fmod(degrees, 360.0);
    return float(degrees < 0 ? degrees + 360.0 : degrees);
}

float WheelFace::SectorMiddle(int i) const {
    const float slice = sectors.empty() ? 360.0f : 360.0f / float(sectors.size());
    return std::fmod((float(i) + 0.5f) * slice + Turn(), 360.0f);
}

std::string Label::displayedText() const {
    return richText ? StripRichText(text) : text;
}

} // namespace Engine::UI
