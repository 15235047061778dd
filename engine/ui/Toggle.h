#pragma once
// An on/off switch: a click flips it. `onValueChanged` is raised only when the state changes.

#include "engine/scene/Events.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Toggle : public Selectable {
public:
    Toggle() : Selectable(UIKind::Toggle) {}

    BoundEvent<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on) {
        if (on == m_isOn)
            return;
        m_isOn = on;
        onValueChanged.Invoke(on);
    }
    /// For scene builders and code restoring a saved state.
    void SetIsOnWithoutNotify(bool on) { m_isOn = on; }

protected:
    void OnClick(UISystem&) override { SetIsOn(!m_isOn); }

private:
    bool m_isOn = false;
};

} // namespace Engine::UI
