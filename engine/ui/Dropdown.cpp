/*
 * Clamps a newly set index to the options and hands a click to the UISystem to open the list.
 */
#include "engine/ui/Dropdown.h"

#include "engine/math/Mathf.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace Engine::UI {

std::string_view Dropdown::captionText() const {
    // Needed because options is public and can shrink after the value was set.
    if (m_value < 0 || size_t(m_value) >= options.size())
        return {};
    return options[size_t(m_value)];
}

void Dropdown::Set(int index, bool notify) {
    int last = std::max(0, int(options.size()) - 1);
    index = Mathf::Clamp(index, 0, last);
    if (index == m_value)
        return;
    m_value = index;
    if (notify)
        onValueChanged.Invoke(index);
}

void Dropdown::OnClick(UISystem& ui) {
    ui.OpenDropdown(*this);
}

} // namespace Engine::UI
