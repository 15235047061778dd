#include "content/runner/RunnerScene.h"
#include "content/runner/RunnerTemplates.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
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
