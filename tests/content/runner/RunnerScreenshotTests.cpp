/*
 * Draws the runner on the desktop and judges the picture by counting pixels of a colour inside
 * screen rectangles. The colour predicates decide which pixels match, while Around and RectOf turn
 * a world point or a HUD object into a rectangle. The order matters: run frames so the change is
 * drawn, capture, then count. RunnerPages adds the steps for starting, crashing and clicking that
 * the page tests share.
 */
#include "content/runner/RunnerScene.h"
#include "content/runner/RunnerTemplates.h"
#include "engine/desktop/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "runner/CoinManager.h"
#include "runner/GameManager.h"
#include "runner/PlayerController.h"
#include "runner/ShareUIController.h"
#include "tests/engine/desktop/DesktopFixture.h"

#include <cstdlib>
#include <filesystem>

using namespace Engine;
using Engine::Desktop::Testing::DesktopTest;

namespace {

// Ranges leave room for shading. The last condition drops dull tones the others let through: red
// 0.65 with blue 0.28 differs by just 0.37 and is refused.
bool Gold(Color c) {
    return c.r > 0.6f && c.g > 0.4f && c.b < 0.3f && c.r > c.b + 0.4f;
}
bool Whiteish(Color c) {
    return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f;
}
// Red must lie clearly below blue, which keeps white out: at 0.9 in all channels, red is not under
// 0.75.
bool Cyan(Color c) {
    return c.b > 0.6f && c.g > 0.6f && c.r < c.b - 0.15f;
}

// A square centred on the point's place on screen: a point at (100, 80) with half 14 gives {86,
// 66, 28, 28}. It uses the camera as it stands now, so call it before further frames move the
// view.
UI::Rect Around(Vector3 world, float half) {
    Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return {p.x - half, p.y - half, 2 * half, 2 * half};
}

} // namespace

// Checks a run in progress by regions: tunnel at both sides, player and coin where the camera
// projects them.
TEST_F(DesktopTest, RunnerDrawsTheTunnelThePlayerAndACoin) {
    Content::Runner::RegisterRunnerScene();
    World::current().LoadSceneNow(Content::Runner::k_RunnerScene);
    Frames(2);
    // A run under way: the start page's texts are gone; the coin counter sits top right.
    Runner::GameManager::Instance()->StartGame();
    Frames(2);
    auto* player = Runner::GameManager::Instance()->playerController.get();
    ASSERT_NE(player, nullptr);
    // Set to one side and ahead, so the coin is clear of the player's body and the opposite third
    // stays free of gold.
    const Vector3 coinAt = player->transform().position() + Vector3{1.2f, -0.2f, 3};
    Content::Runner::CoinTemplate()->Instantiate(coinAt, Quaternion::identity());
    // One frame draws the coin while the camera has hardly moved, so coinAt still projects onto
    // it.
    Frames(1);
    Capture();

    const float w = float(k_Width), h = float(k_Height);
    // The tunnel: its light frames run along both sides and the floor.
    EXPECT_GT(Count({0, 0, w / 3, h}, Cyan), 100);
    EXPECT_GT(Count({2 * w / 3, 0, w / 3, h}, Cyan), 100);
    // The player's white body where the camera sees it, and the coin ahead of it.
    EXPECT_GT(Count(Around(player->transform().position(), 20), Whiteish), 40);
    // The square is 28 by 28 pixels, 784 in all, of which more than 15 must be gold.
    EXPECT_GT(Count(Around(coinAt, 14), Gold), 15);
    // Nothing gold on the far side of the player.
    EXPECT_EQ(Count({0, 0, w / 3, h * 0.7f}, Gold), 0);
}

namespace {
bool Grass(Color c) {
    return c.g > 0.5f && c.r < 0.45f && c.b < 0.45f;
}
// Blue is held between 0.3 and 0.55, which separates this from pure red below and from magenta
// above.
bool Berry(Color c) {
    return c.r > 0.75f && c.g < 0.45f && c.b > 0.3f && c.b < 0.55f;
}
// Stricter than Gold in red and green: (0.7, 0.5, 0.2) passes there but not here.
bool Sun(Color c) {
    return c.r > 0.85f && c.g > 0.6f && c.b < 0.3f;
}
bool Ink(Color c) {
    return c.r < 0.25f && c.g < 0.28f && c.b < 0.35f;
}
// A missing object gives an empty rectangle, so callers assert a width above zero before they
// trust a pixel count.
UI::Rect RectOf(const char* path) {
    SceneObject* o = FindObject(path);
    return o ? UI::ResolveScreenRect(*o) : UI::Rect{};
}
// A missing label yields a text with its path, so a failed comparison says what was not found.
std::string TextOf(const char* path) {
    SceneObject* o = FindObject(path);
    auto* label = o ? o->GetComponent<UI::Label>() : nullptr;
    return label ? label->text : "<no label at " + std::string(path) + ">";
}

class RunnerPages : public DesktopTest {
protected:
    void StartRunner() {
        Content::Runner::RegisterRunnerScene();
        World::current().LoadSceneNow(Content::Runner::k_RunnerScene);
        Frames(3);
    }
    /// Flies into a block placed just ahead; the game-over page comes a second later.
    void Crash() {
        Runner::PlayerController* player = Runner::GameManager::Instance()->playerController.get();
        ASSERT_NE(player, nullptr);
        Content::Runner::ObstacleTemplates({})[0]->Instantiate(
            player->transform().position() + Vector3{0, 0, 1.2f}, Quaternion::identity());
        // Long enough for the flight into the block and for the page that follows.
        Frames(70);
    }
    // Returns whether the UI system took the click, so callers assert on it.
    bool Click(const char* path) { return tw.world().GetSystem<UI::UISystem>().Click(path); }
};
} // namespace

// Follows the pages from start to share to game over, keeping a picture of each.
TEST_F(RunnerPages, StartAndGameOverPagesShowTheirButtons) {
    StartRunner();
    Capture();
    Keep("runner-start");
    const UI::Rect play = RectOf("RunnerHud/Main/PlayButton");
    const UI::Rect gift = RectOf("RunnerHud/Main/DailyRewardButton");
    ASSERT_GT(play.width, 0);
    // Half of the area leaves room for caption and edges: a 200 by 60 button needs more than 6000
    // matching pixels.
    EXPECT_GT(Count(play, Grass), int(play.width * play.height * 0.5f));
    EXPECT_GT(Count(gift, Berry), int(gift.width * gift.height * 0.5f));
    // The services run: their buttons and the store's are on the start page.
    for (const char* button : {"LeaderboardButton", "AchievementsButton", "StoreButton"}) {
        const UI::Rect r = RectOf((std::string("RunnerHud/Main/") + button).c_str());
        EXPECT_GT(Count(r, Whiteish), 30) << button << " has no caption on screen";
    }
    const float w = float(k_Width), h = float(k_Height);
    // The band from the play button's top edge up to three quarters of the screen height, y
    // growing upwards. With h 600, play.y 200 and height 60 it starts at 260 and is 190 high,
    // ending at 450.
    const UI::Rect above{0, play.y + play.height, w, h * 0.75f - play.y - play.height};
    EXPECT_EQ(Count(above, Sun), 0); // no badge yet

    // A run that sets a best and ends in a crash: a second later the game-over page, under the
    // share page with the crash's screenshot.
    Runner::GameManager::Instance()->StartGame();
    // The run lasts a while before the crash, so there is a score to become the new best.
    Frames(40);
    Crash();
    Capture();
    Keep("runner-share");
    const UI::Rect shot = RectOf("RunnerHud/SharePage/Card/Frame/Screenshot");
    ASSERT_GT(shot.width, 0);
    EXPECT_LT(Count(shot, Ink), int(shot.width * shot.height * 0.5f))
        << "the share page's picture is empty";
    EXPECT_GT(Count(shot, Cyan), 20) << "the screenshot shows no tunnel";
    const UI::Rect share = RectOf("RunnerHud/SharePage/Card/ShareButton");
    EXPECT_GT(Count(share, Grass), int(share.width * share.height * 0.5f));
    EXPECT_EQ(TextOf("RunnerHud/SharePage/Card/Status"), "Share your run!");

    ASSERT_TRUE(Click("RunnerHud/SharePage/Card/CloseButton"));
    Frames(1);
    Capture();
    Keep("runner-game-over");
    const UI::Rect restart = RectOf("RunnerHud/Main/RestartButton");
    ASSERT_GT(restart.width, 0);
    EXPECT_GT(Count(restart, Grass), int(restart.width * restart.height * 0.5f));
    EXPECT_GT(Count(RectOf("RunnerHud/Main/NewBest"), Sun), 30); // "New best!"
    // The same band held no such pixel on the start page, so what is counted now has appeared
    // since.
    EXPECT_GT(Count(above, Sun), 30);
    // Reuses the rectangle from the start page: the gift button must sit in the same place here.
    EXPECT_GT(Count(gift, Berry), int(gift.width * gift.height * 0.5f));
}

// After a crash, shares the screenshot and then buys a pack, checking the file on disk and the
// wallet as well as the pages.
TEST_F(RunnerPages, SharingWritesTheScreenshotIntoTheDataFolderAndTheStoreSellsCoins) {
    StartRunner();
    Runner::GameManager::Instance()->StartGame();
    Frames(10);
    Crash();
    ASSERT_TRUE(Click("RunnerHud/SharePage/Card/ShareButton"));
    Frames(40); // the services answer half a second later
    auto* page = FindObject("RunnerHud/SharePage")->GetComponent<Runner::ShareUIController>();
    // An empty path means nothing was shared, and the failure message then shows the page's
    // status.
    const std::filesystem::path file = page->lastShared();
    ASSERT_FALSE(file.empty()) << TextOf("RunnerHud/SharePage/Card/Status");
    EXPECT_EQ(TextOf("RunnerHud/SharePage/Card/Status"),
              "Saved as " + file.filename().string() + "\nin " + file.parent_path().string());
    EXPECT_EQ(file.parent_path(), tw.dataFolder() / "shared");
    EXPECT_EQ(file.extension(), ".png");
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    Capture();
    Keep("runner-shared");

    ASSERT_TRUE(Click("RunnerHud/SharePage/Card/CloseButton"));
    ASSERT_TRUE(Click("RunnerHud/Main/StoreButton"));
    Frames(2);
    Capture();
    Keep("runner-store");
    for (const char* pack : {"PackButton1", "PackButton2", "PackButton3"}) {
        const UI::Rect r = RectOf((std::string("RunnerHud/StorePage/Card/") + pack).c_str());
        ASSERT_GT(r.width, 0) << pack;
        EXPECT_GT(Count(r, Grass), int(r.width * r.height * 0.5f)) << pack;
    }
    ASSERT_TRUE(Click("RunnerHud/StorePage/Card/PackButton1"));
    Frames(40);
    EXPECT_EQ(TextOf("RunnerHud/StorePage/Card/Status"), "+500 coins. Thank you!");
    // Compared with the wallet instead of a fixed 500, as the balance may hold more than this
    // pack.
    EXPECT_EQ(TextOf("RunnerHud/StorePage/Card/CoinBar/Coins"),
              std::to_string(Runner::CoinManager::Instance()->Coins()));
    EXPECT_GE(Runner::CoinManager::Instance()->Coins(), 500);
}
