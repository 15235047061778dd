#pragma once
// A sandbox battle with the display, a camera looking straight down at the grid, and the
// display's state changes recorded: the rig of the HUD's tests.

#include "content/battle/BattleSandbox.h"

#include "battle/ui/GameUI.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <utility>
#include <vector>

namespace HudTesting {

using namespace Engine;
using namespace TowerDefense;
using Core::Utilities::IntVector2;
using State = UI::GameUI::State;
using UI::GameUI;

constexpr int k_AreaMask = 1 << 9; // the sandbox's PlacementArea layer
constexpr int k_TowerMask = 1 << 10;

// A sandbox level with the display and a camera looking straight down at the grid.
struct HudRig {
    Testing::TestWorld tw;
    Content::BattleSandbox sandbox;
    GameUI* ui = nullptr;
    Camera* camera = nullptr;
    std::vector<std::pair<State, State>> changes;

    explicit HudRig(int32_t money = 100) : HudRig(Options(money)) {}
    explicit HudRig(const Content::SandboxOptions& options) : sandbox(options) {
        {
            World::BuildScope scope(tw.world());
            SceneObject& o = CreateObject("GameUI");
            ui = &o.AddComponent<GameUI>();
            ui->placementAreaMask = k_AreaMask;
            ui->towerSelectionLayer = k_TowerMask;
            ui->radiusVisualizerController = &o.AddComponent<UI::RadiusVisualizerController>();
            ui->keyboardAreas = {Ref<Component>(&sandbox.grid())};
            SceneObject& eye = CreateObject("MainCamera");
            eye.tag = "MainCamera";
            eye.transform().SetPosition(Content::BattleSandbox::k_GridOrigin + Vector3{3, 20, 2});
            eye.transform().SetEulerAngles({90, 0, 0});
            camera = &eye.AddComponent<Camera>();
        }
        ui->stateChanged.Subscribe(
            *ui, [this](State from, State to) { changes.emplace_back(from, to); });
        tw.StepFrames(1);
    }
    static Content::SandboxOptions Options(int32_t money) {
        Content::SandboxOptions o;
        o.startingCurrency = money;
        o.gainAddition = 0;
        return o;
    }
    int32_t money() { return sandbox.level().currency().currentCurrency(); }
    UI::PointerInfo PointerAt(IntVector2 cell) const {
        const Vector3 p = camera->WorldToScreenPoint(sandbox.grid().GridToWorld(cell, {1, 1}));
        return {{p.x, p.y}};
    }
    const TemplateRef& laser() const { return sandbox.towers().laser; }
};

} // namespace HudTesting
