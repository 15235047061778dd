#pragma once
// The desktop front end of the engine: the window, drawing, device input and sound for one
// world. The only code that talks to SDL2, OpenGL and ImGui lives in this folder.
//
// A frame, as the runner drives it:
//   backend.BeginFrame(world);     // events -> input; the drawable size -> UI and cameras
//   world.Step(dt);                // draws at the frame's draw step (step 10)
//   backend.EndFrame(world, dt);   // sound for the frame, then the picture is shown
// The frame is drawn into an off-screen target, so the last frame can be read back or saved
// as a PNG at any time. Attach the world before stepping it; the backend must outlive it (or
// Detach it first).
//
// While attached it answers the world's FrameCapture requests right after each frame it draws,
// and draws the pictures the capture service shows.

#include "engine/desktop/AudioOutput.h"
#include "engine/desktop/DeviceInput.h"
#include "engine/desktop/FontLibrary.h"
#include "engine/desktop/Framebuffer.h"
#include "engine/desktop/PictureLibrary.h"
#include "engine/desktop/SceneRenderer.h"
#include "engine/desktop/UIRenderer.h"
#include "engine/desktop/Window.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/World.h"
#include "engine/ui/DrawList.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace Engine::Desktop {

struct DesktopOptions {
    WindowOptions window;
    /// Fonts and pictures; empty: AssetsFolder().
    std::filesystem::path assets;
    /// False: no audio device is opened at all.
    bool audio = true;
};

struct FrameStats {
    SceneStats scene;
    UIStats ui;
    int width = 0, height = 0;
    int drawCalls() const { return scene.drawCalls + ui.drawCalls; }
};

class DesktopBackend {
public:
    /// Null, with the reason, on failure. `noGraphics` (when given) is set when the failure
    /// was that no window or OpenGL 3.3 context can be had on this machine at all.
    static std::unique_ptr<DesktopBackend> Create(const DesktopOptions& options, std::string& error,
                                                  bool* noGraphics = nullptr);
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    void Attach(World& world);
    void Detach(World& world);

    void BeginFrame(World& world);
    /// Draws the world's cameras and UI now (the draw step calls this).
    void Draw(World& world);
    void EndFrame(World& world, double unscaledDt);

    bool closeRequested() const { return m_input->closeRequested(); }
    /// The last frame as RGBA8, top row first; false before the first frame.
    bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;
    bool SaveScreenshot(const std::filesystem::path& path, std::string& error) const;

    const FrameStats& lastFrame() const { return m_stats; }
    Window& window() { return *m_window; }
    DeviceInput& input() { return *m_input; }
    bool soundPlaying() const { return m_audio && m_audio->playing(); }

private:
    DesktopBackend() = default;
    /// Brings the capture service's shown pictures into the picture library.
    void SyncShownPictures(World& world);

    std::unique_ptr<Window> m_window;
    std::unique_ptr<Framebuffer> m_target;
    std::unique_ptr<SceneRenderer> m_scene;
    FontLibrary m_fonts;
    std::unique_ptr<PictureLibrary> m_pictures;
    std::unique_ptr<UIRenderer> m_ui;
    std::unique_ptr<DeviceInput> m_input;
    std::unique_ptr<AudioOutput> m_audio;
    UI::DrawList m_drawList;
    std::shared_ptr<FrameSource> m_frameSource;
    std::set<std::string> m_shownPictures;
    FrameStats m_stats;
    uint64_t m_frames = 0;
    bool m_reportedTargetFailure = false;
};

} // namespace Engine::Desktop
