#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, resizable, high-DPI
// aware, with vsync when the driver offers it. Works under SDL's "offscreen" video driver
// (no X server), which is what tests and screenshot runs use.
//
// Sizes: the window's size is in points (what the desktop calls pixels for placing windows);
// the drawable size is in real pixels, larger on a high-DPI screen. Everything the game
// draws and every pointer position the game sees is in drawable pixels.

#include "engine/desktop/Gl.h"
#include "engine/math/Vector.h"
#include "engine/platform/Cursor.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine::Desktop {

struct WindowOptions {
    std::string title = "Manehaven";
    /// In points. $MANEHAVEN_WINDOW_SIZE ("1000x700") replaces the size the game asks for, to
    /// try (and screenshot) the game at other window shapes.
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool hidden = false;
};

class Window {
public:
    /// Null, with the reason in `error`, when SDL or the GL context cannot be set up.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return m_window; }
    const Gl& gl() const { return m_gl; }

    int pixelWidth() const;
    int pixelHeight() const;
    /// Drawable pixels per window point on each axis (1 unless the screen is high-DPI).
    Vector2 pixelsPerPoint() const;
    /// True when the driver accepted vsync. Some drivers (offscreen) accept it and never
    /// wait, so a frame loop still holds itself to refreshRate().
    bool vsync() const { return m_vsync; }
    /// The display's refresh rate in Hz; 60 when the display does not say.
    int refreshRate() const;
    /// "4.5 (Core Profile) Mesa 22.3.6, llvmpipe (LLVM 15.0.6, 256 bits)"
    const std::string& description() const { return m_description; }

    void Present();

    /// Holds, frees, shows or hides the system cursor as `wanted` says; a hold applies only
    /// while the window has the input focus. SDL is called only when something changes.
    void ApplyCursor(const CursorState& wanted);
    /// Frees and shows the cursor.
    void ReleaseCursor() { ApplyCursor({}); }
    /// What is applied now; a hold the video driver refused reads as free.
    const CursorState& appliedCursor() const { return m_cursor; }
    bool hasInputFocus() const;

private:
    Window() = default;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    Gl m_gl;
    bool m_vsync = false;
    bool m_videoStarted = false;
    CursorState m_cursorAsked; ///< what was last asked of SDL
    CursorState m_cursor;
    bool m_reportedLockRefused = false;
    std::string m_description;
};

} // namespace Engine::Desktop
