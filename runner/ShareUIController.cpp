/*
 * Holds a copy of the sharer's message and a shared hold on its picture, so the page can share
 * them without asking the sharer again. Receive fills the page, Share hands both to the mobile
 * services, and the result comes back through the onShared event, which is heard only while the
 * page is enabled.
 */
#include "runner/ShareUIController.h"

#include "engine/scene/SceneObject.h"
#include "packages/mobile/MobileServices.h"
#include "runner/ScreenshotSharer.h"

namespace Runner {

void ShareUIController::OnEnable() {
    m_Shared = Mobile::MobileServices::instance().sharing().onShared.Subscribe(
        [this](const Mobile::ShareResult& result) {
            // On a failed share this takes the result's file too, and the status line shows the
            // error instead.
            m_lastShared = result.file;
            // Two lines: a whole path rarely fits on one.
            SetStatus(result.shared ? "Saved as " + result.file.filename().string() + "\nin " +
                                          result.file.parent_path().string()
                                    : "Not shared: " + result.error);
            // Share hides the button; the result brings it back after success or failure alike, as
            // long as a picture is held.
            if (Engine::SceneObject* button = shareButton.get())
                button->SetActive(m_screenshot != nullptr);
        });
}

void ShareUIController::OnDisable() {
    m_Shared.Reset();
}

void ShareUIController::SetStatus(const std::string& text) {
    if (Engine::UI::Label* label = status.get())
        label->text = text;
}

void ShareUIController::Receive(const ScreenshotSharer* sharer) {
    m_screenshot = sharer ? sharer->screenshot() : nullptr;
    m_message = sharer ? sharer->shareMessage : "";
    if (Engine::UI::Image* image = picture.get()) {
        image->sprite = sharer ? sharer->thumbnailSprite() : "";
        image->sceneObject().SetActive(m_screenshot != nullptr);
    }
    if (Engine::SceneObject* button = shareButton.get())
        button->SetActive(m_screenshot != nullptr);
    // An empty capture error without a picture means the capture is still pending; a missing
    // sharer falls through to the default reason.
    if (m_screenshot)
        SetStatus(k_Ready);
    else if (sharer && sharer->captureError().empty())
        SetStatus("The screenshot is on its way");
    else
        SetStatus(std::string("No screenshot to share: ") +
                  (sharer ? sharer->captureError() : ScreenshotSharer::k_NoPicture));
}

void ShareUIController::Share() {
    if (!m_screenshot)
        return;
    if (!Mobile::MobileServices::instance().sharing().ShareImage(*m_screenshot, m_message))
        return; // one already on its way
    SetStatus(k_Sharing);
    if (Engine::SceneObject* button = shareButton.get())
        button->SetActive(false);
}

} // namespace Runner
