/*
 * Finds pictures by name in a map of GL textures, filling it from PNG files on the first Get or
 * from memory through Put. Both routes end in Upload, and the library owns each texture until
 * Remove or its destructor deletes it.
 */
#include "engine/desktop/PictureLibrary.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"

#include <stb/stb_image.h>

namespace Engine::Desktop {

PictureLibrary::~PictureLibrary() {
    for (auto& [name, picture] : m_pictures)
        if (picture.texture)
            m_gl.DeleteTextures(1, &picture.texture);
}

// A failed Load is stored as well, with texture 0, so the file is neither retried nor logged again
// until Remove or Put changes that entry.
const Picture* PictureLibrary::Get(const std::string& name) {
    auto it = m_pictures.find(name);
    if (it == m_pictures.end())
        it = m_pictures.emplace(name, Load(name)).first;
    return it->second.texture ? &it->second : nullptr;
}

Picture PictureLibrary::Load(const std::string& name) {
    Picture picture;
    // Names are relative paths below the sprites folder ("ui/coin"); nothing may reach out.
    const std::filesystem::path relative(name);
    bool inside = !name.empty() && relative.is_relative() && name.find('\\') == std::string::npos;
    // Only a whole part equal to ".." is refused: "ui/../coin" fails, while "ui/a..b" passes.
    for (const auto& part : relative)
        inside = inside && part != "..";
    if (!inside) {
        Log::Warning("[DESKTOP] Sprite picture '" + name +
                     "' is not a path inside the sprites folder; drawn without it");
        return picture;
    }
    const std::filesystem::path path = m_folder / (name + ".png");
    auto bytes = ReadWholeFile(path, size_t(16) << 20);
    int w = 0, h = 0, channels = 0;
    // The final 4 asks stb_image for RGBA whatever channels the file has, which is the layout
    // Upload expects.
    unsigned char* pixels =
        bytes ? stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                      int(bytes->size()), &w, &h, &channels, 4)
              : nullptr;
    if (!pixels) {
        Log::Warning("[DESKTOP] No sprite picture " + path.string() + "; drawn without it");
        return picture;
    }
    picture = Upload(pixels, w, h);
    // TexImage2D has already copied the pixels.
    stbi_image_free(pixels);
    return picture;
}

Picture PictureLibrary::Upload(const uint8_t* rgba, int width, int height) {
    Picture picture;
    m_gl.GenTextures(1, &picture.texture);
    m_gl.BindTexture(GL_TEXTURE_2D, picture.texture);
    // Only level 0 is uploaded, and the default minifying filter needs mipmaps, so without this
    // the texture would be incomplete.
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    m_gl.BindTexture(GL_TEXTURE_2D, 0);
    picture.width = width;
    picture.height = height;
    return picture;
}

void PictureLibrary::Put(const std::string& name, const uint8_t* rgba, int width, int height) {
    // emplace keeps an existing entry, so the old one must go first or the new texture would be
    // lost.
    Remove(name);
    m_pictures.emplace(name, Upload(rgba, width, height));
}

void PictureLibrary::Remove(const std::string& name) {
    auto it = m_pictures.find(name);
    if (it == m_pictures.end())
        return;
    if (it->second.texture)
        m_gl.DeleteTextures(1, &it->second.texture);
    m_pictures.erase(it);
}

} // namespace Engine::Desktop
