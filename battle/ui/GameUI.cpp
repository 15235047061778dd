/*
 * Runs the player's side of the battle as a state machine: picking, moving and paying for a tower,
 * selecting, upgrading and selling one, and freezing time. A placement starts from Normal, creates
 * a ghost, and ends in PlaceTower or CancelGhostPlacement, both of which lead back to Normal.
 * Pointer and key moves over an area meet in ShowGhostAt, which keeps area, cell and validity in
 * step. Calls made in the wrong state throw, while ordinary play situations such as a blocked cell
 * or too little money return quietly or raise an event.
 */
#include "battle/ui/GameUI.h"

#include "battle/level/LevelManager.h"

#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Errors.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"

namespace TowerDefense::UI {

namespace {

using Towers::Placement::TowerFitStatus;

bool Freezes(GameUI::State s) {
    return s == GameUI::State::Paused || s == GameUI::State::GameOver;
}

// Guards against callers that ignore the state. It throws before the calling method has changed
// anything, provided it stays at the top of that method.
void Require(bool allowed, const char* message) {
    if (!allowed)
        throw Engine::InvalidOperationError(message);
}

// Looked up on each use and null without a level manager; callers then treat the tower as not
// affordable or do nothing.
Core::Economy::Currency* LevelCurrency() {
    Level::LevelManager* level = Level::LevelManager::instance();
    return level ? &level->currency() : nullptr;
}

// The cast yields null both for an empty ref and for a component that is not a placement area, so
// one null check covers both.
Towers::Placement::IPlacementArea* AreaOf(const Engine::Ref<Engine::Component>& component) {
    return dynamic_cast<Towers::Placement::IPlacementArea*>(component.get());
}

Engine::Component* ComponentOf(Towers::Placement::IPlacementArea& area) {
    return dynamic_cast<Engine::Component*>(&area);
}

bool OverWidget(Engine::Vector2 point) {
    return Engine::World::current().GetSystem<Engine::UI::UISystem>().IsPointerOverWidget(point);
}

} // namespace

void GameUI::OnCreate() {
    Singleton<GameUI>::OnCreate();
    // The base call comes first because it settles which object is the instance; a second GameUI
    // does not register itself as the display.
    if (instance() == this)
        RegisterDisplay(*this);
}

void GameUI::OnDestroy() {
    UnregisterDisplay();
    Singleton<GameUI>::OnDestroy();
}

void GameUI::OnEnable() {
    if (Core::Economy::Currency* currency = LevelCurrency())
        m_CurrencySubscription =
            currency->currencyChanged.Subscribe([this] { OnCurrencyChanged(); });
}

// While disabled, changes of money no longer refresh the ghost; OnEnable subscribes anew.
void GameUI::OnDisable() {
    m_CurrencySubscription.Reset();
}

void GameUI::SetState(State newState) {
    // Setting the current state again raises no event and leaves the time scale alone.
    if (newState == m_State)
        return;
    // An enum can hold any cast integer, so values outside 0 to 4 are rejected before they are
    // stored.
    if (static_cast<int>(newState) < 0 || static_cast<int>(newState) > 4)
        throw Engine::ArgumentOutOfRangeError("Not a state of the battle display", "newState");
    const State old = m_State;
    // The end screen is open: the battle stays frozen behind it (a pause key must not start it
    // again); only a scene load leaves.
    if (old == State::GameOver)
        return;
    // Leaving a frozen state always restores time first; going from Paused to GameOver therefore
    // sets the scale to 1 and then back to 0 below.
    if (Freezes(old))
        Engine::Time::SetTimeScale(1);
    if (Freezes(newState)) {
        // Cancelling calls SetState again for Normal, so listeners hear Building to Normal first
        // and then, from the outer call, Building to the frozen state.
        if (old == State::Building)
            CancelGhostPlacement();
        Engine::Time::SetTimeScale(0);
    }
    // Stored before the event, so a listener that asks for the state gets the new one.
    m_State = newState;
    stateChanged.Raise(old, newState);
}

void GameUI::SetToBuildMode(const Engine::TemplateRef& towerToBuild) {
    Require(m_State == State::Normal, "Trying to enter Build mode when not in Normal mode");
    DestroyGhost();
    // The ghost is made before the state changes: if the template holds no tower this throws and
    // the display stays in Normal, and listeners of the change already find the ghost.
    SetUpGhostTower(towerToBuild);
    SetState(State::Building);
}

void GameUI::SetToDragMode(const Engine::TemplateRef& towerToBuild) {
    Require(m_State == State::Normal, "Trying to enter drag mode when not in Normal mode");
    DestroyGhost();
    SetUpGhostTower(towerToBuild);
    SetState(State::BuildingWithDrag);
}

void GameUI::ChangeToDragMode() {
    Require(m_State == State::Building,
            "Trying to return to Build With Dragging Mode when not in Build Mode");
    SetState(State::BuildingWithDrag);
}

void GameUI::ReturnToBuildMode() {
    Require(m_State == State::BuildingWithDrag,
            "Trying to return to Build Mode when not in Drag Mode");
    SetState(State::Building);
}

// The order matters. The ghost is gone before listeners hear of Normal, and DeselectTower comes
// last because it throws in any other state. A tower selected before the placement began is thus
// deselected here.
void GameUI::CancelGhostPlacement() {
    Require(isBuilding(), "Can't cancel out of ghost placement when not in the building state.");
    DestroyGhost();
    SetState(State::Normal);
    DeselectTower();
}

void GameUI::SetUpGhostTower(const Engine::TemplateRef& towerToBuild) {
    const Towers::Tower* tower =
        towerToBuild ? towerToBuild->InspectComponent<Towers::Tower>() : nullptr;
    if (!tower)
        throw Engine::InvalidArgumentError("A tower template is needed to build", "towerToBuild");
    // A tower without a ghost template of its own gets one built from its grid dimensions, so it
    // can still be placed.
    Engine::TemplateRef ghostTemplate = tower->towerGhostTemplate();
    if (!ghostTemplate)
        ghostTemplate = TowerPlacementGhost::FootprintGhost(tower->dimensions);
    Engine::SceneObject& copy = ghostTemplate->Instantiate();
    // The ghost component is added when the template lacks it, since the rest of the class reaches
    // the tower only through that component.
    TowerPlacementGhost* ghost = copy.GetComponent<TowerPlacementGhost>();
    if (!ghost)
        ghost = &copy.AddComponent<TowerPlacementGhost>();
    ghost->Initialize(towerToBuild, radiusVisualizerController.get());
    // Hidden until the first move gives it a place; with no area set it cannot be bought either.
    ghost->Hide();
    m_CurrentTower = ghost;
    m_CurrentArea.Reset();
    m_GhostPlacementPossible = false;
}

// Does no harm without a ghost: the radii are hidden only if one existed, so starting a placement
// from Normal does not touch the display of a selected tower, and the fields are reset either way.
void GameUI::DestroyGhost() {
    if (TowerPlacementGhost* ghost = m_CurrentTower.get()) {
        if (RadiusVisualizerController* radii = radiusVisualizerController.get())
            radii->HideRadiusVisualizers();
        Engine::Destroy(ghost->sceneObject());
    }
    m_CurrentTower.Reset();
    m_CurrentArea.Reset();
    m_GhostPlacementPossible = false;
}

// The ghost's controller is the single record of what is being built, so this turns null as soon
// as the ghost is gone.
const Towers::Tower* GameUI::towerToBuild() const {
    const TowerPlacementGhost* ghost = m_CurrentTower.get();
    return ghost && ghost->controller ? ghost->controller->InspectComponent<Towers::Tower>()
                                      : nullptr;
}

GameUI::IPlacementArea* GameUI::currentArea() const {
    return AreaOf(m_CurrentArea);
}

GameUI::IPlacementArea* GameUI::RaycastArea(const PointerInfo& pointer,
                                            Engine::Vector3& point) const {
    Engine::Camera* camera = Engine::Camera::main();
    // A pointer over a widget counts as off the field, so a press on a button does not also reach
    // the area behind it.
    if (!camera || OverWidget(pointer.screenPosition))
        return nullptr;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(pointer.screenPosition), hit,
                                  Engine::Physics::k_Infinity, placementAreaMask))
        return nullptr;
    // The mask is expected to hold placement areas only; a collider without one is logged and
    // handled as a miss. The out point is written on success alone.
    auto* area = hit.collider->sceneObject().GetComponent<IPlacementArea>();
    if (!area) {
        Engine::Log::Error("There is not an IPlacementArea attached to the collider found on the "
                           "m_PlacementAreaMask");
        return nullptr;
    }
    point = hit.point;
    return area;
}

void GameUI::TryMoveGhost(const PointerInfo& pointer, bool hideWhenInvalid) {
    Require(isBuilding(), "Trying to move ghost when not in Build Mode");
    MoveGhost(pointer, hideWhenInvalid);
}

void GameUI::MoveGhostToCenter() {
    Require(isBuilding(), "Trying to move ghost when not in Build Mode");
    const Engine::Vector2 centre{float(Engine::Screen::width()) * 0.5f,
                                 float(Engine::Screen::height()) * 0.5f};
    // Uses the same path as a pointer would: on a 1920 by 1080 screen it aims at 960, 540. The
    // ghost is not hidden when no area lies there.
    MoveGhost({centre}, false);
}

void GameUI::MoveGhost(const PointerInfo& pointer, bool hideWhenInvalid) {
    TowerPlacementGhost* ghost = m_CurrentTower.get();
    const Towers::Tower* tower = towerToBuild();
    if (!ghost || !tower)
        return;
    Engine::Vector3 point;
    if (IPlacementArea* area = RaycastArea(pointer, point)) {
        ShowGhostAt(*area, area->WorldToGrid(point, tower->dimensions));
        return;
    }
    // Off every area the ghost may still be visible, so the area and validity are cleared first;
    // IsGhostAtValidPosition then answers false wherever the ghost is drawn.
    m_CurrentArea.Reset();
    m_GhostPlacementPossible = false;
    if (hideWhenInvalid) {
        ghost->Hide();
        return;
    }
    Engine::Camera* camera = Engine::Camera::main();
    Engine::RaycastHit hit;
    // The wider cast lets the ghost follow the pointer over other ground, drawn as not placeable.
    // If this misses too, the ghost keeps its last position and visibility.
    if (camera && Engine::Physics::SphereCast(
                      camera->ScreenPointToRay(pointer.screenPosition).origin, sphereCastRadius,
                      camera->ScreenPointToRay(pointer.screenPosition).direction, hit,
                      Engine::Physics::k_Infinity, ghostWorldPlacementMask)) {
        ghost->Show();
        ghost->Move(hit.point, hit.collider->transform().rotation(), false);
    }
}

// Sets area, cell and validity together, so they describe the same spot. It must run while
// building, because IsValidPurchase throws otherwise. The cell is kept even if the tower does not
// fit there, which lets a key step continue from it.
void GameUI::ShowGhostAt(IPlacementArea& area, IntVector2 cell) {
    TowerPlacementGhost* ghost = m_CurrentTower.get();
    const Towers::Tower* tower = towerToBuild();
    if (!ghost || !tower)
        return;
    m_CurrentArea = Engine::Ref<Engine::Component>(ComponentOf(area));
    m_GridPosition = cell;
    // Validity means both room and money: on a free cell, a tower priced 50 with 40 in hand is
    // shown as not placeable.
    m_GhostPlacementPossible =
        area.Fits(cell, tower->dimensions) == TowerFitStatus::Fits && IsValidPurchase();
    ghost->Show();
    ghost->Move(area.GridToWorld(cell, tower->dimensions), area.placementTransform().rotation(),
                m_GhostPlacementPossible);
}

void GameUI::MoveGhostBy(IntVector2 step) {
    Require(isBuilding(), "Trying to move ghost when not in Build Mode");
    IPlacementArea* area = currentArea();
    if (!area) {
        MoveGhostToNextArea();
        return;
    }
    const Towers::Tower* tower = towerToBuild();
    const IntVector2 next = m_GridPosition + step;
    // Only the area's edge stops a step. From cell (2, 3) a step of (1, 0) goes to (3, 3) even
    // when that cell is blocked, so the keys can cross occupied ground.
    if (tower && area->Fits(next, tower->dimensions) == TowerFitStatus::OutOfBounds)
        return;
    ShowGhostAt(*area, next);
}

void GameUI::MoveGhostToNextArea() {
    Require(isBuilding(), "Trying to move ghost when not in Build Mode");
    std::vector<IPlacementArea*> areas;
    for (const Engine::Ref<Engine::Component>& c : keyboardAreas)
        if (IPlacementArea* a = AreaOf(c))
            areas.push_back(a);
    if (areas.empty())
        return;
    // Stays 0 when the ghost is on none of the listed areas. Otherwise the index wraps: with three
    // areas, index 2 leads back to 0. The ghost starts in the new area at cell zero.
    size_t next = 0;
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i] == currentArea())
            next = (i + 1) % areas.size();
    ShowGhostAt(*areas[next], IntVector2::zero());
}

Engine::Vector3 GameUI::GetGhostPosition() const {
    Require(isBuilding(), "Trying to get ghost position when not in a Build Mode");
    const TowerPlacementGhost* ghost = m_CurrentTower.get();
    Require(ghost != nullptr, "Trying to get ghost position for an object that does not exist");
    return ghost->transform().position();
}

bool GameUI::IsGhostAtValidPosition() const {
    Require(isBuilding(), "Trying to check ghost position when not in a build mode");
    const IPlacementArea* area = currentArea();
    const Towers::Tower* tower = towerToBuild();
    // Asks the area again and leaves money out, unlike m_GhostPlacementPossible. This lets
    // BuyTower tell a blocked cell, which it ignores, from a lack of money, which raises
    // purchaseRefused.
    return area && tower && area->Fits(m_GridPosition, tower->dimensions) == TowerFitStatus::Fits;
}

bool GameUI::IsValidPurchase() const {
    Require(isBuilding(), "Trying to check ghost position when not in a build mode");
    const Towers::Tower* tower = towerToBuild();
    const Core::Economy::Currency* currency = LevelCurrency();
    return tower && currency && currency->CanAfford(tower->purchaseCost());
}

void GameUI::BuyTower() {
    Require(isBuilding(), "Trying to buy towers when not in Build Mode");
    const Towers::Tower* tower = towerToBuild();
    Core::Economy::Currency* currency = LevelCurrency();
    if (!tower || !currency || !IsGhostAtValidPosition())
        return;
    // The fit was checked above, so money is taken only for a tower that can be placed. A refusal
    // keeps the ghost and the building state for another try.
    if (currency->TryPurchase(tower->purchaseCost()))
        PlaceTower();
    else
        purchaseRefused.Raise();
}

void GameUI::BuyTower(const PointerInfo& pointer) {
    Require(isBuilding(), "Trying to buy towers when not in a Build Mode");
    const Towers::Tower* tower = towerToBuild();
    Core::Economy::Currency* currency = LevelCurrency();
    if (!tower || !currency)
        return;
    Engine::Vector3 point;
    IPlacementArea* area = RaycastArea(pointer, point);
    // A tap off every area, or on a widget, ends the placement instead of being ignored.
    if (!area) {
        CancelGhostPlacement();
        return;
    }
    // The ghost goes to the pointer's cell first: the money is taken only where it fits.
    ShowGhostAt(*area, area->WorldToGrid(point, tower->dimensions));
    if (!IsGhostAtValidPosition())
        return;
    if (currency->TryPurchase(tower->purchaseCost()))
        PlaceTower();
    else
        purchaseRefused.Raise();
}

void GameUI::PlaceTower() {
    Require(isBuilding(), "Trying to place tower when not in a Build Mode");
    // Checks the fit but not the money, because the callers have already paid and the rest may no
    // longer cover the price.
    Require(IsGhostAtValidPosition(), "Trying to place tower on an invalid area");
    // The template is copied out, and the tower gets its area and cell, before the cancel below
    // destroys the ghost and clears both.
    const Engine::TemplateRef tower = m_CurrentTower->controller;
    Engine::SceneObject& copy = tower->Instantiate();
    Towers::Tower& placed = *copy.GetComponent<Towers::Tower>();
    placed.Initialize(currentArea(), m_GridPosition);
    CancelGhostPlacement();
    // Raised last, when the display is back in Normal, so a listener may select the new tower at
    // once.
    towerPlaced.Raise(placed);
}

void GameUI::TrySelectTower(const PointerInfo& pointer) {
    Require(m_State == State::Normal, "Trying to select towers outside of Normal state");
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera || OverWidget(pointer.screenPosition))
        return;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera->ScreenPointToRay(pointer.screenPosition), hit,
                                  Engine::Physics::k_Infinity, towerSelectionLayer))
        return;
    // The collider may sit on a child of the tower, so the search goes up through the parents. A
    // miss leaves the current selection as it is.
    if (auto* tower = hit.collider->sceneObject().GetComponentInParent<Towers::Tower>())
        SelectTower(*tower);
}

void GameUI::SelectTower(Towers::Tower& tower) {
    Require(m_State == State::Normal, "Trying to select whilst not in a normal state");
    // Drops the old tower's subscription and radii first; listeners hear null and then the new
    // tower.
    DeselectTower();
    m_CurrentSelectedTower = tower;
    // Clears the selection by hand instead of calling DeselectTower, which would throw if the
    // tower is removed while the display is building or frozen.
    m_SelectedRemoved = tower.removed.Subscribe([this](Core::Health::DamageableBehaviour&) {
        if (RadiusVisualizerController* radii = radiusVisualizerController.get())
            radii->HideRadiusVisualizers();
        m_SelectedRemoved.Reset();
        m_CurrentSelectedTower.Reset();
        selectionChanged.Raise(nullptr);
    });
    if (RadiusVisualizerController* radii = radiusVisualizerController.get())
        radii->SetupRadiusVisualizers(tower);
    selectionChanged.Raise(&tower);
}

// Raises selectionChanged with null even when nothing was selected, so listeners must accept
// repeated nulls.
void GameUI::DeselectTower() {
    Require(m_State == State::Normal, "Trying to deselect tower whilst not in Normal state");
    if (RadiusVisualizerController* radii = radiusVisualizerController.get();
        radii && m_CurrentSelectedTower)
        radii->HideRadiusVisualizers();
    m_SelectedRemoved.Reset();
    m_CurrentSelectedTower.Reset();
    selectionChanged.Raise(nullptr);
}

void GameUI::UpgradeSelectedTower() {
    Require(m_State == State::Normal, "Trying to upgrade whilst not in Normal state");
    Towers::Tower* tower = m_CurrentSelectedTower.get();
    if (!tower)
        throw Engine::InvalidOperationError("Selected Tower is null");
    if (tower->isAtMaxLevel())
        return;
    Core::Economy::Currency* currency = LevelCurrency();
    // The cost is read before the upgrade moves the tower to another level. A missing currency
    // counts as refused.
    const bool paid = currency && currency->TryPurchase(tower->GetCostForNextLevel());
    if (paid)
        tower->UpgradeTower();
    // The selection ends whether or not the upgrade was paid. The local pointer still names the
    // tower for the event, as only the ref is cleared.
    DeselectTower();
    if (paid)
        towerUpgraded.Raise(*tower);
    else
        purchaseRefused.Raise();
}

void GameUI::SellSelectedTower() {
    Require(m_State == State::Normal, "Trying to sell tower whilst not in Normal state");
    Towers::Tower* tower = m_CurrentSelectedTower.get();
    if (!tower)
        throw Engine::InvalidOperationError("Selected Tower is null");
    // Read before Sell, while the tower still has its level. A value of zero or less adds no money
    // but is still reported by towerSold.
    const int32_t sell = tower->GetSellLevel(tower->currentLevel());
    if (Core::Economy::Currency* currency = LevelCurrency(); currency && sell > 0)
        currency->AddCurrency(sell);
    tower->Sell();
    DeselectTower();
    towerSold.Raise(sell);
}

void GameUI::OnCurrencyChanged() {
    if (!isBuilding() || !currentArea() || !m_CurrentTower)
        return;
    // Rechecks the same cell with the new balance and reports only the turn from not placeable to
    // placeable. For a price of 50 on a free cell, going from 40 to 60 raises the event and going
    // on to 70 does not.
    const bool wasPossible = m_GhostPlacementPossible;
    ShowGhostAt(*currentArea(), m_GridPosition);
    if (!wasPossible && m_GhostPlacementPossible)
        ghostBecameValid.Raise();
}

} // namespace TowerDefense::UI
