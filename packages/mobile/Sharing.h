#pragma once
// Sharing a picture with a message. A phone would hand both to its share sheet; the desktop has
// none, so the picture is written as a PNG into the data folder's `shared/` (named by the local
// date and time) and the answer says where.
//
// Contract: ShareImage answers once, a response delay later (always on a later frame), with
// onShared: shared and the file written, or not shared and why (the `sharing` outcome Fail:
// the player closed the sheet; NotReady: sharing is not available; the picture could not be
// written, e.g. headless, where nothing is drawn). One share at a time: a second request while
// one is on its way is refused (false).

#include "engine/render/FrameCapture.h"
#include "engine/scene/Events.h"

#include <filesystem>
#include <string>

namespace Mobile {

class MobileServices;

struct ShareResult {
    bool shared = false;
    std::filesystem::path file;
    std::string error;
};

class Sharing {
public:
    explicit Sharing(MobileServices& services) : m_services(services) {}

    static constexpr const char* k_Folder = "shared";

    bool ShareImage(const Engine::FramePicture& picture, const std::string& message);
    bool isSharing() const { return m_sharing; }
    Engine::Event<const ShareResult&> onShared;

private:
    MobileServices& m_services;
    bool m_sharing = false;
};

} // namespace Mobile
