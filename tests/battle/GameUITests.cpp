#include "HudRig.h"

#include "engine/platform/Errors.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;
using namespace TowerDefense;
using namespace HudTesting;
using Core::Utilities::IntVector2;
using UI::GameUI;
using State = GameUI::State;

namespace {

std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(GameUI, OperationsOutsideTheirStatesAreRefused) {
    struct Row {
        State state;
        const char* operation;
        std::function<void(HudRig&)> call;
        const char* error;
    };
    const UI::PointerInfo p{{10, 10}};
    const Row rows[] = {
        {State::Paused, "build", [](HudRig& r) { r.ui->SetToBuildMode(r.laser()); },
         "Trying to enter Build mode when not in Normal mode"},
        {State::Building, "drag", [](HudRig& r) { r.ui->SetToDragMode(r.laser()); },
         "Trying to enter drag mode when not in Normal mode"},
        {State::Normal, "to drag", [](HudRig& r) { r.ui->ChangeToDragMode(); },
         "Trying to return to Build With Dragging Mode when not in Build Mode"},
        {State::Building, "to build", [](HudRig& r) { r.ui->ReturnToBuildMode(); },
         "Trying to return to Build Mode when not in Drag Mode"},
        {State::Normal, "cancel", [](HudRig& r) { r.ui->CancelGhostPlacement(); },
         "Can't cancel out of ghost placement when not in the building state."},
        {State::Normal, "move", [p](HudRig& r) { r.ui->TryMoveGhost(p); },
         "Trying to move ghost when not in Build Mode"},
        {State::Paused, "step",
         [](HudRig& r) {
             r.ui->MoveGhostBy({1, 0});
         },
         "Trying to move ghost when not in Build Mode"},
        {State::Normal, "valid?", [](HudRig& r) { r.ui->IsGhostAtValidPosition(); },
         "Trying to check ghost position when not in a build mode"},
        {State::Normal, "where?", [](HudRig& r) { r.ui->GetGhostPosition(); },
         "Trying to get ghost position when not in a Build Mode"},
        {State::Normal, "buy", [](HudRig& r) { r.ui->BuyTower(); },
         "Trying to buy towers when not in Build Mode"},
        {State::GameOver, "buy here", [p](HudRig& r) { r.ui->BuyTower(p); },
         "Trying to buy towers when not in a Build Mode"},
        {State::Normal, "place", [](HudRig& r) { r.ui->PlaceTower(); },
         "Trying to place tower when not in a Build Mode"},
        {State::Building, "place off the grid", [](HudRig& r) { r.ui->PlaceTower(); },
         "Trying to place tower on an invalid area"},
        {State::Building, "select here", [p](HudRig& r) { r.ui->TrySelectTower(p); },
         "Trying to select towers outside of Normal state"},
        {State::Paused, "deselect", [](HudRig& r) { r.ui->DeselectTower(); },
         "Trying to deselect tower whilst not in Normal state"},
        {State::Building, "upgrade", [](HudRig& r) { r.ui->UpgradeSelectedTower(); },
         "Trying to upgrade whilst not in Normal state"},
        {State::GameOver, "sell", [](HudRig& r) { r.ui->SellSelectedTower(); },
         "Trying to sell tower whilst not in Normal state"},
        {State::Normal, "upgrade nothing", [](HudRig& r) { r.ui->UpgradeSelectedTower(); },
         "Selected Tower is null"},
        {State::Normal, "sell nothing", [](HudRig& r) { r.ui->SellSelectedTower(); },
         "Selected Tower is null"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        HudRig rig;
        if (row.state == State::Building)
            rig.ui->SetToBuildMode(rig.laser());
        else
            rig.ui->SetState(row.state);
        const int32_t money = rig.money();
        EXPECT_EQ(ErrorOf([&] { row.call(rig); }), row.error);
        EXPECT_EQ(rig.ui->state(), row.state);
        EXPECT_EQ(rig.money(), money);
    }
}

TEST(GameUI, StatesFreezeTimeAndPausingWhileBuildingCancelsTheGhost) {
    HudRig rig;
    EXPECT_THROW(rig.ui->SetState(static_cast<State>(5)), ArgumentOutOfRangeError);
    rig.ui->SetToBuildMode(rig.laser());
    ASSERT_NE(rig.ui->currentGhost(), nullptr);
    rig.ui->Pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(rig.ui->currentGhost(), nullptr);
    // The cancel's own change comes first; the pause still names Building as the old state.
    const std::vector<std::pair<State, State>> expected = {{State::Normal, State::Building},
                                                           {State::Building, State::Normal},
                                                           {State::Building, State::Paused}};
    EXPECT_EQ(rig.changes, expected);
    rig.ui->Unpause();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Dragging keeps its ghost through a pause.
    rig.ui->SetToDragMode(rig.laser());
    rig.ui->Pause();
    EXPECT_NE(rig.ui->currentGhost(), nullptr);
    rig.ui->Unpause();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    rig.ui->SetState(State::Normal); // no change, no notification
    EXPECT_EQ(rig.changes.back(), std::make_pair(State::Paused, State::Normal));

    // The end of the game is final: neither a pause nor a resume starts the battle again.
    rig.ui->GameOver();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const size_t seen = rig.changes.size();
    rig.ui->Pause();
    rig.ui->Unpause();
    EXPECT_EQ(rig.ui->state(), State::GameOver);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(rig.changes.size(), seen);
}

TEST(GameUI, TheGhostSnapsToCellsByPointerAndKeys) {
    HudRig rig;
    rig.sandbox.PlaceTower(rig.laser(), {2, 1});
    rig.ui->SetToBuildMode(rig.laser());
    struct Row {
        const char* how;
        std::function<void(HudRig&)> move;
        IntVector2 cell;
        bool onArea, valid;
    };
    const Row rows[] = {
        {"pointer on a free cell",
         [](HudRig& r) {
             r.ui->TryMoveGhost(r.PointerAt({4, 2}));
         },
         {4, 2},
         true,
         true},
        {"pointer on the tower",
         [](HudRig& r) {
             r.ui->TryMoveGhost(r.PointerAt({2, 1}));
         },
         {2, 1},
         true,
         false},
        {"pointer beside the grid",
         [](HudRig& r) {
             r.ui->TryMoveGhost(r.PointerAt({9, 1}));
         },
         {2, 1},
         false,
         false},
        {"keys onto the grid",
         [](HudRig& r) {
             r.ui->MoveGhostBy({1, 0});
         },
         {0, 0},
         true,
         true},
        {"keys right",
         [](HudRig& r) {
             r.ui->MoveGhostBy({1, 0});
         },
         {1, 0},
         true,
         true},
        {"keys up onto the tower",
         [](HudRig& r) {
             r.ui->MoveGhostBy({1, 0});
             r.ui->MoveGhostBy({1, 0});
             r.ui->MoveGhostBy({0, 1});
         },
         {2, 1},
         true,
         false},
        {"keys off the edge stay",
         [](HudRig& r) {
             r.ui->MoveGhostBy({-1, 0});
         },
         {0, 0},
         true,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        // Each row starts from a fresh ghost that is on no area yet.
        rig.ui->CancelGhostPlacement();
        rig.ui->SetToBuildMode(rig.laser());
        if (std::string(row.how).starts_with("keys") &&
            std::string(row.how) != "keys onto the grid")
            rig.ui->MoveGhostToNextArea();
        row.move(rig);
        EXPECT_EQ(rig.ui->currentArea() != nullptr, row.onArea);
        if (row.onArea) {
            EXPECT_EQ(rig.ui->gridPosition(), row.cell);
            EXPECT_EQ(rig.ui->IsGhostAtValidPosition(), row.valid);
            EXPECT_EQ(rig.ui->currentGhost()->validShown(), row.valid);
            EXPECT_EQ(rig.ui->currentGhost()->targetPosition(),
                      rig.sandbox.grid().GridToWorld(row.cell, {1, 1}));
        } else {
            EXPECT_FALSE(rig.ui->currentGhost()->shown());
        }
    }
}

TEST(GameUI, BuyingTakesTheMoneyOnlyWhereTheTowerFits) {
    HudRig rig(50);
    rig.sandbox.PlaceTower(rig.laser(), {2, 1});
    rig.ui->SetToBuildMode(rig.laser());
    rig.ui->TryMoveGhost(rig.PointerAt({4, 2}));
    ASSERT_TRUE(rig.ui->IsGhostAtValidPosition());
    // Clicking on the occupied cell: the ghost moves there first, and nothing is bought.
    rig.ui->BuyTower(rig.PointerAt({2, 1}));
    EXPECT_EQ(rig.money(), 50);
    EXPECT_EQ(rig.ui->state(), State::Building);
    EXPECT_EQ(rig.ui->gridPosition(), (IntVector2{2, 1}));
    // A click on a free cell buys and places the tower there.
    std::vector<IntVector2> placed;
    rig.ui->towerPlaced.Subscribe(*rig.ui,
                                  [&](Towers::Tower& t) { placed.push_back(t.gridPosition()); });
    rig.ui->BuyTower(rig.PointerAt({0, 3}));
    EXPECT_EQ(placed, (std::vector<IntVector2>{{0, 3}}));
    EXPECT_EQ(rig.money(), 30);
    EXPECT_EQ(rig.ui->state(), State::Normal);
    EXPECT_TRUE(rig.sandbox.grid().IsOccupied({0, 3}));
    // A click off the grid cancels.
    rig.ui->SetToBuildMode(rig.laser());
    rig.ui->BuyTower(rig.PointerAt({9, 1}));
    EXPECT_EQ(rig.ui->state(), State::Normal);
    EXPECT_EQ(rig.money(), 30);
    // The keyboard buys where the ghost stands.
    rig.ui->SetToBuildMode(rig.laser());
    rig.ui->MoveGhostToNextArea();
    rig.ui->BuyTower();
    EXPECT_EQ(rig.money(), 10);
    EXPECT_TRUE(rig.sandbox.grid().IsOccupied({0, 0}));
}

TEST(GameUI, IncomeTurnsAPoorGhostValidOnce) {
    HudRig rig(10);
    int valid = 0;
    rig.ui->ghostBecameValid.Subscribe(*rig.ui, [&] { ++valid; });
    rig.ui->SetToBuildMode(rig.laser());
    rig.ui->TryMoveGhost(rig.PointerAt({1, 1}));
    EXPECT_TRUE(rig.ui->IsGhostAtValidPosition());
    EXPECT_FALSE(rig.ui->ghostPlacementPossible());
    EXPECT_FALSE(rig.ui->currentGhost()->validShown());
    int refused = 0;
    rig.ui->purchaseRefused.Subscribe(*rig.ui, [&] { ++refused; });
    rig.ui->BuyTower();
    EXPECT_EQ(rig.money(), 10);
    EXPECT_EQ(refused, 1); // the player hears why nothing was built
    rig.sandbox.level().currency().AddCurrency(5);
    EXPECT_EQ(valid, 0);
    rig.sandbox.level().currency().AddCurrency(5);
    EXPECT_EQ(valid, 1);
    EXPECT_TRUE(rig.ui->currentGhost()->validShown());
    rig.sandbox.level().currency().AddCurrency(5);
    EXPECT_EQ(valid, 1);
    rig.ui->BuyTower();
    EXPECT_EQ(rig.money(), 5);
}

TEST(GameUI, SelectUpgradeAndSellThroughTheDisplay) {
    HudRig rig(100);
    Towers::Tower& tower = rig.sandbox.PlaceTower(rig.laser(), {1, 1});
    rig.tw.StepFrames(2);
    std::vector<std::string> money; // what the display told about the money
    rig.ui->towerUpgraded.Subscribe(*rig.ui, [&](Towers::Tower&) { money.push_back("upgraded"); });
    rig.ui->towerSold.Subscribe(
        *rig.ui, [&](int32_t paid) { money.push_back("sold " + std::to_string(paid)); });
    rig.ui->purchaseRefused.Subscribe(*rig.ui, [&] { money.push_back("refused"); });
    std::vector<Towers::Tower*> selections;
    rig.ui->selectionChanged.Subscribe(*rig.ui, [&](Towers::Tower* t) { selections.push_back(t); });
    rig.ui->TrySelectTower(rig.PointerAt({1, 1}));
    ASSERT_EQ(rig.ui->currentSelectedTower(), &tower);
    EXPECT_EQ(rig.ui->radiusVisualizerController->shownCount(), 1);

    // An upgrade it cannot pay changes nothing but the selection.
    rig.sandbox.level().currency().TryPurchase(80);
    rig.ui->UpgradeSelectedTower();
    EXPECT_EQ(tower.currentLevel(), 0);
    EXPECT_EQ(rig.money(), 20);
    EXPECT_EQ(rig.ui->currentSelectedTower(), nullptr);
    rig.sandbox.level().currency().AddCurrency(20);
    rig.ui->SelectTower(tower);
    rig.ui->UpgradeSelectedTower();
    EXPECT_EQ(tower.currentLevel(), 1);
    EXPECT_EQ(rig.money(), 10);

    // Selling while the level is still building pays back every level's price.
    rig.ui->SelectTower(tower);
    rig.ui->SellSelectedTower();
    EXPECT_EQ(rig.money(), 10 + 20 + 30);
    EXPECT_FALSE(rig.sandbox.grid().IsOccupied({1, 1}));
    EXPECT_EQ(rig.ui->currentSelectedTower(), nullptr);
    EXPECT_EQ(rig.ui->radiusVisualizerController->shownCount(), 0);
    EXPECT_EQ(selections.back(), nullptr);
    EXPECT_EQ(money, (std::vector<std::string>{"refused", "upgraded", "sold 50"}));
}

TEST(GameUI, ARemovedTowerIsDeselected) {
    HudRig rig;
    Towers::Tower& tower = rig.sandbox.PlaceTower(rig.laser(), {1, 1});
    rig.tw.StepFrames(1);
    rig.ui->SelectTower(tower);
    tower.KillTower();
    rig.tw.StepFrames(1);
    EXPECT_EQ(rig.ui->currentSelectedTower(), nullptr);
    EXPECT_EQ(rig.ui->radiusVisualizerController->shownCount(), 0);
}
