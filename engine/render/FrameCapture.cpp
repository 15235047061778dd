/*
 * Hands pictures of drawn frames to the game and keeps pictures for the UI to draw. Request queues
 * a callback; later FrameDrawn, with one read shared by everyone waiting, or Draw, when there is
 * no source, passes a result to Answer. Both lists hold weak pointers, so the handles given out
 * are the owners, and dropping one withdraws the request or hides the picture.
 */
#include "engine/render/FrameCapture.h"

#include "engine/scene/World.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <ctime>

namespace Engine {

// Blocks split the source without gaps or overlap: from 5 pixels wide to 2, target 0 averages
// columns 0 and 1, target 1 columns 2 to 4. A buffer that does not match the size gives an empty
// picture, since the loops index by width and height.
FramePicture FramePicture::Scaled(int maxSide) const {
    if (empty() || maxSide <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        return {};
    const int longer = std::max(width, height);
    if (longer <= maxSide)
        return *this;
    FramePicture out;
    // The shorter side can round down to nothing, so it is held at one pixel: 1000 x 10 at maxSide
    // 50 gives a height of 10 * 50 / 1000 = 0, raised to 1.
    out.width = std::max(1, int(int64_t(width) * maxSide / longer));
    out.height = std::max(1, int(int64_t(height) * maxSide / longer));
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    // Each target pixel averages the block of source pixels it covers.
    for (int y = 0; y < out.height; ++y) {
        const int y0 = int(int64_t(y) * height / out.height);
        const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * height / out.height));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = int(int64_t(x) * width / out.width);
            const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * width / out.width));
            uint32_t sum[4] = {};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += rgba[(size_t(sy) * size_t(width) + size_t(sx)) * 4 + size_t(c)];
            const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
            // Adding n / 2 rounds to nearest: a sum of 5 over 3 pixels gives 6 / 3 = 2, not 1.
            for (int c = 0; c < 4; ++c)
                out.rgba[(size_t(y) * size_t(out.width) + size_t(x)) * 4 + size_t(c)] =
                    uint8_t((sum[c] + n / 2) / n);
        }
    }
    return out;
}

std::string ShownPicture::sprite() const {
    return m_entry ? "picture:" + m_entry->name : std::string();
}

FrameCapture& FrameCapture::current() {
    return World::current().GetSystem<FrameCapture>();
}

CaptureRequest FrameCapture::Request(std::function<void(const CaptureResult&)> done) {
    auto shared = std::make_shared<CaptureRequest::Done>(std::move(done));
    m_waiting.emplace_back(shared);
    return CaptureRequest(std::move(shared));
}

bool FrameCapture::Save(const FramePicture& picture, const std::filesystem::path& file,
                        std::string& error) const {
    const std::shared_ptr<const FrameSource> source = m_source.lock();
    if (!source || !source->write) {
        error = k_NotAvailable;
        return false;
    }
    return source->write(file, picture, error);
}

std::filesystem::path FrameCapture::NewPictureFile(const std::filesystem::path& folder,
                                                   const std::string& prefix) {
    const std::time_t t = std::time_t(WallClock::LocalNow());
    std::tm tm{};
    gmtime_r(&t, &tm); // already local: the offset is in the seconds
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "-%Y-%m-%d-%H%M%S", &tm);
    const std::string name = prefix + stamp;
    std::filesystem::path file = folder / (name + ".png");
    std::error_code ec;
    // With ec, a failed check returns false and ends the search instead of throwing. No file is
    // created here, so a second call before writing can return the same name.
    for (int n = 2; std::filesystem::exists(file, ec) && n < 100; ++n)
        file = folder / (name + "-" + std::to_string(n) + ".png");
    return file;
}

ShownPicture FrameCapture::Show(FramePicture picture) {
    auto entry = std::make_shared<ShownPicture::Entry>();
    // Names never repeat, so a drawer caching by name never shows an older picture.
    entry->name = "capture/" + std::to_string(++m_shownCount);
    entry->picture = std::make_shared<const FramePicture>(std::move(picture));
    m_shown.emplace_back(entry);
    return ShownPicture(std::move(entry));
}

void FrameCapture::VisitShown(
    const std::function<void(const std::string&, const FramePicture&)>& visit) {
    // visit must not call Show, which can reallocate m_shown during the loop.
    std::erase_if(m_shown, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : m_shown)
        if (const auto entry = weak.lock())
            visit(entry->name, *entry->picture);
}

void FrameCapture::Answer(const CaptureResult& result) {
    // A request made while answering waits for the next frame.
    std::vector<std::weak_ptr<CaptureRequest::Done>> waiting;
    waiting.swap(m_waiting);
    // Each request is locked only at its turn, so a callback that drops a later one still
    // withdraws it.
    for (const auto& weak : waiting)
        if (const auto done = weak.lock(); done && *done) {
            // Answered once: the request is spent even if its owner keeps the handle.
            auto call = std::move(*done);
            *done = nullptr;
            call(result);
        }
}

void FrameCapture::FrameDrawn() {
    // Withdrawn requests go first, so a frame is read back only when someone still wants it.
    std::erase_if(m_waiting, [](const auto& weak) { return weak.expired(); });
    if (m_waiting.empty())
        return;
    const std::shared_ptr<const FrameSource> source = m_source.lock();
    CaptureResult result;
    auto picture = std::make_shared<FramePicture>();
    if (!source || !source->read)
        result.error = k_NotAvailable;
    else if (source->read(*picture, result.error))
        result.picture = std::move(picture);
    Answer(result);
}

void FrameCapture::Draw() {
    std::erase_if(m_waiting, [](const auto& weak) { return weak.expired(); });
    if (!m_waiting.empty() && !available())
        Answer({nullptr, k_NotAvailable});
}

} // namespace Engine
