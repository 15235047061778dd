#pragma once
// Photo mode for a ride: C (the pad's Y) freezes time, hides the HUD canvases and frees the
// camera. Orbit with the steering axes (keys, the left stick), a right-mouse drag or a
// one-finger drag; pan with a middle-mouse drag; zoom with Q and Z or a two-finger pinch. The
// camera never leaves the scene's bounds. The shutter (V, the pad's right shoulder, or
// Shutter()) writes the next drawn frame as a PNG into the data folder's photos/, named by the
// wall clock's local date and time, and shows a thumbnail of it with the file's name. Leaving
// (C again) puts the camera, the behaviours that drove it, the HUD and the time scale back as
// they were.
//
// Photos are frames of the engine's FrameCapture; headless (nothing draws) the shutter logs
// that it needs the window and writes nothing.

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Content::Photo {

class PhotoMode final : public Engine::Component {
public:
    /// The free camera stays inside this box (world units).
    Engine::Vector3 boundsMin{-100, 0.5f, -100}, boundsMax{100, 60, 100};
    float minDistance = 1.5f, maxDistance = 30;
    /// The on-screen controls (AddPhotoMode builds them): their canvas stays shown, the ride's
    /// Photo button shows while riding, the photo controls (shutter, done, the saved note)
    /// while in photo mode and not in the photo itself.
    Engine::Ref<Engine::UI::Canvas> controlsCanvas;
    Engine::Ref<Engine::SceneObject> rideControls, photoControls;
    Engine::Ref<Engine::UI::Label> savedNote;
    /// The last photo, small, in its frame; hidden until there is one.
    Engine::Ref<Engine::SceneObject> thumbnailFrame;
    Engine::Ref<Engine::UI::Image> thumbnail;
    static constexpr int k_ThumbnailSide = 320;

    bool active() const { return m_active; }
    /// Enters photo mode on the main camera; false (logged) without one.
    bool Enter();
    void Leave();
    /// Takes a photo of the next frame drawn (the photo UI hidden for it).
    void Shutter();

    /// Turns the camera around its focus (degrees), moves both (world units along the view's
    /// right and up), moves the camera towards the focus (negative: away).
    void Orbit(float yawDegrees, float pitchDegrees);
    void Pan(Engine::Vector2 delta);
    void Zoom(float delta);

    /// The last photo written, or empty.
    const std::filesystem::path& lastPhoto() const { return m_lastPhoto; }
    Engine::Vector3 focus() const { return m_focus; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void ShowControls();
    void PlaceCamera();
    void Develop(const Engine::CaptureResult& shot);

    bool m_active = false;
    bool m_shutterPending = false;
    Engine::CaptureRequest m_shot;
    Engine::ShownPicture m_shownPhoto;
    float m_savedTimeScale = 1;
    Engine::Ref<Engine::Camera> m_camera;
    Engine::Vector3 m_savedPosition;
    Engine::Quaternion m_savedRotation;
    std::vector<Engine::Ref<Engine::Component>> m_pausedDrivers;
    std::vector<Engine::Ref<Engine::UI::Canvas>> m_hiddenCanvases;
    Engine::Vector3 m_focus;
    float m_yaw = 0, m_pitch = 20, m_distance = 6;
    std::filesystem::path m_lastPhoto;
};

/// Gives a ride scene its photo mode, with a Photo button at the top left and, in photo mode,
/// "Snap" and "Done" buttons: call once from the scene's builder. The bounds are the ground the
/// scene offers, with some height above it.
PhotoMode& AddPhotoMode(Engine::Vector3 boundsMin, Engine::Vector3 boundsMax);

} // namespace Content::Photo
