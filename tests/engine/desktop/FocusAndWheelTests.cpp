// The game pad drives the menu focus through the device layer, the focus frame is drawn
// around the focused widget, and a wheel face is drawn as coloured sectors that turn.

#include "DesktopFixture.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WheelFace.h"

#include <SDL2/SDL.h>

namespace Engine::Desktop::Testing {
namespace {

SDL_Event PadButton(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = Uint8(button);
    return e;
}

TEST_F(DesktopTest, ThePadMovesAFramedFocusAndPresses) {
    SceneObject& canvasObject = CreateObject("Menu");
    canvasObject.AddComponent<UI::RectTransform>();
    UI::Canvas& canvas = canvasObject.AddComponent<UI::Canvas>();
    canvas.scaleMode = UI::CanvasScaleMode::ConstantPixelSize;
    canvas.keyboardNavigation = true;
    int pressed = -1;
    std::vector<SceneObject*> buttons;
    for (int i = 0; i < 2; ++i) {
        SceneObject& o = canvasObject.CreateChild("Button" + std::to_string(i));
        o.AddComponent<UI::RectTransform>().SetAnchorPoint({0, 0}, {160, 80},
                                                           {100 + 300 * float(i), 140});
        o.AddComponent<UI::Image>().color = {0.2f, 0.3f, 0.8f, 1};
        o.AddComponent<UI::Button>().onClick.AddListener([&pressed, i] { pressed = i; });
        buttons.push_back(&o);
    }
    auto pad = [&](SDL_GameControllerButton b) {
        s_backend->input().Handle(PadButton(SDL_CONTROLLERBUTTONDOWN, b), tw.world());
        s_backend->input().Handle(PadButton(SDL_CONTROLLERBUTTONUP, b), tw.world());
        Frames(1);
    };
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT); // shows the focus on the first button
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(pressed, 1);

    // The frame: a bright yellow ring just outside the focused button, none around the other.
    Frames(1);
    Capture();
    auto ringPixels = [&](SceneObject& o) {
        const UI::Rect r = UI::ResolveScreenRect(o);
        const UI::Rect above{r.x, r.yMax() + 1, r.width, 6};
        return Count(above, [](Color c) { return c.r > 0.8f && c.g > 0.65f && c.b < 0.3f; });
    };
    EXPECT_GT(ringPixels(*buttons[1]), 100);
    EXPECT_EQ(ringPixels(*buttons[0]), 0);
}

TEST_F(DesktopTest, AWheelFaceDrawsItsSectorsAndTurns) {
    SceneObject& canvasObject = CreateObject("Page");
    canvasObject.AddComponent<UI::RectTransform>();
    canvasObject.AddComponent<UI::Canvas>().scaleMode = UI::CanvasScaleMode::ConstantPixelSize;
    SceneObject& o = canvasObject.CreateChild("Wheel");
    o.AddComponent<UI::RectTransform>().SetAnchorPoint({0.5f, 0.5f}, {300, 300});
    auto& face = o.AddComponent<UI::WheelFace>();
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    face.sectors = {{"", red}, {"", blue}}; // the right half red, the left half blue
    Frames(1);
    Capture();
    const Vector2 centre{k_Width * 0.5f, k_Height * 0.5f};
    EXPECT_TRUE(Near(At(centre + Vector2{80, 0}), red, 0.1f));
    EXPECT_TRUE(Near(At(centre + Vector2{-80, 0}), blue, 0.1f));

    o.transform().SetLocalRotation(Quaternion::Euler(0, 0, -180)); // half a turn clockwise
    Frames(1);
    Capture();
    EXPECT_TRUE(Near(At(centre + Vector2{80, 0}), blue, 0.1f));
    EXPECT_TRUE(Near(At(centre + Vector2{-80, 0}), red, 0.1f));
}

} // namespace
} // namespace Engine::Desktop::Testing
