/*
 * Checks that the pixels fit the stated size, encodes an opaque copy as PNG in memory and hands
 * the finished bytes to WriteFileAtomically, so an encoder failure never touches the target file.
 */
#include "engine/desktop/Screenshot.h"

#include "engine/platform/AtomicFile.h"

#include <stb/stb_image_write.h>

namespace Engine::Desktop {

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width,
              int height, std::string& error) {
    // The casts come before the multiplication, so the expected size is worked out in size_t
    // instead of overflowing int.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        error = "no picture to write";
        return false;
    }
    std::string png;
    // stb may deliver the PNG in several chunks, so each call appends; `context` is the `&png`
    // given below.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    // Screenshots are opaque: the alpha the scene left behind means nothing on screen.
    std::vector<uint8_t> opaque(rgba);
    // Alpha is the fourth byte of each pixel: a 2x1 picture has 8 bytes, and indices 3 and 7
    // become 255.
    for (size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    if (!stbi_write_png_to_func(append, &png, width, height, 4, opaque.data(), width * 4)) {
        error = "the PNG encoder failed";
        return false;
    }
    // The error_code overload does not throw, and its outcome is not read: the write below decides
    // the result.
    if (path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    return WriteFileAtomically(path, png, &error);
}

} // namespace Engine::Desktop
