// The run's screenshot: taken on the player's death through the frame capture, handed to the
// share page, shared into the data folder; headless the page says why there is none; sharing
// switched off keeps the page shut.

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "packages/mobile/MobileServices.h"
#include "runner/PlayerController.h"
#include "runner/ScreenshotSharer.h"
#include "runner/ShareUIController.h"
#include "runner/UIManager.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;
using Runner::ScreenshotSharer;
using Runner::ShareUIController;

namespace {

/// A window that "draws" a 64 x 36 frame and writes what it is given.
std::shared_ptr<FrameSource> FakeWindow(World& world) {
    // Callers keep the returned pointer for the whole test, so the source lives as long as the
    // capture may call it.
    auto source = std::make_shared<FrameSource>();
    source->read = [](FramePicture& out, std::string&) {
        out.width = 64;
        out.height = 36;
        // Four bytes per pixel: 64 * 36 * 4 = 9216 bytes, all 90. The size has to agree with the
        // width and height set above.
        out.rgba.assign(size_t(64 * 36 * 4), 90);
        return true;
    };
    source->write = [](const std::filesystem::path& file, const FramePicture&, std::string&) {
        // An ofstream creates no folders. With the target folder missing, the write would fail
        // silently while this function still returned true.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "png";
        return true;
    };
    world.GetSystem<FrameCapture>().Provide(source);
    return source;
}

// Builds the page with its three parts and wires them up as a scene would. Create it after the
// TestWorld, because CreateObject needs a current world; the raw pointers are for the test's own
// checks and do not own the objects.
struct SharePage {
    ShareUIController* page = nullptr;
    UI::Label* status = nullptr;
    UI::Image* picture = nullptr;
    SceneObject* button = nullptr;
    SharePage() {
        SceneObject& root = CreateObject("SharePage");
        page = &root.AddComponent<ShareUIController>();
        status = &root.CreateChild("Status").AddComponent<UI::Label>();
        picture = &root.CreateChild("Picture").AddComponent<UI::Image>();
        button = &root.CreateChild("ShareButton");
        page->status = Ref<UI::Label>(*status);
        page->picture = Ref<UI::Image>(*picture);
        page->shareButton = Ref<SceneObject>(*button);
    }
};

} // namespace

TEST(RunnerShare, TheDeathsFrameIsSharedIntoTheDataFolder) {
    Testing::TestWorld tw;
    auto window = FakeWindow(tw.world());
    auto& sharer = CreateObject("Sharer").AddComponent<ScreenshotSharer>();
    SharePage share;
    tw.StepFrames(1);
    // Before any death there is already a reason to show, so the page has a text even if it is
    // opened without a picture.
    EXPECT_EQ(sharer.captureError(), ScreenshotSharer::k_NoPicture);
    // The event is raised directly: this world has no player, and the sharer reacts to the event
    // alone.
    Runner::PlayerController::PlayerDied.Raise();
    tw.StepFrames(1);
    // The fake window answers only when it "draws", as the backend does after its draw.
    EXPECT_EQ(sharer.screenshot(), nullptr);
    tw.world().GetSystem<FrameCapture>().FrameDrawn();
    ASSERT_NE(sharer.screenshot(), nullptr);
    EXPECT_EQ(sharer.screenshot()->width, 64);
    EXPECT_FALSE(sharer.thumbnailSprite().empty());

    // Receive comes after the capture has finished, since the page takes its status and thumbnail
    // from what the sharer holds.
    share.page->Receive(&sharer);
    EXPECT_EQ(share.status->text, ShareUIController::k_Ready);
    EXPECT_EQ(share.picture->sprite, sharer.thumbnailSprite());
    EXPECT_TRUE(share.button->activeSelf());
    share.page->Share();
    EXPECT_EQ(share.status->text, ShareUIController::k_Sharing);
    EXPECT_FALSE(share.button->activeSelf()) << "a second share while the first is on its way";
    // Sharing ends only as time passes: the status stays at k_Sharing until these frames run, and
    // only then are the path and the button checked.
    tw.StepSeconds(0.6f);
    const std::filesystem::path file = share.page->lastShared();
    // The name contains a time stamp yet is compared exactly, which works only with a fixed clock
    // behind it.
    EXPECT_EQ(file, tw.dataFolder() / "shared" / "share-2027-01-15-080000.png");
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(share.status->text,
              "Saved as share-2027-01-15-080000.png\nin " + file.parent_path().string());
    EXPECT_TRUE(share.button->activeSelf());
}

TEST(RunnerShare, HeadlessThePageSaysThereIsNoScreenshot) {
    Testing::TestWorld tw;
    auto& sharer = CreateObject("Sharer").AddComponent<ScreenshotSharer>();
    SharePage share;
    // No FakeWindow is provided here, so the capture has no source. The request fails with a
    // reason and needs no FrameDrawn call; the sharer keeps that reason and the page puts it after
    // its own prefix.
    tw.StepFrames(1);
    Runner::PlayerController::PlayerDied.Raise();
    tw.StepFrames(1);
    EXPECT_EQ(sharer.screenshot(), nullptr);
    EXPECT_EQ(sharer.captureError(), FrameCapture::k_NotAvailable);
    share.page->Receive(&sharer);
    EXPECT_EQ(share.status->text,
              std::string("No screenshot to share: ") + FrameCapture::k_NotAvailable);
    EXPECT_FALSE(share.button->activeSelf());
    EXPECT_FALSE(share.picture->sceneObject().activeSelf());
    share.page->Share(); // nothing to share: nothing happens
    // Asks the service itself, because an unchanged page would not prove that no share was
    // started.
    EXPECT_FALSE(Mobile::MobileServices::instance().sharing().isSharing());
}

TEST(RunnerShare, ACaptureOnItsWayIsDroppedWithTheSharerAndSharingOffKeepsThePageShut) {
    Testing::TestWorld tw;
    auto window = FakeWindow(tw.world());
    auto& sharer = CreateObject("Sharer").AddComponent<ScreenshotSharer>();
    tw.StepFrames(1);
    Runner::PlayerController::PlayerDied.Raise();
    // The order is the point: the death requests a picture, the sharer is disabled before the
    // frame is drawn, and the late answer must not reach it.
    sharer.SetEnabled(false);
    tw.world().GetSystem<FrameCapture>().FrameDrawn();
    EXPECT_EQ(sharer.screenshot(), nullptr) << "a disabled sharer still took the picture";
    // Enabled again so that the next missing picture can only come from disableSharing.
    sharer.SetEnabled(true);

    // Sharing off: no picture is taken and the HUD does not open the page.
    sharer.disableSharing = true;
    Runner::PlayerController::PlayerDied.Raise();
    tw.world().GetSystem<FrameCapture>().FrameDrawn();
    EXPECT_EQ(sharer.screenshot(), nullptr);
    SceneObject& hudObject = CreateObject("Hud");
    auto& hud = hudObject.AddComponent<Runner::UIManager>();
    SceneObject& pageObject = hudObject.CreateChild("SharePage");
    hud.shareUI = Ref<SceneObject>(pageObject);
    // Starts closed, so that an opened page shows up as a change of activeSelf.
    pageObject.SetActive(false);
    hud.ShowShareUI();
    EXPECT_FALSE(pageObject.activeSelf());
    // The HUD was handed no reference to the sharer, yet the same HUD now opens the page: the flag
    // is looked up on each ShowShareUI call, not stored.
    sharer.disableSharing = false;
    hud.ShowShareUI();
    EXPECT_TRUE(pageObject.activeSelf());
}
