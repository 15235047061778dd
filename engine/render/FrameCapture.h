#pragma once
// Pictures of drawn frames for the game's own use: a photo, a screenshot to share, a thumbnail
// on screen. A request asks for the next frame drawn after it; whoever draws the world (the
// desktop backend) answers right after drawing that frame. Headless nothing draws, and a
// request is answered in that frame's draw step with k_NotAvailable.
//
//   m_request = Engine::FrameCapture::current().Request([this](const CaptureResult& shot) {
//       if (shot) m_thumbnail = FrameCapture::current().Show(shot.picture->Scaled(256));
//   });
//
// Contracts:
// - `done` runs once, in the draw step of the frame that answers, never inside Request; what
//   it changes on screen shows from the next frame. Dropping the CaptureRequest (reset or
//   destroyed) before then withdraws the request: `done` never runs.
// - Save writes a picture as a PNG through the drawer (atomically: an old file stays whole on
//   failure); false with the reason, or k_NotAvailable headless.
// - Show lets the UI draw a picture: an Image whose sprite is ShownPicture::sprite() shows it
//   while the ShownPicture lives.
// - The drawer provides itself with Provide(source), keeping the shared source alive while it
//   answers; dropping it (or the backend going away) makes captures unavailable again.

#include "engine/scene/WorldSystem.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// RGBA8 pixels, top row first.
struct FramePicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    /// A copy whose longer side is at most `maxSide` pixels (box-filtered; never enlarged).
    FramePicture Scaled(int maxSide) const;
};

struct CaptureResult {
    /// The frame; null when none could be had.
    std::shared_ptr<const FramePicture> picture;
    std::string error;
    explicit operator bool() const { return picture != nullptr; }
};

/// What the drawer of a world offers: reading back the frame it drew last, writing a PNG.
struct FrameSource {
    std::function<bool(FramePicture& out, std::string& error)> read;
    std::function<bool(const std::filesystem::path& file, const FramePicture& picture,
                       std::string& error)>
        write;
};

/// A request on its way; dropping it withdraws the request.
class CaptureRequest {
public:
    CaptureRequest() = default;
    bool pending() const { return m_done && *m_done; }
    void Reset() { m_done.reset(); }

private:
    friend class FrameCapture;
    using Done = std::function<void(const CaptureResult&)>;
    explicit CaptureRequest(std::shared_ptr<Done> done) : m_done(std::move(done)) {}
    std::shared_ptr<Done> m_done;
};

/// A picture the UI can show by its sprite name, while this lives.
class ShownPicture {
public:
    ShownPicture() = default;
    /// The sprite name that draws it ("picture:capture/N"); empty when nothing is shown.
    std::string sprite() const;
    void Reset() { m_entry.reset(); }

private:
    friend class FrameCapture;
    struct Entry {
        std::string name;
        std::shared_ptr<const FramePicture> picture;
    };
    explicit ShownPicture(std::shared_ptr<Entry> entry) : m_entry(std::move(entry)) {}
    std::shared_ptr<Entry> m_entry;
};

class FrameCapture final : public WorldSystem {
public:
    static constexpr SystemOrder k_Order = SystemOrder::Render;
    static constexpr const char* k_NotAvailable = "pictures of the game need the window";

    /// The capture service of the current world.
    static FrameCapture& current();

    bool available() const { return !m_source.expired(); }
    /// The next frame drawn after this call.
    [[nodiscard]] CaptureRequest Request(std::function<void(const CaptureResult&)> done);
    bool Save(const FramePicture& picture, const std::filesystem::path& file,
              std::string& error) const;
    /// A file for a new picture in `folder`, named by the wall clock's local date and time
    /// ("photo-2027-01-15-080000.png"; "-2", "-3" … when taken within the same second).
    static std::filesystem::path NewPictureFile(const std::filesystem::path& folder,
                                                const std::string& prefix);
    [[nodiscard]] ShownPicture Show(FramePicture picture);

    // The drawer's side.
    void Provide(std::weak_ptr<const FrameSource> source) { m_source = std::move(source); }
    /// Called by the drawer right after it drew a frame: answers the requests waiting.
    void FrameDrawn();
    /// Calls `visit` for each picture being shown, forgetting those no longer shown.
    void VisitShown(
        const std::function<void(const std::string& name, const FramePicture& picture)>& visit);

    /// Headless: answers the requests waiting as not available.
    void Draw() override;

private:
    void Answer(const CaptureResult& result);

    std::weak_ptr<const FrameSource> m_source;
    std::vector<std::weak_ptr<CaptureRequest::Done>> m_waiting;
    std::vector<std::weak_ptr<ShownPicture::Entry>> m_shown;
    uint64_t m_shownCount = 0;
};

} // namespace Engine
