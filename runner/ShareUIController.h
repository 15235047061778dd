#pragma once
// The share page: the run's screenshot, small, and a button that shares it with the sharer's
// message through the mobile services. On the desktop sharing writes the picture into the data
// folder, and the page says where; without a screenshot (headless) the page says why there is
// none and offers no button.

#include "engine/scene/Component.h"
#include "engine/scene/Events.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "packages/mobile/Sharing.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Runner {

class ScreenshotSharer;

class ShareUIController : public Engine::Component {
public:
    static constexpr const char* k_Ready = "Share your run!";
    static constexpr const char* k_Sharing = "Sharing...";

    Engine::Ref<Engine::UI::Image> picture;
    Engine::Ref<Engine::UI::Label> status;
    Engine::Ref<Engine::SceneObject> shareButton;

    /// Takes the sharer's screenshot and message (the HUD calls this before showing the page);
    /// without a sharer there is nothing to share.
    void Receive(const ScreenshotSharer* sharer);
    void Share();
    /// The file the last share wrote; empty when it failed or before it.
    const std::filesystem::path& lastShared() const { return m_lastShared; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetStatus(const std::string& text);

    std::shared_ptr<const Engine::FramePicture> m_screenshot;
    std::string m_message;
    std::filesystem::path m_lastShared;
    Engine::Event<const Mobile::ShareResult&>::Subscription m_Shared;
};

} // namespace Runner
