#pragma once
// Layout checks for a drawn page: what a player sees must fit the window, and no shown button
// may lie over another (a press would hit the wrong one).

namespace Engine::UI {
class UISystem;
} // namespace Engine::UI

namespace Engine::Testing {

/// Draws the UI at a window of width × height and fails the test for every drawn item outside
/// the window and for every pair of shown buttons that overlap.
void ExpectInsideAndApart(Engine::UI::UISystem& ui, float width, float height);

} // namespace Engine::Testing
