#pragma once
// The centre of the battle's heads-up display: its state machine, the placement ghost, the
// selected tower and the purchases, upgrades and sales made through it. Input schemes and
// widgets drive it and listen to it; the pause menu reaches it as the battle display.
//
//   Normal <-> Building / BuildingWithDrag   (a ghost exists while building)
//   any    --> Paused   --Unpause--> Normal  (time frozen while paused)
//   any    --> GameOver                      (time frozen; the end screen is open; final)
//
// Contract:
// - SetState: nothing when already there; a value outside the states is an out-of-range error
//   on "newState"; GameOver is never left (the scene is left instead); leaving Paused sets the
//   time scale to 1; entering Paused or GameOver from Building first cancels the ghost, then
//   sets the time scale to 0; then stateChanged.
// - Operations called in a state that does not allow them throw InvalidOperationError with
//   the messages below and change nothing.
// - Buying takes the money only once the ghost stands on a cell where the tower fits: a buy
//   with the pointer first moves the ghost to the pointer's cell and checks it there.
// - While building, every change of the level's money re-checks the ghost; ghostBecameValid
//   is raised when it turns from invalid to valid.
// - The selection follows the tower: a removed tower is deselected (and its circles hidden).

#include "battle/placement/IPlacementArea.h"
#include "battle/towers/Tower.h"
#include "battle/ui/RadiusVisualizerController.h"
#include "battle/ui/TowerPlacementGhost.h"

#include "core/Singleton.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include "ui/menus/modes/BattleDisplay.h"

#include <vector>

namespace TowerDefense::UI {

/// Where the pointer is, in screen pixels from the bottom left.
struct PointerInfo {
    Engine::Vector2 screenPosition;
};

class GameUI : public Core::Utilities::Singleton<GameUI>, public HUD::BattleDisplay {
public:
    using State = HUD::BattleDisplay::State;
    using IPlacementArea = Towers::Placement::IPlacementArea;
    using IntVector2 = Core::Utilities::IntVector2;

    // Scene data.
    int32_t placementAreaMask = 0;
    int32_t towerSelectionLayer = 0;
    int32_t ghostWorldPlacementMask = 0;
    float sphereCastRadius = 1;
    Engine::Ref<RadiusVisualizerController> radiusVisualizerController;
    /// The areas the keyboard steps through, in order (components that are placement areas).
    std::vector<Engine::Ref<Engine::Component>> keyboardAreas;

    Engine::Event<> ghostBecameValid;
    Engine::Event<Towers::Tower*> selectionChanged;
    /// What the player's money did, for the sounds and signs of the HUD: a tower bought and
    /// placed, upgraded, sold (with the money paid back), and a purchase the money could not
    /// pay (a buy on a free cell, or an upgrade).
    Engine::Event<Towers::Tower&> towerPlaced;
    Engine::Event<Towers::Tower&> towerUpgraded;
    Engine::Event<int32_t> towerSold;
    Engine::Event<> purchaseRefused;

    State state() const override { return m_State; }
    void SetState(State newState) override;
    bool isBuilding() const {
        return m_State == State::Building || m_State == State::BuildingWithDrag;
    }

    void Pause() { SetState(State::Paused); }
    void Unpause() { SetState(State::Normal); }
    void GameOver() { SetState(State::GameOver); }

    void SetToBuildMode(const Engine::TemplateRef& towerToBuild);
    void SetToDragMode(const Engine::TemplateRef& towerToBuild);
    void ChangeToDragMode();
    void ReturnToBuildMode();
    void CancelGhostPlacement();

    void TryMoveGhost(const PointerInfo& pointer, bool hideWhenInvalid = true);
    void MoveGhostToCenter();
    /// Keyboard placement: the ghost steps `step` cells on its area (onto the first keyboard
    /// area when it is on none); a step off the area keeps it where it was.
    void MoveGhostBy(IntVector2 step);
    /// Keyboard placement: the ghost goes to the next keyboard area's first cell.
    void MoveGhostToNextArea();
    Engine::Vector3 GetGhostPosition() const;
    bool IsGhostAtValidPosition() const;
    bool IsValidPurchase() const;

    void BuyTower();
    void BuyTower(const PointerInfo& pointer);
    void PlaceTower();

    void TrySelectTower(const PointerInfo& pointer);
    void SelectTower(Towers::Tower& tower);
    void DeselectTower();
    void UpgradeSelectedTower();
    void SellSelectedTower();

    Towers::Tower* currentSelectedTower() const { return m_CurrentSelectedTower.get(); }
    TowerPlacementGhost* currentGhost() const { return m_CurrentTower.get(); }
    IPlacementArea* currentArea() const;
    IntVector2 gridPosition() const { return m_GridPosition; }
    bool ghostPlacementPossible() const { return m_GhostPlacementPossible; }
    /// The tower template being built, or null.
    const Towers::Tower* towerToBuild() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUpGhostTower(const Engine::TemplateRef& towerToBuild);
    void DestroyGhost();
    /// Casts the pointer's ray at the placement areas (nothing over a widget); the area hit.
    IPlacementArea* RaycastArea(const PointerInfo& pointer, Engine::Vector3& point) const;
    void MoveGhost(const PointerInfo& pointer, bool hideWhenInvalid);
    void ShowGhostAt(IPlacementArea& area, IntVector2 cell);
    void OnCurrencyChanged();

    State m_State = State::Normal;
    Engine::Ref<Engine::Component> m_CurrentArea; // a component that is an IPlacementArea
    IntVector2 m_GridPosition;
    Engine::Ref<TowerPlacementGhost> m_CurrentTower;
    bool m_GhostPlacementPossible = false;
    Engine::Ref<Towers::Tower> m_CurrentSelectedTower;
    Engine::Event<Core::Health::DamageableBehaviour&>::Subscription m_SelectedRemoved;
    Engine::Event<>::Subscription m_CurrencySubscription;
};

} // namespace TowerDefense::UI
