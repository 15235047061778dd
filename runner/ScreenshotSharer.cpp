/*
 * The player's death event asks the frame capture for a picture, and the callback stores picture,
 * error and thumbnail together for the share page to read.
 */
#include "runner/ScreenshotSharer.h"

#include "runner/PlayerController.h"

namespace Runner {

void ScreenshotSharer::OnCreate() {
    if (!s_Instance)
        s_Instance = Engine::Ref<ScreenshotSharer>(this);
}

void ScreenshotSharer::OnDestroy() {
    if (s_Instance.get() == this)
        s_Instance.Reset();
}

void ScreenshotSharer::OnEnable() {
    m_PlayerDied = PlayerController::PlayerDied.Subscribe([this] { CaptureScreenshot(); });
}

// The capture callback holds this object, so the request is dropped together with the death
// subscription.
void ScreenshotSharer::OnDisable() {
    m_PlayerDied.Reset();
    m_request.Reset();
}

void ScreenshotSharer::CaptureScreenshot() {
    if (disableSharing)
        return;
    m_error.clear();
    Engine::FrameCapture& capture = Engine::FrameCapture::current();
    m_request = capture.Request([this, &capture](const Engine::CaptureResult& shot) {
        m_screenshot = shot.picture;
        m_error = shot.error;
        // A failed capture replaces the old thumbnail with an empty one.
        m_thumbnail =
            shot ? capture.Show(shot.picture->Scaled(thumbnailSide)) : Engine::ShownPicture();
    });
}

} // namespace Runner
