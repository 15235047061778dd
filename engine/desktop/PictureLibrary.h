#pragma once
// The pictures Image sprites name ("picture:coin", "coin" or "ui/coin"): PNG files in the
// assets' sprites folder (assets/sprites/ui/coin.png), loaded on first use into GPU textures. A
// missing or unreadable picture is reported once and the image is drawn without it. Pictures
// made in memory (a photo's thumbnail) are added by name with Put and dropped with Remove.

#include "engine/desktop/Gl.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine::Desktop {

struct Picture {
    GLuint texture = 0;
    int width = 0, height = 0;
};

class PictureLibrary {
public:
    PictureLibrary(const Gl& gl, std::filesystem::path folder)
        : m_gl(gl), m_folder(std::move(folder)) {}
    ~PictureLibrary();
    PictureLibrary(const PictureLibrary&) = delete;
    PictureLibrary& operator=(const PictureLibrary&) = delete;

    /// The picture of that name, or null when there is none.
    const Picture* Get(const std::string& name);
    /// Adds (or replaces) the picture `name` from RGBA8 pixels, top row first.
    void Put(const std::string& name, const uint8_t* rgba, int width, int height);
    void Remove(const std::string& name);

private:
    Picture Load(const std::string& name);
    Picture Upload(const uint8_t* rgba, int width, int height);

    const Gl& m_gl;
    std::filesystem::path m_folder;
    std::unordered_map<std::string, Picture> m_pictures; // texture 0: not available
};

} // namespace Engine::Desktop
