/*
 * Lets the player freeze a ride, fly the camera around a focus point and save what it sees as a
 * picture. Enter records the state it changes (camera pose, enabled drivers and canvases, time
 * scale) and Leave puts back what it recorded, so the two must stay a matched pair. Orbit, Pan and
 * Zoom only change the yaw, pitch, focus and distance, and PlaceCamera turns those into a pose
 * inside the bounds. Shutter asks for a capture whose result arrives later in Develop, with a
 * pending flag bridging the gap. ShowControls derives what is visible from the flags and the shown
 * photo, so it runs after they change.
 */
#include "content/photo/PhotoMode.h"

#include "content/modes/ModeScenes.h"
#include "content/style/MenuStyle.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Content::Photo {

using namespace Engine;

namespace {

// P and F already pause and attack in a ride; these keys are free there. The pad's Y and
// right shoulder come in as X and LeftAlt.
constexpr Key k_ToggleKey = Key::C, k_PadToggleKey = Key::X;
constexpr Key k_ShutterKey = Key::V, k_PadShutterKey = Key::LeftAlt;
constexpr float k_OrbitSpeed = 90;   // degrees a second at full axis
constexpr float k_DragOrbit = 0.25f; // degrees a pixel
constexpr float k_DragPan = 0.02f;   // world units a pixel
constexpr float k_ZoomSpeed = 8;     // world units a second
constexpr float k_PinchZoom = 0.05f; // world units a pixel of finger spread

// Clamps each axis on its own, so a point outside lands on the nearest face, edge or corner of the
// box. Needs lo <= hi on every axis.
Vector3 ClampInside(Vector3 p, Vector3 lo, Vector3 hi) {
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y),
            Mathf::Clamp(p.z, lo.z, hi.z)};
}

} // namespace

// Entering twice must not record twice: the second pass would save a time scale of 0 and the free
// camera's pose, and Leave would then restore those. Hence the early return, which still reports
// success.
bool PhotoMode::Enter() {
    if (m_active)
        return true;
    Camera* camera = Camera::main();
    if (!camera) {
        Log::Warning("[PHOTO] No camera to take photos with");
        return false;
    }
    m_active = true;
    m_camera = camera;
    Transform& t = camera->transform();
    m_savedPosition = t.position();
    m_savedRotation = t.rotation();
    // Whatever moved the camera (a follow camera) rests while the player holds it.
    m_pausedDrivers.clear();
    // Only components that are enabled now are recorded, so Leave does not switch on one that was
    // already off. The camera itself must keep rendering, and this component must keep running to
    // hear the keys.
    for (const auto& c : camera->sceneObject().components())
        if (c.get() != camera && c.get() != this && c->enabled()) {
            m_pausedDrivers.emplace_back(c.get());
            c->SetEnabled(false);
        }
    m_hiddenCanvases.clear();
    std::vector<UI::Canvas*> canvases;
    FindObjectsOfType(canvases);
    for (UI::Canvas* canvas : canvases)
        if (canvas->enabled() && canvas != controlsCanvas.get()) {
            m_hiddenCanvases.emplace_back(canvas);
            canvas->SetEnabled(false);
        }
    m_savedTimeScale = Time::timeScale();
    // From here on scaled time stands still, which is why Update moves the camera by unscaled
    // time.
    Time::SetTimeScale(0);
    // Start where the ride's camera was, looking at what it looked at.
    const Vector3 forward = t.forward();
    m_distance = Mathf::Clamp(6.0f, minDistance, maxDistance);
    // The focus lies straight ahead at the orbit distance, so PlaceCamera computes the same
    // position again and the view does not jump, as long as it is inside the bounds. From (0, 10,
    // 0) looking along +z with distance 6, the focus is (0, 10, 6) and the camera comes back to
    // (0, 10, 0).
    m_focus = m_savedPosition + forward * m_distance;
    // Yaw is measured from +z towards +x: a forward of (1, 0, 0) gives 90 degrees.
    m_yaw = std::atan2(forward.x, forward.z) * Mathf::Rad2Deg;
    // Positive pitch looks down: a forward.y of -0.5 gives 30 degrees. The clamp keeps a rounding
    // error just past 1 from turning asin into NaN. Roll is not kept.
    m_pitch = std::asin(Mathf::Clamp(-forward.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    PlaceCamera();
    ShowControls();
    return true;
}

// The thumbnail frame is a child of the photo controls, so hiding those for a capture hides it
// too. Each reference is checked, so a PhotoMode without on-screen controls still works.
void PhotoMode::ShowControls() {
    if (SceneObject* ride = rideControls.get())
        ride->SetActive(!m_active);
    if (SceneObject* photo = photoControls.get())
        photo->SetActive(m_active && !m_shutterPending);
    if (SceneObject* frame = thumbnailFrame.get())
        frame->SetActive(m_active && !m_shownPhoto.sprite().empty());
}

// The active flag drops first because ShowControls reads it at the end. The camera, drivers and
// canvases are held by Ref and skipped if they are gone by now; the pose goes back before the
// drivers are enabled, so they resume from where they stopped.
void PhotoMode::Leave() {
    if (!m_active)
        return;
    m_active = false;
    m_shutterPending = false;
    m_shot.Reset();
    if (Camera* camera = m_camera.get())
        camera->transform().SetPositionAndRotation(m_savedPosition, m_savedRotation);
    for (const Ref<Component>& c : m_pausedDrivers)
        if (Component* driver = c.get())
            driver->SetEnabled(true);
    for (const Ref<UI::Canvas>& c : m_hiddenCanvases)
        if (UI::Canvas* canvas = c.get())
            canvas->SetEnabled(true);
    m_pausedDrivers.clear();
    m_hiddenCanvases.clear();
    Time::SetTimeScale(m_savedTimeScale);
    if (UI::Label* note = savedNote.get())
        note->text.clear();
    m_shownPhoto.Reset();
    ShowControls();
}

// Without this, disabling the component during photo mode would leave time frozen and the HUD
// hidden.
void PhotoMode::OnDisable() {
    Leave();
}

void PhotoMode::Shutter() {
    if (!m_active)
        return;
    if (m_shutterPending)
        return;
    // Blocks further presses until Develop clears it, and must be set before ShowControls, which
    // hides the photo controls because of it.
    m_shutterPending = true;
    ShowControls(); // out of the picture: hidden before the frame the capture takes is drawn
    m_shot = FrameCapture::current().Request([this](const CaptureResult& shot) { Develop(shot); });
}

void PhotoMode::Orbit(float yawDegrees, float pitchDegrees) {
    m_yaw += yawDegrees;
    // Stopping short of 90 degrees keeps the view from going vertical, where yaw and the up
    // direction become ambiguous. A pitch of 75 turned by 10 ends at 80.
    m_pitch = Mathf::Clamp(m_pitch + pitchDegrees, -80.0f, 80.0f);
    PlaceCamera();
}

void PhotoMode::Pan(Vector2 delta) {
    Camera* camera = m_camera.get();
    if (!camera)
        return;
    const Transform& t = camera->transform();
    // Moves the focus rather than the camera, so distance and angles survive the pan. The focus is
    // kept in the same box as the camera.
    m_focus = ClampInside(m_focus + t.right() * delta.x + t.up() * delta.y, boundsMin, boundsMax);
    PlaceCamera();
}

void PhotoMode::Zoom(float delta) {
    // A positive delta shortens the distance: 6 with a delta of 2 becomes 4, and it stops at
    // minDistance.
    m_distance = Mathf::Clamp(m_distance - delta, minDistance, maxDistance);
    PlaceCamera();
}

void PhotoMode::PlaceCamera() {
    Camera* camera = m_camera.get();
    if (!m_active || !camera)
        return;
    const Quaternion view = Quaternion::Euler(m_pitch, m_yaw, 0);
    const Vector3 wanted = m_focus - view * Vector3::forward() * m_distance;
    const Vector3 placed = ClampInside(wanted, boundsMin, boundsMax);
    // Held against a wall of the box, the camera still looks at the focus.
    const Vector3 look = m_focus - placed;
    // Clamping can put the camera right on the focus, for example with the focus on the box's low
    // z face and a level view along +z. No direction is left to look along then, so the unclamped
    // view rotation is used.
    camera->transform().SetPositionAndRotation(
        placed, look.sqrMagnitude() > 1e-6f ? Quaternion::LookRotation(look) : view);
}

void PhotoMode::Develop(const CaptureResult& shot) {
    // Cleared before the error checks, so the controls come back and the shutter works again after
    // a failed capture as well.
    m_shutterPending = false;
    ShowControls();
    if (!shot) {
        if (shot.error == FrameCapture::k_NotAvailable)
            Log::Warning("[PHOTO] Taking a photo needs the window; nothing written");
        else
            Log::Error("[PHOTO] Cannot take the photo: " + shot.error);
        return;
    }
    const std::filesystem::path folder = Device::dataFolder() / "photos";
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing. A set ec then skips
    // Save below, and its message is the one logged.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = FrameCapture::NewPictureFile(folder, "photo");
    std::string error;
    if (ec || !FrameCapture::current().Save(*shot.picture, file, error)) {
        Log::Error("[PHOTO] Cannot write the photo " + file.string() + ": " +
                   (ec ? ec.message() : error));
        return;
    }
    m_lastPhoto = file;
    if (UI::Label* note = savedNote.get())
        note->text = "Saved " + file.filename().string();
    m_shownPhoto = FrameCapture::current().Show(shot.picture->Scaled(k_ThumbnailSide));
    if (UI::Image* picture = thumbnail.get())
        picture->sprite = "rounded:0.08 " + m_shownPhoto.sprite(); // inside the rounded frame
    // Run a second time because the thumbnail frame depends on the picture assigned just above.
    ShowControls();
    Log::Info("[PHOTO] Photo written to " + file.string());
}

void PhotoMode::Update() {
    if (Input::GetKeyDown(k_ToggleKey) || Input::GetKeyDown(k_PadToggleKey)) {
        // The toggle is heard outside photo mode too, and the return keeps the rest of this
        // frame's input from acting on a mode that has just changed.
        m_active ? Leave() : (void)Enter();
        return;
    }
    if (!m_active)
        return;
    if (Input::GetKeyDown(k_ShutterKey) || Input::GetKeyDown(k_PadShutterKey))
        Shutter();
    const float dt = Time::unscaledDeltaTime();
    auto& input = World::current().GetSystem<InputSystem>();
    const Vector2 drag = input.pointerDelta();
    float yaw = Input::GetAxis("Horizontal") * k_OrbitSpeed * dt;
    float pitch = -Input::GetAxis("Vertical") * k_OrbitSpeed * dt;
    const int touches = Input::touchCount();
    if (Input::GetMouseButton(1) || touches == 1) {
        // A drag is already a distance covered this frame, so unlike the axes it is not multiplied
        // by dt: 40 pixels turn 10 degrees at any frame rate.
        yaw += drag.x * k_DragOrbit;
        pitch -= drag.y * k_DragOrbit;
    }
    if (yaw != 0 || pitch != 0)
        Orbit(yaw, pitch);
    if (Input::GetMouseButton(2))
        Pan(-drag * k_DragPan);
    float zoom = ((Input::GetKey(Key::Q) ? 1.0f : 0.0f) - (Input::GetKey(Key::Z) ? 1.0f : 0.0f)) *
                 k_ZoomSpeed * dt;
    if (touches == 2) {
        const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        const float now = (a.position - b.position).magnitude();
        // Subtracting each finger's delta gives last frame's positions, so the zoom follows the
        // change in spread. Fingers going from 200 to 240 pixels apart move the camera 2 units
        // closer.
        const float before =
            ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
        zoom += (now - before) * k_PinchZoom;
    }
    if (zoom != 0)
        Zoom(zoom);
}

PhotoMode& AddPhotoMode(Vector3 boundsMin, Vector3 boundsMax) {
    using namespace Content::Menu;
    // The component sits on the canvas root, above the two control groups, so switching either
    // group off does not stop its Update.
    SceneObject& root = Modes::ScreenCanvas("PhotoMode", 20);
    auto& photo = root.AddComponent<PhotoMode>();
    photo.boundsMin = boundsMin;
    photo.boundsMax = boundsMax;
    photo.controlsCanvas = root.GetComponent<UI::Canvas>();
    // Wrapped in a lambda that drops Enter's bool result and does nothing once the component is
    // gone.
    auto enter = [ref = Ref<PhotoMode>(photo)] {
        if (PhotoMode* p = ref.get())
            p->Enter();
    };
    SceneObject& ride = Fill(root, "RideControls");
    MakeButton(ride, "PhotoButton", "Photo", {1, 1}, {150, 60}, {-20, -92}, Colors::Sky, enter);
    SceneObject& controls = Fill(root, "PhotoControls");
    MakeButton(controls, "ShutterButton", "Snap", {0.5f, 0}, {180, 72}, {0, 24}, Colors::Sun,
               On(photo, &PhotoMode::Shutter));
    MakeButton(controls, "DoneButton", "Done", {1, 1}, {150, 60}, {-20, -20}, Colors::Stone,
               On(photo, &PhotoMode::Leave));
    photo.savedNote = Text(Place(controls, "SavedNote", {0.5f, 1}, {700, 40}, {0, -20}), "Text", "",
                           24, Colors::White, true);
    // The thumbnail sits at the bottom left, framed, beside the shutter.
    SceneObject& frame = Panel(controls, "Thumbnail", {0, 0}, {236, 138}, {20, 20}, Colors::White);
    photo.thumbnailFrame = frame;
    // The picture is 12 smaller than its frame each way, leaving a white border of 6 on each side.
    photo.thumbnail = Picture(frame, "Photo", {0.5f, 0.5f}, {224, 126}, {0, 0}, "");
    // Matches the inactive starting state by hand, since ShowControls first runs on entering.
    frame.SetActive(false);
    controls.SetActive(false);
    photo.rideControls = ride;
    photo.photoControls = controls;
    return photo;
}

} // namespace Content::Photo
