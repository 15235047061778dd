// Real frames through the offscreen driver, checked by sampling pixels where the UI model and
// the camera say things are, with tolerances (no golden images: a font hinting change must
// not break these).

#include "tests/engine/desktop/DesktopFixture.h"

#include "engine/desktop/AudioOutput.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

#include <SDL2/SDL.h>
#include <stb/stb_image.h>

namespace Engine::Desktop::Testing {
namespace {

// The button's green has a luma of about 0.45 (0.3 * 0.18 + 0.59 * 0.62 + 0.11 * 0.25), and the
// sky and meadow about 0.76, so none of the title page's fills counts as dark.
bool Dark(Color c) {
    return Luma(c) < 0.35f;
}
bool White(Color c) {
    return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
}

/// The middle part of a box (its edges are anti-aliased).
UI::Rect Inset(const UI::Rect& r, float f) {
    // f is the share cut from each side: 0.25 keeps the middle half of the width and height, and
    // at 0.5 nothing is left.
    return {r.x + r.width * f, r.y + r.height * f, r.width * (1 - 2 * f), r.height * (1 - 2 * f)};
}

SDL_Event MouseEvent(Uint32 type, Vector2 screenPoint) {
    // Window points run from the top left; under the offscreen driver one point is one pixel.
    SDL_Event e{};
    e.type = type;
    const int x = int(screenPoint.x), y = DesktopTest::k_Height - int(screenPoint.y);
    // Motion and button events live in different members of the SDL_Event union, so the type
    // decides which one is filled; any type but motion gets the left button.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST_F(DesktopTest, TitlePageDrawsTheTitleAndTheButtonLabelWhereTheUISays) {
    TitlePage page;
    BuildTitlePage(page);
    Frames(2);
    Capture();

    const UI::Rect title = UI::ResolveScreenRect(*page.title);
    const UI::Rect button = UI::ResolveScreenRect(*page.button);
    const float titleArea = title.width * title.height;
    const float buttonArea = button.width * button.height;

    // The title's dark glyphs lie inside its box and nowhere else on the screen.
    const int titleInk = Count(title, Dark);
    EXPECT_GT(titleInk, int(titleArea * 0.04f));
    // Equal counts over the whole screen and over the title's box mean that no dark pixel lies
    // outside it.
    EXPECT_EQ(Count({0, 0, float(k_Width), float(k_Height)}, Dark), titleInk);
    // Glyphs fill the middle of the box: the text is centred, not at an edge.
    EXPECT_GT(Count(Inset(title, 0.25f), Dark), titleInk / 4);

    // The button's white label sits on the button's own colour.
    EXPECT_GT(Count(Inset(button, 0.2f), White), int(buttonArea * 0.03f));
    EXPECT_EQ(Count({0, 0, float(k_Width), button.y - 2}, White), 0);
    EXPECT_TRUE(
        Near(At({button.x + button.width * 0.12f, button.center().y}), TitlePage::k_Button, 0.04f));

    // Sky at the top, meadow at the bottom.
    EXPECT_TRUE(Near(At({4, float(k_Height) - 2}), TitlePage::k_Sky, 0.05f));
    EXPECT_TRUE(Near(At({4, 1}), TitlePage::k_Meadow, 0.05f));
}

TEST_F(DesktopTest, ARedBoxInFrontOfTheCameraShowsRedAtTheCentre) {
    BuildRedBox();
    Frames(1);
    Capture();
    const Color centre = At({k_Width / 2.0f, k_Height / 2.0f});
    EXPECT_GT(centre.r, 0.5f);
    EXPECT_LT(centre.g, 0.15f);
    EXPECT_LT(centre.b, 0.15f);
    // Around it, the sky's gradient.
    const Color corner = At({2, k_Height - 2.0f});
    EXPECT_GT(corner.b, corner.r);
    // The sky behind the box is drawn too but must not be counted: one renderer, one draw call.
    EXPECT_EQ(s_backend->lastFrame().scene.renderers, 1);
    EXPECT_EQ(s_backend->lastFrame().scene.drawCalls, 1);
}

TEST_F(DesktopTest, TheMouseHoversPressesAndClicksTheButton) {
    TitlePage page;
    BuildTitlePage(page);
    Frames(1);
    const UI::Rect button = UI::ResolveScreenRect(*page.button);
    // A point 12% in from the left edge shows the button's fill, clear of the centred white label,
    // which would swamp the small brightness changes.
    const Vector2 sample{button.x + button.width * 0.12f, button.center().y};
    Capture();
    // Hover and press are judged against this measured brightness, so the exact tints can change
    // without breaking the test.
    const float normal = Luma(At(sample));

    s_backend->input().Handle(MouseEvent(SDL_MOUSEMOTION, button.center()), tw.world());
    Frames(1);
    Capture();
    const float hovered = Luma(At(sample));
    EXPECT_GT(hovered, normal + 0.03f);

    s_backend->input().Handle(MouseEvent(SDL_MOUSEBUTTONDOWN, button.center()), tw.world());
    Frames(1);
    Capture();
    EXPECT_LT(Luma(At(sample)), normal - 0.03f);
    EXPECT_TRUE(Input::GetMouseButton(0));

    s_backend->input().Handle(MouseEvent(SDL_MOUSEBUTTONUP, button.center()), tw.world());
    // No frame runs after the release: the click is delivered inside Handle.
    EXPECT_EQ(page.clicks, 1);
}

TEST_F(DesktopTest, KeysAndTypedTextReachTheGameAndTheFocusedField) {
    SceneObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<UI::RectTransform>();
    canvas.AddComponent<UI::Canvas>();
    SceneObject& fieldObject = canvas.CreateChild("Name");
    fieldObject.AddComponent<UI::RectTransform>().SetAnchorPoint({0.5f, 0.5f}, {500, 80});
    auto& field = fieldObject.AddComponent<UI::InputField>();
    Frames(1);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    s_backend->input().Handle(key, tw.world());
    Frames(1);
    // GetKeyDown reports what the last frame sampled, so a frame has to run between the event and
    // this check.
    EXPECT_TRUE(Input::GetKeyDown(Key::W));

    // The click gives the field the focus; without it the typed text would have nowhere to go, so
    // a failure ends the test.
    ASSERT_TRUE(tw.world().GetSystem<UI::UISystem>().Click(field));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Hé!");
    s_backend->input().Handle(text, tw.world());
    key.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    s_backend->input().Handle(key, tw.world());
    // Backspace took the "!" alone and left the é, two bytes in UTF-8, whole. Both events act at
    // once, with no frame in between.
    EXPECT_EQ(field.text(), "Hé");
}

TEST_F(DesktopTest, WidgetsDrawTheirState) {
    SceneObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<UI::RectTransform>();
    canvas.AddComponent<UI::Canvas>();
    // Positions and sizes are canvas units, not pixels: y = 500 would be above the 360-pixel
    // window if this canvas were not scaled. The checks therefore ask for each widget's resolved
    // screen box instead of reusing these numbers.
    auto place = [&](const char* name, Vector2 at, Vector2 size) -> SceneObject& {
        SceneObject& o = canvas.CreateChild(name);
        o.AddComponent<UI::RectTransform>().SetAnchorPoint({0, 0}, size, at);
        return o;
    };
    auto& on = place("On", {100, 500}, {80, 80}).AddComponent<UI::Toggle>();
    on.SetIsOnWithoutNotify(true);
    place("Off", {200, 500}, {80, 80}).AddComponent<UI::Toggle>();
    auto& slider = place("Volume", {400, 500}, {600, 60}).AddComponent<UI::Slider>();
    slider.SetValueWithoutNotify(0.5f);
    auto& dropdown = place("Quality", {100, 300}, {400, 70}).AddComponent<UI::Dropdown>();
    dropdown.options = {"Low", "Medium", "High"};
    dropdown.fontSize = 36;
    Frames(1);
    ASSERT_TRUE(tw.world().GetSystem<UI::UISystem>().Click(dropdown));
    Frames(1);
    Capture();

    auto green = [](Color c) { return c.g > 0.55f && c.r < 0.45f && c.b < 0.45f; };
    auto rect = [&](const char* name) {
        return UI::ResolveScreenRect(*tw.world().GetSystem<UI::UISystem>().Find(name));
    };
    EXPECT_GT(Count(Inset(rect("On"), 0.2f), green), 0);
    EXPECT_EQ(Count(rect("Off"), green), 0);
    // The slider's filled half is the accent; the other half is the bare track.
    const UI::Rect track = rect("Volume");
    // The value is 0.5, so the fill ends mid-track; the 20% around that point is left out of both
    // counts.
    EXPECT_GT(Count({track.x, track.y, track.width * 0.4f, track.height}, green), 0);
    EXPECT_EQ(
        Count({track.x + track.width * 0.6f, track.y, track.width * 0.4f, track.height}, green), 0);
    // The open list lies below the drop-down, white with dark option texts.
    const UI::Rect box = rect("Quality");
    // With y growing upwards, the area under the box starts three box heights below its bottom
    // edge and stops at that edge.
    const UI::Rect below{box.x, box.y - box.height * 3, box.width, box.height * 3};
    EXPECT_GT(Count(below, White), int(below.width * below.height * 0.5f));
    EXPECT_GT(Count(below, Dark), 20);
}

TEST_F(DesktopTest, AScreenshotIsAPngOfTheLastFrame) {
    BuildRedBox();
    Frames(1);
    const auto path = tw.dataFolder() / "shots" / "frame.png";
    std::string error;
    ASSERT_TRUE(s_backend->SaveScreenshot(path, error)) << error;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is what the 4 bytes per pixel below
    // rely on.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, k_Width);
    EXPECT_EQ(h, k_Height);
    // Row 180, column 320: (180 * 640 + 320) * 4 = byte 462080.
    const unsigned char* centre = png + (size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4;
    EXPECT_GT(centre[0], 128);
    EXPECT_LT(centre[1], 40);
    stbi_image_free(png);

    // A folder that cannot be made is reported, not a success.
    EXPECT_FALSE(s_backend->SaveScreenshot("/proc/no/such/frame.png", error));
    EXPECT_FALSE(error.empty());
}

TEST(AudioOutput, NoSoundDeviceMeansSilenceNotAnError) {
    Engine::Testing::TestWorld tw;
    tw.ExpectWarning("[DESKTOP] No sound: Audio target 'no-such-driver' not available");
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer from getenv; from then on the pointer
    // only tells whether the variable was set.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The scope ends this output before the variable changes, so the next AudioOutput is built
        // under the new driver name.
        AudioOutput out;
        EXPECT_FALSE(out.playing());
        out.Pump(tw.world(), 1.0 / 60);
        EXPECT_TRUE(tw.log().Contains("[DESKTOP] No sound"));
    }
    // A variable that was not set is removed again rather than left empty, so later tests see the
    // environment they started with.
    before ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        AudioOutput out;
        EXPECT_TRUE(out.playing());
        out.Pump(tw.world(), 1.0 / 60); // silence, queued
    }
    before ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace Engine::Desktop::Testing
