/*
 * Keeps one off-screen framebuffer with a colour and a depth-stencil renderbuffer, and remakes all
 * of it when the requested size changes. Begin binds the target for drawing, MarkDrawn records
 * that a frame is in it, and BlitToWindow and ReadPixels then take their pixels from it. The GL
 * names, the size and the frame flag change together in Release, so a new target never passes for
 * one that holds a frame.
 */
#include "engine/desktop/Framebuffer.h"

#include <cstring>

namespace Engine::Desktop {

Framebuffer::~Framebuffer() {
    Release();
}

// Deletes whichever objects exist and zeroes the names, so a second call does nothing. It serves
// the destructor, a size change and a failed Begin, and needs the GL context current.
void Framebuffer::Release() {
    if (m_fbo)
        m_gl.DeleteFramebuffers(1, &m_fbo);
    if (m_color)
        m_gl.DeleteRenderbuffers(1, &m_color);
    if (m_depth)
        m_gl.DeleteRenderbuffers(1, &m_depth);
    m_fbo = m_color = m_depth = 0;
    m_width = m_height = 0;
    m_hasFrame = false;
}

bool Framebuffer::Begin(int width, int height) {
    if (m_fbo && width == m_width && height == m_height) {
        m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
        return true;
    }
    // From here the old frame is gone: ReadPixels returns false until MarkDrawn is called again.
    Release();
    m_gl.GenFramebuffers(1, &m_fbo);
    m_gl.GenRenderbuffers(1, &m_color);
    m_gl.GenRenderbuffers(1, &m_depth);
    m_gl.BindRenderbuffer(GL_RENDERBUFFER, m_color);
    m_gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    m_gl.BindRenderbuffer(GL_RENDERBUFFER, m_depth);
    m_gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    m_gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
    m_gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                 m_depth);
    if (m_gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        m_gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        Release();
        return false;
    }
    // The size is stored only after the completeness check. A failed Begin leaves everything at
    // zero, so the next call tries again.
    m_width = width;
    m_height = height;
    return true;
}

void Framebuffer::BlitToWindow() {
    if (!m_fbo)
        return;
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    m_gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles are equal, so nothing is scaled and GL_NEAREST loses
    // nothing. A blit obeys the scissor test, which would clip the copy if left on.
    m_gl.BlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT,
                         GL_NEAREST);
    m_gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Framebuffer::ReadPixels(std::vector<uint8_t>& rgba) const {
    if (!m_fbo || !m_hasFrame)
        return false;
    const size_t row = size_t(m_width) * 4;
    rgba.resize(row * size_t(m_height));
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    // Rows must be tightly packed to match `row`: at alignment 8, a width of 3 would pad 12 bytes
    // to 16.
    m_gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    m_gl.ReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom-up; images run top-down.
    std::vector<uint8_t> swap(row);
    // Swaps rows from both ends towards the middle. With height 5, rows 0 and 4 then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < m_height / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(m_height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return true;
}

} // namespace Engine::Desktop
