#pragma once
// Takes the picture of a run that the share page offers: when the runner player dies, the frame
// drawn right after the crash (the explosion in it) is captured and kept with a thumbnail the
// HUD can show. Headless nothing is drawn: there is no screenshot, and `captureError` says why.
//
// Contract: one instance (the living one; a new one takes over when it is gone). It listens to
// the player's death only while enabled; a capture still on its way when it is disabled or
// destroyed is dropped. Short clips of the run are not recorded: the engine has no video
// encoder, so only the picture is shared.

#include "engine/render/FrameCapture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace Runner {

class ScreenshotSharer : public Engine::Component {
public:
    static ScreenshotSharer* Instance() { return s_Instance.get(); }

    static constexpr const char* k_NoPicture = "no picture was taken";

    // Scene data.
    bool disableSharing = false;
    std::string shareMessage = "Look how far I flew in the Manehaven runner!";
    /// The longer side of the thumbnail, in pixels.
    int thumbnailSide = 480;

    /// Asks for the next frame drawn (the player's death does).
    void CaptureScreenshot();
    /// The last picture taken; null before it or when none could be taken.
    const std::shared_ptr<const Engine::FramePicture>& screenshot() const { return m_screenshot; }
    /// The sprite that shows it small; empty without a screenshot.
    std::string thumbnailSprite() const { return m_thumbnail.sprite(); }
    /// Why there is no screenshot (empty while one is on its way or there is one).
    const std::string& captureError() const { return m_error; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline Engine::Ref<ScreenshotSharer> s_Instance;
    Engine::Event<>::Subscription m_PlayerDied;
    Engine::CaptureRequest m_request;
    std::shared_ptr<const Engine::FramePicture> m_screenshot;
    Engine::ShownPicture m_thumbnail;
    std::string m_error = k_NoPicture;
};

} // namespace Runner
