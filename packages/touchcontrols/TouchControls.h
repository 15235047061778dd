#pragma once
// On-screen touch controls: named buttons that report the frame they went down, and axes. On a
// desktop each button also answers to keys and the mouse ("Fire1", attack: F or the left mouse
// button; "Fire2", interact: E), and its on-screen button presses it.
//
// Contract: ButtonWentDown(name) is true for the whole frame in which the button (or one of its
// keys) went down, and false otherwise. A press from the screen is taken in at the next input
// sample, as every input is, and counts for that frame.

#include "engine/scene/WorldSystem.h"

#include <string>
#include <unordered_set>

namespace TouchControls {

inline constexpr const char* k_Attack = "Fire1";
inline constexpr const char* k_Interact = "Fire2";

/// An on-screen button was pressed (wire a UI button's click to this).
void PressButton(const std::string& name);
bool ButtonWentDown(const std::string& name);
/// The named axis of the touch stick, or of the keyboard and controller on a desktop.
float GetAxis(const std::string& name);

/// Per world: on-screen presses waiting for the sample, and those of this frame.
class TouchButtons : public Engine::WorldSystem {
public:
    std::unordered_set<std::string> pending;
    std::unordered_set<std::string> down;
    void SampleInput() override;
};

} // namespace TouchControls
