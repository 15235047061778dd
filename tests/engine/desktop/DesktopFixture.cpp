#include "tests/engine/desktop/DesktopFixture.h"

#include "engine/desktop/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>

// The leak checker's tracer can crash at exit while the software rasteriser's threads wind down
// (as for the offscreen e2e screenshot), failing tests that passed; every executable that draws
// through the desktop backend is therefore not leak-checked. The scenes they draw run
// leak-checked in the headless suites.
extern "C" int __lsan_is_turned_off() {
    return 1;
}

namespace Engine::Desktop::Testing {

std::unique_ptr<DesktopBackend> DesktopTest::s_backend;
std::string DesktopTest::s_error;
bool DesktopTest::s_noGraphics = false;

void DesktopTest::SetUpTestSuite() {
    // CTest sets these too; a test run by hand needs no X server either.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Mesa's drivers keep a few allocations in their globals for the life of the process;
    // once SDL unloads them, the leak checker reports those as leaks of an unknown module.
    // Keeping the libraries loaded keeps them reachable, and our own leaks are still caught.
    for (const char* library : {"libEGL_mesa.so.0", "libglapi.so.0", "libgbm.so.1",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    DesktopOptions options;
    options.window.width = k_Width;
    options.window.height = k_Height;
    options.window.vsync = false;
    options.window.hidden = true;
    options.audio = false;
    s_backend = DesktopBackend::Create(options, s_error, &s_noGraphics);
}

void DesktopTest::TearDownTestSuite() {
    s_backend.reset();
}

void DesktopTest::SetUp() {
    if (!s_backend) {
        if (s_noGraphics)
            GTEST_SKIP() << "no OpenGL 3.3 context on this machine: " << s_error;
        FAIL() << "the desktop backend did not start: " << s_error;
    }
    s_backend->Attach(tw.world());
}

void DesktopTest::TearDown() {
    if (s_backend)
        s_backend->Detach(tw.world());
}

void DesktopTest::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        s_backend->BeginFrame(tw.world());
        tw.world().Step(Engine::Testing::TestWorld::k_Frame);
        s_backend->EndFrame(tw.world(), Engine::Testing::TestWorld::k_Frame);
    }
}

void DesktopTest::Capture() {
    ASSERT_TRUE(s_backend->ReadFrame(m_pixels, m_width, m_height));
    ASSERT_EQ(m_width, k_Width);
    ASSERT_EQ(m_height, k_Height);
}

Color DesktopTest::At(Vector2 point) const {
    int x = std::clamp(int(point.x), 0, m_width - 1);
    int row = std::clamp(m_height - 1 - int(point.y), 0, m_height - 1);
    const uint8_t* p = m_pixels.data() + (size_t(row) * size_t(m_width) + size_t(x)) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

int DesktopTest::Count(const UI::Rect& box, const std::function<bool(Color)>& test) const {
    int n = 0;
    for (int y = int(box.y); y < int(box.yMax()); ++y)
        for (int x = int(box.x); x < int(box.xMax()); ++x)
            n += test(At({float(x) + 0.5f, float(y) + 0.5f})) ? 1 : 0;
    return n;
}

void DesktopTest::Keep(const char* name) const {
    std::string error;
    if (const char* dir = std::getenv("MH_SHOT_DIR"))
        WritePng(std::string(dir) + "/" + name + ".png", m_pixels, m_width, m_height, error);
}

void DesktopTest::BuildTitlePage(TitlePage& page) {
    SceneObject& canvas = CreateObject("TitlePage");
    canvas.AddComponent<UI::RectTransform>();
    canvas.AddComponent<UI::Canvas>(); // scales from 1280 x 720

    SceneObject& background = canvas.CreateChild("Background");
    background.AddComponent<UI::RectTransform>().StretchToParent();
    auto& sky = background.AddComponent<UI::Image>();
    sky.sprite = "gradient:#8FD4FF:#9CE07A";

    SceneObject& title = canvas.CreateChild("Title");
    title.AddComponent<UI::RectTransform>().SetAnchorPoint({0.5f, 1}, {900, 150}, {0, -70});
    auto& text = title.AddComponent<UI::Label>();
    text.text = "Manehaven";
    text.fontSize = 110;
    text.bold = true;
    text.color = {0.12f, 0.16f, 0.28f, 1};
    text.alignment = UI::TextAnchor::MiddleCenter;
    page.title = &title;

    SceneObject& play = canvas.CreateChild("Play");
    play.AddComponent<UI::RectTransform>().SetAnchorPoint({0.5f, 0.5f}, {420, 120}, {0, -120});
    auto& face = play.AddComponent<UI::Image>();
    face.color = TitlePage::k_Button;
    face.sprite = "pill";
    play.AddComponent<UI::Button>().onClick.AddListener([&page] { ++page.clicks; });
    SceneObject& label = play.CreateChild("Label");
    label.AddComponent<UI::RectTransform>().StretchToParent();
    auto& caption = label.AddComponent<UI::Label>();
    caption.text = "Play";
    caption.fontSize = 64;
    caption.bold = true;
    caption.color = Color::white();
    caption.alignment = UI::TextAnchor::MiddleCenter;
    page.button = &play;
}

void DesktopTest::BuildRedBox() {
    SceneObject& cameraObject = CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<Camera>();

    SceneObject& sun = CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetEulerAngles({50, -30, 0});

    SceneObject& box = CreateObject("Red Box");
    box.transform().SetPosition({0, 0, 4});
    box.AddComponent<MeshRenderer>(Mesh::Box(), std::make_shared<Material>("Red", Color::red()));
}

} // namespace Engine::Desktop::Testing
