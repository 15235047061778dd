#include "content/battle/BattleLevel.h"

#include "battle/level/LevelManager.h"
#include "battle/ui/BuildSidebar.h"
#include "battle/ui/GameUI.h"

#include "content/levels/LevelListContent.h"
#include "data/LevelList.h"
#include "engine/render/Camera.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Find.h"
#include "tests/engine/desktop/DesktopFixture.h"

using namespace Engine;
using Engine::Desktop::Testing::DesktopTest;

namespace {

bool Grass(Color c) {
    return c.g > 0.4f && c.g > c.r + 0.12f && c.g > c.b + 0.12f;
}
bool Road(Color c) {
    return c.r > 0.55f && c.g > 0.45f && c.b > 0.25f && c.b < 0.5f && c.r > c.b + 0.2f;
}
bool Red(Color c) {
    return c.r > 0.55f && c.g < 0.35f && c.b < 0.35f;
}
bool Blue(Color c) {
    return c.b > 0.6f && c.r < 0.35f && c.g < 0.55f;
}

UI::Rect Around(Vector3 world, float half) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return {p.x - half, p.y - half, 2 * half, 2 * half};
}

} // namespace

TEST_F(DesktopTest, ABattleInProgressShowsTheFieldItsTowersAgentsAndHud) {
    Engine::DataAssetRegistry::Register(Core::Game::k_LevelListAssetName, [] {
        return std::unique_ptr<Engine::DataAsset>(Core::Game::MakeDefaultLevelList());
    });
    TowerDefense::Content::RegisterBattleScenes();
    World::current().LoadSceneNow("Battle1");
    Frames(2);
    auto* ui = TowerDefense::UI::GameUI::instance();
    ASSERT_NE(ui, nullptr);
    // Two lasers by the keyboard's way: the first grid's first cells.
    const TemplateRef laser =
        FindObject("PlayHud/BuildList")->GetComponent<TowerDefense::UI::BuildSidebar>()->towers[0];
    for (int i = 0; i < 2; ++i) {
        ui->SetToBuildMode(laser);
        ui->MoveGhostToNextArea();
        ui->MoveGhostBy({2 * i, 0});
        ui->BuyTower();
    }
    TowerDefense::Level::LevelManager::instance()->BuildingCompleted();
    Frames(4 * 60 + 30); // past the intro, the first raiders on the road
    Capture();

    const float w = float(k_Width), h = float(k_Height);
    EXPECT_GT(Count({w * 0.3f, h * 0.1f, w * 0.4f, h * 0.6f}, Grass), 2000);
    EXPECT_GT(Count({0, 0, w, h}, Road), 1500);
    // The stable, blue, in the south-east; a red laser on the first grid.
    EXPECT_GT(Count(Around({10, 0.75f, -14}, 14), Blue), 60);
    EXPECT_GT(Count(Around({-9.5f, 0.5f, 10.5f}, 8), Red), 10);
    // A raider (a red ball) somewhere on the first leg of the road, north-west.
    EXPECT_GT(Count({0, h * 0.5f, w * 0.5f, h * 0.5f}, Red), 20);
}
