#pragma once
// The touch way to play a battle.
//
//   normal     a tap selects the tower under it
//   building   entering it puts the ghost at the middle of the screen; a tap moves the ghost
//              there and shows, beside the finger, the confirm buttons where the tower may be
//              bought or the invalid buttons where it may not; confirm buys, cancel gives up;
//              a drag that starts on the ghost carries it (drag mode) and shows the buttons
//              where it is let go; a finger near a screen edge while dragging pans the camera
// When the money arrives for a ghost showing the invalid buttons, the confirm buttons replace
// them at the ghost.
//
// MovingCanvas.TryMove(point): the content goes to point + offset, kept whole on the screen.

#include "battle/ui/CameraRig.h"
#include "battle/ui/InputSchemes.h"

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace TowerDefense::UI {

class MovingCanvas : public Engine::Component {
public:
    Engine::Ref<Engine::UI::RectTransform> content;
    Engine::Vector2 offset;
    Engine::Ref<Engine::UI::Canvas> canvasEnabled;

    void TryMove(Engine::Vector2 screenPosition);
    void Show(bool shown);
    bool shown() const;

protected:
    void Start() override { Show(false); }
};

} // namespace TowerDefense::UI

namespace TowerDefense::Input {

class TowerDefenseTouchInput : public InputScheme {
public:
    /// Share of the screen's size along each edge where a dragging finger pans the camera.
    float panAreaScreenPercentage = 0.2f;
    /// World units a second at the very edge.
    float edgePanSpeed = 12;
    Engine::Ref<UI::MovingCanvas> confirmationButtons;
    Engine::Ref<UI::MovingCanvas> invalidButtons;
    Engine::Ref<CameraRig> cameraRig;
    /// Screen pixels around the ghost's screen point where a drag picks it up.
    float ghostPickRadius = 60;

    bool InUse() const override;

    /// Bound to the confirm button.
    void OnConfirm();
    /// Bound to the cancel buttons.
    void OnCancel();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnTap(Engine::Vector2 position);
    void ShowButtonsAt(Engine::Vector2 position);
    void HideButtons();
    bool NearGhost(Engine::Vector2 position) const;
    void EdgePan(Engine::Vector2 position);

    int m_DragFinger = -1;
    bool m_IsGhostSelected = false;
    Engine::Vector2 m_DownAt;
    bool m_Moved = false;
};

} // namespace TowerDefense::Input
