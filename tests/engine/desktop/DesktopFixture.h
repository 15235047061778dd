#pragma once
// One desktop backend for the whole suite (a hidden 640 x 360 window through SDL's offscreen
// driver), a fresh world per test attached to it, small test scenes, and pixel sampling in the
// engine's screen coordinates (pixels from the bottom left).
//
// When this machine cannot give an OpenGL 3.3 context at all, every test here is skipped with
// the reason; any other failure to start the backend fails them.

#include "engine/desktop/DesktopBackend.h"
#include "engine/math/Color.h"
#include "engine/ui/Rect.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Desktop::Testing {

/// The title page: a sky-to-meadow background, a dark title, a green button with a white
/// label.
struct TitlePage {
    static constexpr Color k_Sky{0.56f, 0.83f, 1.0f, 1};
    static constexpr Color k_Meadow{0.61f, 0.88f, 0.48f, 1};
    static constexpr Color k_Button{0.18f, 0.62f, 0.25f, 1};
    SceneObject* title = nullptr;  // the title label's object
    SceneObject* button = nullptr; // the button's object
    int clicks = 0;
};

class DesktopTest : public ::testing::Test {
public:
    static constexpr int k_Width = 640, k_Height = 360;

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// Runs whole frames as the desktop runner does.
    void Frames(int n = 1);
    /// Reads the last frame back.
    void Capture();
    /// The pixel at a screen point of the last captured frame.
    Color At(Vector2 point) const;
    /// Pixels of the captured frame inside a screen box that satisfy `test`.
    int Count(const UI::Rect& box, const std::function<bool(Color)>& test) const;
    /// With MH_SHOT_DIR set, keeps the captured frame there as <name>.png (to look at).
    void Keep(const char* name) const;

    void BuildTitlePage(TitlePage& page);
    /// A camera at the origin looking along +Z, a light, and a red unit box 4 units ahead.
    void BuildRedBox();

    static std::unique_ptr<DesktopBackend> s_backend;
    static std::string s_error;
    static bool s_noGraphics;

    Engine::Testing::TestWorld tw;
    std::vector<uint8_t> m_pixels;
    int m_width = 0, m_height = 0;
};

inline float Luma(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}
inline bool Near(Color a, Color b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

} // namespace Engine::Desktop::Testing
