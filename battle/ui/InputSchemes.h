#pragma once
// One way of playing at a time: the switcher keeps exactly one input scheme active, the one the
// player last used (a finger on the screen: touch; a key or the mouse without a finger: the
// keyboard and mouse). The battle's switcher also follows the display: while it is paused no
// scheme plays (the pause menu has the input), and nothing switches.
//
// Contract: Activate and Deactivate enable and disable the scheme; the switcher activates its
// first scheme on its first frame; a switch deactivates the old scheme before the new one is
// activated.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace TowerDefense::Input {

class InputScheme : public Engine::Component {
public:
    virtual void Activate(InputScheme* previous);
    virtual void Deactivate(InputScheme* next);
    /// Whether this frame's input says the player uses this way of playing.
    virtual bool InUse() const = 0;
};

class InputSchemeSwitcher : public Engine::Component {
public:
    /// In order; the first is active at the start.
    std::vector<Engine::Ref<InputScheme>> inputSchemes;

    InputScheme* current() const { return m_Current.get(); }
    void SwitchTo(InputScheme& scheme);

protected:
    void Start() override;
    void Update() override;
    /// False keeps the current scheme whatever the input says.
    virtual bool MaySwitch() const { return true; }

    Engine::Ref<InputScheme> m_Current;
};

class TowerDefenseInputSchemeSwitcher : public InputSchemeSwitcher {
protected:
    void Start() override;
    bool MaySwitch() const override;
};

} // namespace TowerDefense::Input
