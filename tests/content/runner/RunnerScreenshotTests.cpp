#include "content/runner/RunnerScene.h"
#include "content/runner/RunnerTemplates.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/ui/RectTransform.h"
#include "runner/GameManager.h"
#include "runner/PlayerController.h"
#include "tests/engine/desktop/DesktopFixture.h"

using namespace Engine;
using Engine::Desktop::Testing::DesktopTest;

namespace {

bool Gold(Color c) {
    return c.r > 0.6f && c.g > 0.4f && c.b < 0.3f && c.r > c.b + 0.4f;
}
bool Whiteish(Color c) {
    return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f;
}
bool Cyan(Color c) {
    return c.b > 0.6f && c.g > 0.6f && c.r < c.b - 0.15f;
}

UI::Rect Around(Vector3 world, float half) {
    Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return {p.x - half, p.y - half, 2 * half, 2 * half};
}

} // namespace

TEST_F(DesktopTest, RunnerDrawsTheTunnelThePlayerAndACoin) {
    Content::Runner::RegisterRunnerScene();
    World::current().LoadSceneNow(Content::Runner::k_RunnerScene);
    Frames(2);
    // A run under way: the start page's texts are gone; the coin counter sits top right.
    Runner::GameManager::Instance()->StartGame();
    Frames(2);
    auto* player = Runner::GameManager::Instance()->playerController.get();
    ASSERT_NE(player, nullptr);
    const Vector3 coinAt = player->transform().position() + Vector3{1.2f, -0.2f, 3};
    Content::Runner::CoinTemplate()->Instantiate(coinAt, Quaternion::identity());
    Frames(1);
    Capture();

    const float w = float(k_Width), h = float(k_Height);
    // The tunnel: its light frames run along both sides and the floor.
    EXPECT_GT(Count({0, 0, w / 3, h}, Cyan), 100);
    EXPECT_GT(Count({2 * w / 3, 0, w / 3, h}, Cyan), 100);
    // The player's white body where the camera sees it, and the coin ahead of it.
    EXPECT_GT(Count(Around(player->transform().position(), 20), Whiteish), 40);
    EXPECT_GT(Count(Around(coinAt, 14), Gold), 15);
    // Nothing gold on the far side of the player.
    EXPECT_EQ(Count({0, 0, w / 3, h * 0.7f}, Gold), 0);
}

namespace {
bool Grass(Color c) {
    return c.g > 0.5f && c.r < 0.45f && c.b < 0.45f;
}
bool Berry(Color c) {
    return c.r > 0.75f && c.g < 0.45f && c.b > 0.3f && c.b < 0.55f;
}
bool Sun(Color c) {
    return c.r > 0.85f && c.g > 0.6f && c.b < 0.3f;
}
UI::Rect RectOf(const char* path) {
    SceneObject* o = FindObject(path);
    return o ? UI::ResolveScreenRect(*o) : UI::Rect{};
}
} // namespace

TEST_F(DesktopTest, RunnerStartAndGameOverPagesShowTheirButtons) {
    Content::Runner::RegisterRunnerScene();
    World::current().LoadSceneNow(Content::Runner::k_RunnerScene);
    Frames(3);
    Capture();
    const UI::Rect play = RectOf("RunnerHud/Main/PlayButton");
    const UI::Rect gift = RectOf("RunnerHud/Main/DailyRewardButton");
    ASSERT_GT(play.width, 0);
    EXPECT_GT(Count(play, Grass), int(play.width * play.height * 0.5f));
    EXPECT_GT(Count(gift, Berry), int(gift.width * gift.height * 0.5f));
    const float w = float(k_Width), h = float(k_Height);
    const UI::Rect above{0, play.y + play.height, w, h * 0.75f - play.y - play.height};
    EXPECT_EQ(Count(above, Sun), 0); // no badge yet

    // A run that sets a best and ends: a second later the game-over page.
    Runner::GameManager::Instance()->StartGame();
    Frames(40);
    Runner::GameManager::Instance()->GameOver();
    Frames(70);
    Capture();
    const UI::Rect restart = RectOf("RunnerHud/Main/RestartButton");
    ASSERT_GT(restart.width, 0);
    EXPECT_GT(Count(restart, Grass), int(restart.width * restart.height * 0.5f));
    EXPECT_GT(Count(RectOf("RunnerHud/Main/NewBest"), Sun), 30); // "New best!"
    EXPECT_GT(Count(above, Sun), 30);
    EXPECT_GT(Count(gift, Berry), int(gift.width * gift.height * 0.5f));
}
