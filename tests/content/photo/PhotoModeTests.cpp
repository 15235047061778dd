// Photo mode: time, HUD and the camera's drivers come back as they were; the free camera stays
// inside the scene's bounds; the shutter writes a PNG of a frame drawn without the photo
// buttons and shows its thumbnail; headless it says it needs the window.

#include "content/photo/PhotoMode.h"
#include "content/style/MenuStyle.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/desktop/DesktopFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>

namespace {

using namespace Engine;
using Content::Photo::PhotoMode;

/// What a ride's follow camera does: puts the camera back every frame.
class FollowCamera final : public Component {
protected:
    // Sets the same spot on every call, so if photo mode left this running, the next frame would
    // undo any orbit or zoom.
    void LateUpdate() override { transform().SetPosition({0, 3, -8}); }
};

// The least a ride needs for photo mode: a camera with a driver, a HUD canvas and photo mode
// itself. The world owns the objects and the pointers are plain, so the TestWorld has to outlive
// the Ride.
struct Ride {
    explicit Ride(World& world) {
        SceneObject& cameraObject = world.CreateObject("Camera");
        camera = &cameraObject.AddComponent<Camera>();
        cameraObject.AddComponent<FollowCamera>();
        // Starts the camera where its driver would put it, since the bounds test enters photo mode
        // before any frame has run. The spot also lies within the bounds given below.
        cameraObject.transform().SetPosition({0, 3, -8});
        hud = &world.CreateObject("Hud").AddComponent<UI::Canvas>();
        photo = &Content::Photo::AddPhotoMode({-10, 0.5f, -10}, {10, 8, 10});
    }
    Camera* camera;
    UI::Canvas* hud;
    PhotoMode* photo;
};

// Press and release both come before the frame, so the key is already up when it runs and the tap
// must still be noticed.
void Tap(World& world, Testing::TestWorld& tw, Key key) {
    world.GetSystem<InputSystem>().PressKey(key);
    world.GetSystem<InputSystem>().ReleaseKey(key);
    tw.StepFrames(1);
}

// The borders count as inside: a camera held exactly at y = 0.5 passes with lo.y = 0.5.
bool Inside(Vector3 p, Vector3 lo, Vector3 hi) {
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

} // namespace

TEST(PhotoMode, LeavingPutsTimeTheHudAndTheCameraBack) {
    Testing::TestWorld tw;
    World& world = tw.world();
    Ride ride(world);
    Time::SetTimeScale(0.5f); // a ride in slow motion gets its own scale back, not 1
    tw.StepFrames(1);
    const Vector3 before = ride.camera->transform().position();
    const Quaternion turned = ride.camera->transform().rotation();

    auto& ui = world.GetSystem<UI::UISystem>();
    ASSERT_TRUE(ui.Click("PhotoMode/RideControls/PhotoButton"));
    tw.StepFrames(1);
    ASSERT_TRUE(ride.photo->active());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(ride.hud->enabled());
    EXPECT_TRUE(ride.photo->controlsCanvas->enabled());
    EXPECT_FALSE(ride.photo->rideControls->activeSelf());
    EXPECT_TRUE(ride.photo->photoControls->activeSelf());
    ride.photo->Orbit(70, 25);
    ride.photo->Zoom(-4);
    // Three frames give the follow camera its chances to pull the camera back; a distance over 1
    // shows it was kept from doing so.
    tw.StepFrames(3);
    const Vector3 held = ride.camera->transform().position();
    EXPECT_GT((held - before).magnitude(), 1.0f) << "the follow camera took the camera back";

    Tap(world, tw, Key::C); // the key leaves as the Done button does
    EXPECT_FALSE(ride.photo->active());
    EXPECT_TRUE(ride.photo->rideControls->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(ride.hud->enabled());
    EXPECT_EQ(ride.camera->transform().position(), before);
    // The follow camera writes only the position and may have done so in the frame just run, so
    // the rotation is the surer sign that photo mode restored the camera.
    EXPECT_EQ(ride.camera->transform().rotation(), turned);
    EXPECT_TRUE(ride.camera->sceneObject().GetComponent<FollowCamera>()->enabled());
}

TEST(PhotoMode, TheFreeCameraStaysInsideTheBounds) {
    Testing::TestWorld tw;
    Ride ride(tw.world());
    ASSERT_TRUE(ride.photo->Enter());
    const Vector3 lo = ride.photo->boundsMin, hi = ride.photo->boundsMax;
    struct Move {
        const char* what;
        float yaw, pitch, zoom;
        Vector2 pan;
    } moves[] = {
        {"zoomed far out", 0, 0, -1000, {}},
        {"looking up from below the ground", 0, -80, 0, {}},
        {"looking down from above the sky", 0, 160, 0, {}},
        {"panned far right", 0, 0, 0, {500, 0}},
        {"panned far down", 0, 0, 0, {0, -500}},
        {"orbited round", 540, 0, -1000, {}},
    };
    // The moves add up, as nothing is reset between rows: each starts from where the last one left
    // the camera. No frame is stepped, so the limits have to hold as soon as the calls return.
    for (const Move& m : moves) {
        ride.photo->Orbit(m.yaw, m.pitch);
        ride.photo->Zoom(m.zoom);
        ride.photo->Pan(m.pan);
        EXPECT_TRUE(Inside(ride.camera->transform().position(), lo, hi)) << m.what;
        EXPECT_TRUE(Inside(ride.photo->focus(), lo, hi)) << m.what;
    }
    ride.photo->Leave();
}

TEST(PhotoMode, HeadlessTheShutterNeedsTheWindow) {
    Testing::TestWorld tw;
    tw.ExpectWarning("[PHOTO] Taking a photo needs the window; nothing written");
    Ride ride(tw.world());
    Tap(tw.world(), tw, Key::X);
    Tap(tw.world(), tw, Key::V);
    tw.StepFrames(2);
    EXPECT_TRUE(ride.photo->lastPhoto().empty());
    EXPECT_FALSE(
        std::filesystem::exists(tw.dataFolder() / "photos" / "photo-2027-01-15-080000.png"));
}

namespace Engine::Desktop::Testing {

// Adds nothing to DesktopTest but a suite name of its own.
class PhotoModeDesktop : public DesktopTest {};

TEST_F(PhotoModeDesktop, TheShutterWritesTheDrawnFrameAsAPngAndShowsItsThumbnail) {
    BuildRedBox();
    auto& photo = Content::Photo::AddPhotoMode({-10, 0.5f, -10}, {10, 8, 10});
    ASSERT_TRUE(photo.Enter());
    Frames(1);
    // Both boxes are in window pixels, half the canvas units: 236 x 138 on the canvas is 118 x 69
    // here.
    const UI::Rect screen{0, 0, float(k_Width), float(k_Height)};
    // The canvas scales 1280 x 720 to the 640 x 360 window: the framed thumbnail's box.
    const UI::Rect thumbnail{10, 10, 118, 69};
    auto shutterYellow = [](Color c) { return Near(c, Content::Menu::Colors::Sun, 0.08f); };
    auto red = [](Color c) { return c.r > 0.6f && c.g < 0.2f; };
    // Proves that the Snap button can be found by its colour; without this the count of 0 in the
    // photo would mean nothing.
    Capture();
    ASSERT_GT(Count(screen, shutterYellow), 200) << "the Snap button is not drawn";
    EXPECT_EQ(Count(thumbnail, red), 0) << "a thumbnail before any photo";
    ASSERT_TRUE(
        tw.world().GetSystem<UI::UISystem>().Click("PhotoMode/PhotoControls/ShutterButton"));
    EXPECT_FALSE(photo.photoControls->activeSelf()) << "the photo would show its own buttons";
    Frames(1); // drawn without the buttons, taken, written
    EXPECT_TRUE(photo.photoControls->activeSelf());
    EXPECT_EQ(photo.savedNote->text, "Saved photo-2027-01-15-080000.png");
    // The frame before was drawn without the buttons, so one more is needed before the capture can
    // show them again.
    Frames(1);
    Capture();
    EXPECT_GT(Count(screen, shutterYellow), 200) << "the buttons did not come back";
    EXPECT_GT(Count(thumbnail, red), 40) << "the thumbnail does not show the red box";
    EXPECT_GT(Count(thumbnail, [](Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }),
              40)
        << "the thumbnail has no frame";

    const std::filesystem::path expected =
        tw.dataFolder() / "photos" / "photo-2027-01-15-080000.png";
    EXPECT_EQ(photo.lastPhoto(), expected);
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four bytes a pixel whatever the file holds, hence the factor 4
    // below; channels gets the file's own count.
    unsigned char* pixels = stbi_load(expected.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "the photo is not a PNG";
    // From here on Count looks at the photo, not the window. The pixels are copied before stbi
    // frees them.
    m_pixels.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    ASSERT_EQ(w, k_Width);
    ASSERT_EQ(h, k_Height);
    EXPECT_EQ(Count(screen, shutterYellow), 0) << "the photo shows the Snap button";
    EXPECT_GT(Count(screen, red), 500) << "the red box is not in the photo";
    photo.Leave();
    Frames(1);
    EXPECT_FALSE(photo.thumbnailFrame->activeInHierarchy());
}

} // namespace Engine::Desktop::Testing
