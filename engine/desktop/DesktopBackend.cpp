/*
 * Ties the window, renderers, device input and sound to a world. Create builds the parts, Attach
 * hooks Draw into the world's draw step, and each frame runs BeginFrame, the world's step and
 * EndFrame. Draw renders the cameras and then the UI into an off-screen target, which EndFrame
 * copies to the window and ReadFrame reads back. The names in m_shownPictures record which of the
 * capture service's pictures were shown last, so that Draw and Detach can remove them from the
 * picture library.
 */
#include "engine/desktop/DesktopBackend.h"

#include "engine/desktop/Assets.h"
#include "engine/desktop/Screenshot.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

#include <functional>

namespace Engine::Desktop {

namespace {

/// Puts the backend's drawing at the world's draw step.
class DesktopDrawStep final : public WorldSystem {
public:
    static constexpr SystemOrder k_Order = SystemOrder::Desktop;
    std::function<void()> draw;
    void Draw() override {
        // The function is empty until Attach sets it and again after Detach; the step then draws
        // nothing.
        if (draw)
            draw();
    }
};

} // namespace

std::unique_ptr<DesktopBackend> DesktopBackend::Create(const DesktopOptions& options,
                                                       std::string& error, bool* noGraphics) {
    std::unique_ptr<DesktopBackend> b(new DesktopBackend());
    b->m_window = Window::Open(options.window, error);
    // Written on success too, so a later failure, such as a missing font, leaves it false and can
    // be told apart from a machine without graphics.
    if (noGraphics)
        *noGraphics = !b->m_window;
    if (!b->m_window)
        return nullptr;
    const Gl& gl = b->m_window->gl();
    const std::filesystem::path assets = options.assets.empty() ? AssetsFolder() : options.assets;
    if (!b->m_fonts.Load(assets / "fonts" / "DejaVuSans.ttf",
                         assets / "fonts" / "DejaVuSans-Bold.ttf", error))
        return nullptr;
    b->m_target = std::make_unique<Framebuffer>(gl);
    b->m_scene = std::make_unique<SceneRenderer>(gl);
    if (!b->m_scene->Init(error))
        return nullptr;
    b->m_pictures = std::make_unique<PictureLibrary>(gl, assets / "sprites");
    b->m_ui = std::make_unique<UIRenderer>(b->m_fonts, *b->m_pictures);
    if (!b->m_ui->Init(error))
        return nullptr;
    b->m_input = std::make_unique<DeviceInput>(*b->m_window);
    if (options.audio)
        b->m_audio = std::make_unique<AudioOutput>();
    // The read function keeps this bare address. It stays valid when the unique_ptr moves to the
    // caller, but not beyond the backend's life, which is why Detach withdraws the frame source
    // from the world.
    DesktopBackend* backend = b.get();
    b->m_frameSource = std::make_shared<FrameSource>();
    b->m_frameSource->read = [backend](FramePicture& out, std::string& why) {
        if (backend->ReadFrame(out.rgba, out.width, out.height))
            return true;
        why = "no frame has been drawn yet";
        return false;
    };
    b->m_frameSource->write = [](const std::filesystem::path& file, const FramePicture& picture,
                                 std::string& why) {
        return WritePng(file, picture.rgba, picture.width, picture.height, why);
    };
    Log::Info("[DESKTOP] OpenGL " + b->m_window->description() +
              (b->m_window->vsync() ? ", vsync" : ", no vsync"));
    return b;
}

// Members are destroyed in reverse order of declaration, so m_window goes last, after the
// renderers that were built on its OpenGL functions.
DesktopBackend::~DesktopBackend() = default;

void DesktopBackend::Attach(World& world) {
    world.GetSystem<DesktopDrawStep>().draw = [this, &world] { Draw(world); };
    world.GetSystem<FrameCapture>().Provide(m_frameSource);
}

void DesktopBackend::Detach(World& world) {
    // The step stays in the world, but its function holds this backend's address and must not be
    // called once the backend is gone.
    if (auto* step = world.FindSystem<DesktopDrawStep>())
        step->draw = nullptr;
    if (auto* capture = world.FindSystem<FrameCapture>())
        capture->Provide({});
    // Another world's pictures have names of their own.
    for (const std::string& name : m_shownPictures)
        m_pictures->Remove(name);
    // Emptied so that a picture of the same name in the next world counts as new and is uploaded.
    m_shownPictures.clear();
    m_window->ReleaseCursor();
}

void DesktopBackend::BeginFrame(World& world) {
    const int w = m_window->pixelWidth(), h = m_window->pixelHeight();
    world.GetSystem<UI::UISystem>().SetScreenSize({float(w), float(h)});
    world.GetSystem<RenderSystem>().SetScreenSize(w, h);
    m_input->Poll(world);
    m_window->ApplyCursor(world.device().cursor); // after the poll: a focus loss frees it now
}

void DesktopBackend::Draw(World& world) {
    const int w = m_window->pixelWidth(), h = m_window->pixelHeight();
    if (!m_target->Begin(w, h)) {
        // The flag is never reset, so the error is logged once per backend and not every frame.
        // The early return keeps the last frame's statistics and does not count the frame.
        if (!m_reportedTargetFailure)
            Log::Error("[DESKTOP] The driver refused a " + std::to_string(w) + "x" +
                       std::to_string(h) + " frame buffer; nothing is drawn");
        m_reportedTargetFailure = true;
        return;
    }
    m_stats = FrameStats{};
    m_stats.width = w;
    m_stats.height = h;
    m_stats.scene = m_scene->Render(world.GetSystem<RenderSystem>(), w, h);

    UI::UISystem& ui = world.GetSystem<UI::UISystem>();
    UIFrameState state;
    state.pointer = m_input->mousePointer();
    // The widget hit may be a child, such as a label inside a button, so the search climbs to the
    // nearest Selectable. Without one, hovered keeps its default.
    if (state.pointer)
        if (SceneObject* hit = ui.WidgetAt(*state.pointer))
            if (auto* widget = hit->GetComponentInParent<UI::Selectable>())
                state.hovered = &widget->sceneObject();
    state.time = world.time().unscaledTime;
    state.frame = ++m_frames;
    ui.CollectDrawList(m_drawList);
    // Must run before the UI is rendered, so that a picture first shown in this frame is already
    // in the library when it is drawn.
    SyncShownPictures(world);
    m_stats.ui = m_ui->Render(m_drawList, w, h, state);
    // Marked before FrameDrawn, because a capture request answered there reads this target back.
    m_target->MarkDrawn();
    if (auto* capture = world.FindSystem<FrameCapture>())
        capture->FrameDrawn();
}

void DesktopBackend::SyncShownPictures(World& world) {
    auto* capture = world.FindSystem<FrameCapture>();
    std::set<std::string> shown;
    if (capture)
        capture->VisitShown([&](const std::string& name, const FramePicture& picture) {
            shown.insert(name);
            if (!m_shownPictures.count(name) && !picture.empty())
                m_pictures->Put(name, picture.rgba.data(), picture.width, picture.height);
        });
    // If a and b were shown before and b and c are now, c was put in above, a is removed here and
    // b is left alone. Without a capture service the new set is empty, so all earlier pictures go.
    for (const std::string& name : m_shownPictures)
        if (!shown.count(name))
            m_pictures->Remove(name);
    m_shownPictures = std::move(shown);
}

void DesktopBackend::EndFrame(World& world, double unscaledDt) {
    // Sound is queued first, since showing the picture may wait for the display when vsync is on.
    if (m_audio)
        m_audio->Pump(world, unscaledDt);
    m_target->BlitToWindow();
    m_window->Present();
}

bool DesktopBackend::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!m_target->ReadPixels(rgba))
        return false;
    // The size comes from the target and not from the window, which may have been resized since
    // the draw. On failure the caller's width and height are left unchanged.
    width = m_target->width();
    height = m_target->height();
    return true;
}

bool DesktopBackend::SaveScreenshot(const std::filesystem::path& path, std::string& error) const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadFrame(rgba, w, h)) {
        error = "no frame has been drawn yet";
        return false;
    }
    return WritePng(path, rgba, w, h, error);
}

} // namespace Engine::Desktop
