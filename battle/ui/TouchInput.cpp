/*
 * Plays the battle with one finger and places the button canvases that confirm or cancel a
 * purchase. Update follows a touch from its start to its end: a short one is a tap, which selects
 * a tower or moves the ghost, and one that starts near the ghost and travels drags it. When the
 * finger lifts, the ghost stays and the buttons appear, and OnConfirm or OnCancel finishes the
 * placement. Listeners on the display keep the buttons in step with changes that no touch caused,
 * such as money coming in.
 */
#include "battle/ui/TouchInput.h"

#include "battle/ui/GameUI.h"

#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace TowerDefense::UI {

void MovingCanvas::TryMove(Engine::Vector2 screenPosition) {
    Engine::UI::RectTransform* box = content.get();
    if (!box)
        return;
    const Engine::UI::Rect rect = box->ScreenRect();
    const float halfW = rect.width / 2, halfH = rect.height / 2;
    const float w = float(Engine::Screen::width()), h = float(Engine::Screen::height());
    Engine::Vector2 p{screenPosition.x + offset.x, screenPosition.y + offset.y};
    // Keeps the whole box on the screen: 200 wide on a screen of 800, its centre may go from 100
    // to 700. The w / 2 terms serve a box larger than the screen, where the limits would cross and
    // std::clamp needs them in order: at 1000 wide both become 400 and the box is centred.
    p.x = std::clamp(p.x, std::min(halfW, w / 2), std::max(w - halfW, w / 2));
    p.y = std::clamp(p.y, std::min(halfH, h / 2), std::max(h - halfH, h / 2));
    box->SetScreenPosition(p);
}

void MovingCanvas::Show(bool shown) {
    if (Engine::UI::Canvas* canvas = canvasEnabled.get())
        canvas->SetEnabled(shown);
}

bool MovingCanvas::shown() const {
    const Engine::UI::Canvas* canvas = canvasEnabled.get();
    return canvas && canvas->enabled();
}

} // namespace TowerDefense::UI

namespace TowerDefense::Input {

namespace {

using UI::GameUI;

bool OverWidget(Engine::Vector2 point) {
    return Engine::World::current().GetSystem<Engine::UI::UISystem>().IsPointerOverWidget(point);
}

void ShowCanvas(const Engine::Ref<UI::MovingCanvas>& canvas, bool shown, Engine::Vector2 at) {
    if (UI::MovingCanvas* c = canvas.get()) {
        // Moved before it is shown, so it does not appear at its old place. The position is not
        // used when hiding.
        if (shown)
            c->TryMove(at);
        c->Show(shown);
    }
}

} // namespace

bool TowerDefenseTouchInput::InUse() const {
    return Engine::Input::touchCount() > 0;
}

void TowerDefenseTouchInput::Start() {
    GameUI* ui = GameUI::instance();
    if (!ui)
        return;
    ui->stateChanged.Subscribe(*this, [this](GameUI::State old, GameUI::State now) {
        // The subscription outlives a disabling of this component, so the handler has to check for
        // itself.
        if (!enabled())
            return;
        // A finger gives no position until it touches, so a new ghost starts at the centre. Coming
        // back from a drag also enters Building, but there the ghost must stay where it was
        // dropped.
        if (now == GameUI::State::Building && old == GameUI::State::Normal) {
            GameUI::instance()->MoveGhostToCenter();
            HideButtons();
        } else if (now != GameUI::State::Building && now != GameUI::State::BuildingWithDrag) {
            HideButtons();
        }
    });
    ui->ghostBecameValid.Subscribe(*this, [this] {
        // Visible invalid buttons mean the ghost rests on a spot that was refused. Once that spot
        // turns valid, the confirm buttons take their place at the ghost, as the finger may be
        // long gone.
        UI::MovingCanvas* invalid = invalidButtons.get();
        GameUI* display = GameUI::instance();
        if (!enabled() || !invalid || !invalid->shown() || !display || !display->currentGhost())
            return;
        Engine::Camera* camera = Engine::Camera::main();
        if (!camera)
            return;
        const Engine::Vector3 p = camera->WorldToScreenPoint(display->GetGhostPosition());
        ShowButtonsAt({p.x, p.y});
    });
}

void TowerDefenseTouchInput::OnDisable() {
    // With -1 no finger is followed, so a touch under way now has no effect if it goes on after
    // the scheme is enabled again.
    m_DragFinger = -1;
    m_IsGhostSelected = false;
}

void TowerDefenseTouchInput::Update() {
    GameUI* ui = GameUI::instance();
    if (!ui || Engine::Input::touchCount() == 0)
        return;
    const Engine::Touch touch = Engine::Input::GetTouch(0);
    switch (touch.phase) {
    case Engine::TouchPhase::Began:
        // Returning before the finger is stored also leaves the rest of this touch to the widget,
        // because the later phases compare finger ids.
        if (OverWidget(touch.position))
            return; // the widget's own
        m_DragFinger = touch.fingerId;
        m_DownAt = touch.position;
        m_Moved = false;
        m_IsGhostSelected = ui->state() == GameUI::State::Building && NearGhost(touch.position);
        break;
    case Engine::TouchPhase::Moved:
    case Engine::TouchPhase::Stationary:
        if (touch.fingerId != m_DragFinger)
            return;
        // Up to 15 pixels still count as a tap, to allow for an unsteady finger: (12, 9) away is
        // exactly 15 and no move, (12, 10) is one. Once set, it holds for the whole touch, even if
        // the finger returns.
        if ((touch.position - m_DownAt).magnitude() > 15)
            m_Moved = true;
        if (m_Moved && m_IsGhostSelected && ui->state() == GameUI::State::Building) {
            ui->ChangeToDragMode();
            HideButtons();
        }
        // The state is read again, so a drag begun just above already moves the ghost this frame.
        // A resting finger gets here too, since edge panning goes on and moves the ground beneath
        // it.
        if (ui->state() == GameUI::State::BuildingWithDrag) {
            ui->TryMoveGhost({touch.position}, false);
            EdgePan(touch.position);
        }
        break;
    case Engine::TouchPhase::Ended:
        if (touch.fingerId != m_DragFinger)
            return;
        // Lifting the finger does not buy: the ghost goes back to build mode and waits for a
        // button.
        if (ui->state() == GameUI::State::BuildingWithDrag) {
            ui->ReturnToBuildMode();
            ShowButtonsAt(touch.position);
        } else if (!m_Moved) {
            OnTap(touch.position);
        }
        m_DragFinger = -1;
        m_IsGhostSelected = false;
        break;
    case Engine::TouchPhase::Canceled:
        m_DragFinger = -1;
        m_IsGhostSelected = false;
        break;
    }
}

void TowerDefenseTouchInput::OnTap(Engine::Vector2 position) {
    GameUI& ui = *GameUI::instance();
    if (ui.state() == GameUI::State::Normal) {
        ui.TrySelectTower({position});
    } else if (ui.state() == GameUI::State::Building) {
        // The ghost moves first, because the choice of buttons depends on the check at its new
        // cell.
        ui.TryMoveGhost({position}, false);
        ShowButtonsAt(position);
    }
}

void TowerDefenseTouchInput::ShowButtonsAt(Engine::Vector2 position) {
    const GameUI* ui = GameUI::instance();
    // Exactly one of the two canvases ends up shown, so this call also swaps them when the ghost's
    // validity has changed.
    const bool valid = ui && ui->isBuilding() && ui->ghostPlacementPossible();
    ShowCanvas(confirmationButtons, valid, position);
    ShowCanvas(invalidButtons, !valid, position);
}

void TowerDefenseTouchInput::HideButtons() {
    ShowCanvas(confirmationButtons, false, {});
    ShowCanvas(invalidButtons, false, {});
}

void TowerDefenseTouchInput::OnConfirm() {
    ShowCanvas(confirmationButtons, false, {});
    GameUI* ui = GameUI::instance();
    // Checked again, since the money or the cell may have changed after the buttons appeared. The
    // purchase is made where the ghost stands, not under the finger on the button.
    if (ui && ui->isBuilding() && ui->IsGhostAtValidPosition())
        ui->BuyTower();
}

void TowerDefenseTouchInput::OnCancel() {
    GameUI* ui = GameUI::instance();
    if (ui && ui->isBuilding())
        ui->CancelGhostPlacement();
    HideButtons();
}

bool TowerDefenseTouchInput::NearGhost(Engine::Vector2 position) const {
    const GameUI* ui = GameUI::instance();
    Engine::Camera* camera = Engine::Camera::main();
    if (!ui || !camera || !ui->currentGhost() || !ui->currentGhost()->shown())
        return false;
    const Engine::Vector3 p =
        camera->WorldToScreenPoint(ui->currentGhost()->transform().position());
    // Measured in screen pixels, so the ghost is as easy to grab at any camera distance.
    return (Engine::Vector2{p.x, p.y} - position).magnitude() <= ghostPickRadius;
}

void TowerDefenseTouchInput::EdgePan(Engine::Vector2 position) {
    CameraRig* rig = cameraRig.get();
    if (!rig)
        return;
    const float w = float(Engine::Screen::width()), h = float(Engine::Screen::height());
    const float bandX = w * panAreaScreenPercentage, bandY = h * panAreaScreenPercentage;
    // -1 at the very edge, 0 at the band's inner line.
    auto along = [](float at, float band, float size) {
        // A band of no width turns edge panning off and must not reach the divisions below.
        if (band <= 0)
            return 0.0f;
        // With a band of 100 on a width of 1000, 25 gives -0.75 and 950 gives 0.5, so panning
        // speeds up towards the edge. In a corner both axes pan.
        if (at < band)
            return -(band - at) / band;
        if (at > size - band)
            return (at - (size - band)) / band;
        return 0.0f;
    };
    const Engine::Vector2 direction{along(position.x, bandX, w), along(position.y, bandY, h)};
    // Real time is used, so the panning speed does not follow the game's time scale.
    if (direction.x != 0 || direction.y != 0)
        rig->Pan(direction * (edgePanSpeed * Engine::Time::unscaledDeltaTime()));
}

} // namespace TowerDefense::Input
