#pragma once
// A choice among text options. A click opens the list of options (drawn over everything, just
// below the widget, or above it when there is no room below); clicking an option chooses it
// and closes the list, clicking anywhere else only closes it. `onValueChanged` is raised only
// when the chosen index changes. The value is kept within the options (0 when there are none).

#include "engine/math/Color.h"
#include "engine/scene/Events.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace Engine::UI {

class Dropdown : public Selectable {
public:
    Dropdown() : Selectable(UIKind::Dropdown) {}

    BoundEvent<int> onValueChanged;
    std::vector<std::string> options;
    float fontSize = 14;
    Color textColor{0.196f, 0.196f, 0.196f, 1};

    int value() const { return m_value; }
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    /// The chosen option's text; empty when the value names no option.
    std::string_view captionText() const;

protected:
    void OnClick(UISystem& ui) override;

private:
    void Set(int index, bool notify);
    int m_value = 0;
};

} // namespace Engine::UI
