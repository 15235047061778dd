/*
 * Saves a picture during the call itself and delays only the answer that reports the result. The
 * sharing flag is held from the request until that answer, failed shares included.
 */
#include "packages/mobile/Sharing.h"

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "packages/mobile/MobileServices.h"

namespace Mobile {

bool Sharing::ShareImage(const Engine::FramePicture& picture, const std::string& message) {
    if (m_sharing)
        return false;
    m_sharing = true;
    ShareResult result;
    const Outcome outcome = m_services.settings.sharing;
    if (outcome == Outcome::Complete) {
        result.file =
            Engine::FrameCapture::NewPictureFile(Engine::Device::dataFolder() / k_Folder, "share");
        result.shared = Engine::FrameCapture::current().Save(picture, result.file, result.error);
        if (result.shared)
            Engine::Log::Info("[MOBILE] Shared \"" + message + "\" with the picture " +
                              result.file.string());
        else
            Engine::Log::Warning("[MOBILE] Cannot share the picture: " + result.error);
    } else {
        result.error =
            outcome == Outcome::NotReady ? "sharing is not available" : "the share was cancelled";
    }
    // The path was chosen before saving, so a failed save must drop it or listeners would be given
    // a file that was not saved.
    if (!result.shared)
        result.file.clear();
    m_services.deliveries().Post(m_services.settings.responseSeconds, [this, result] {
        // Reset before raising, so a listener can share again from its handler.
        m_sharing = false;
        onShared.Raise(result);
    });
    return true;
}

} // namespace Mobile
