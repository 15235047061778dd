#pragma once
// The frame is drawn into this off-screen target, then copied to the window. Keeping our own
// target means the last frame can be read back at any time (screenshots, tests), whatever the
// window system does with its buffers after a swap.

#include "engine/desktop/Gl.h"

#include <cstdint>
#include <vector>

namespace Engine::Desktop {

class Framebuffer {
public:
    explicit Framebuffer(const Gl& gl) : m_gl(gl) {}
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    /// Binds the target for drawing, (re)making it at this size first when needed. False when
    /// the driver refuses the target.
    bool Begin(int width, int height);
    /// Copies the target to the window's own framebuffer.
    void BlitToWindow();

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool hasFrame() const { return m_hasFrame; }
    void MarkDrawn() { m_hasFrame = true; }
    /// RGBA8 pixels of the last frame, top row first; false when nothing was drawn yet.
    bool ReadPixels(std::vector<uint8_t>& rgba) const;

private:
    void Release();

    const Gl& m_gl;
    GLuint m_fbo = 0, m_color = 0, m_depth = 0;
    int m_width = 0, m_height = 0;
    bool m_hasFrame = false;
};

} // namespace Engine::Desktop
