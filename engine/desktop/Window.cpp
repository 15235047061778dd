/*
 * Starts SDL video, opens a window and creates an OpenGL context in that order, then takes them
 * down in reverse. Each of those stages is recorded in a member once it succeeds, so a failure
 * part-way just drops the half-built object and the destructor undoes what was reached. Size
 * queries ask SDL afresh on each call, so a resize needs no bookkeeping here. Cursor requests go
 * through one function that remembers the last request and skips repeats.
 */
#include "engine/desktop/Window.h"

#include "engine/platform/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Engine::Desktop {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> w(new Window());
    // Touches are handled as touches; neither device pretends to be the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    w->m_videoStarted = true;

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    int width = options.width, height = options.height;
    if (const char* size = std::getenv("MANEHAVEN_WINDOW_SIZE"); size && *size) {
        int w0 = 0, h0 = 0;
        // Catches trailing text: "1000x700" fills two fields and is accepted, "1000x700px" fills a
        // third and is refused, and "1000" fills only one.
        char end = 0;
        if (std::sscanf(size, "%dx%d%c", &w0, &h0, &end) == 2 && w0 > 0 && h0 > 0 && w0 <= 16384 &&
            h0 <= 16384) {
            width = w0;
            height = h0;
        } else {
            Log::Warning(std::string("[DESKTOP] MANEHAVEN_WINDOW_SIZE '") + size +
                         "' is not WIDTHxHEIGHT; the window keeps its size");
        }
    }
    w->m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, width), std::max(1, height), flags);
    if (!w->m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->m_context = SDL_GL_CreateContext(w->m_window);
    if (!w->m_context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    if (!w->m_gl.Load(error))
        return nullptr;
    // SDL returns 0 on success, so m_vsync stays false both when vsync was not wanted and when the
    // driver refused it.
    w->m_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync)
        SDL_GL_SetSwapInterval(0);
    auto text = [&](GLenum name) {
        const GLubyte* s = w->m_gl.GetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    w->m_description = text(GL_VERSION) + ", " + text(GL_RENDERER);
    return w;
}

// The cursor is released first because that needs a live window; the context goes before its
// window, and the video subsystem last.
Window::~Window() {
    if (m_window)
        ReleaseCursor();
    if (m_context)
        SDL_GL_DeleteContext(m_context);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    // A zero size reads as 1, so a caller can divide by it.
    return std::max(1, w);
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return std::max(1, h);
}

// A 2560x1440 drawable in a 1280x720 window gives {2, 2}; if any size is not positive the scale
// falls back to {1, 1}.
Vector2 Window::pixelsPerPoint() const {
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &pw, &ph);
    SDL_GetWindowSize(m_window, &w, &h);
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0)
        return {1, 1};
    return {float(pw) / float(w), float(ph) / float(h)};
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(m_window, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

void Window::Present() {
    SDL_GL_SwapWindow(m_window);
}

bool Window::hasInputFocus() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void Window::ApplyCursor(const CursorState& wanted) {
    CursorState asked = wanted;
    // A cursor held by a window the player has left would trap it there.
    if (!hasInputFocus())
        asked.lockState = CursorLockMode::None;
    // Compares with the last request, not with what took effect, so a refused lock is not retried
    // on each call. Losing focus changes `asked`, so repeating the same `wanted` frees the cursor,
    // and repeating it once focus is back holds it again.
    if (asked == m_cursorAsked)
        return;
    m_cursorAsked = asked;
    m_cursor = asked;
    const bool locked = asked.lockState == CursorLockMode::Locked;
    if (SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) != 0 && locked) {
        if (!m_reportedLockRefused)
            Log::Warning(std::string("[DESKTOP] The cursor cannot be held in the window: ") +
                         SDL_GetError());
        m_reportedLockRefused = true;
        // Only the hold is dropped; the wanted visibility still applies below.
        m_cursor.lockState = CursorLockMode::None;
    }
    SDL_SetWindowGrab(m_window, asked.lockState == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(asked.hidden ? SDL_DISABLE : SDL_ENABLE);
}

} // namespace Engine::Desktop
