#pragma once
// Draws the UI model's draw list over the 3D scene with Dear ImGui's draw lists and its
// OpenGL 3 backend. ImGui is only the 2D drawing and text layer here: layout, hit testing and
// widget state all come from the UI model; ImGui never sees an input event.
//
// Images follow their sprite's style (see SpriteStyle.h); widgets draw in one small theme: a
// button's own image brightens under the pointer and darkens while pressed, check boxes,
// slider tracks with a round handle, input fields with a blinking caret, drop-downs with an
// arrow and their option list over everything. Everything is clipped to the item's clip box
// (scroll views). No allocation after warm-up unless the UI grows or uses new text sizes.

#include "engine/desktop/FontLibrary.h"
#include "engine/desktop/PictureLibrary.h"
#include "engine/desktop/SpriteStyle.h"
#include "engine/desktop/TextLayout.h"
#include "engine/math/Vector.h"
#include "engine/ui/DrawList.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct ImDrawList;
struct ImGuiContext;

namespace Engine::Desktop {

struct UIStats {
    int items = 0;
    int drawCalls = 0;
    int vertices = 0;
};

/// What the renderer needs to know beyond the draw list.
struct UIFrameState {
    /// The widget object under the mouse (null when none, or on a touch screen).
    const SceneObject* hovered = nullptr;
    /// Pointer in screen pixels (origin bottom-left), when a mouse is over the window.
    std::optional<Vector2> pointer;
    /// Unscaled seconds, for the caret's blink.
    double time = 0;
    uint64_t frame = 0;
};

class UIRenderer {
public:
    UIRenderer(FontLibrary& fonts, PictureLibrary& pictures)
        : m_fonts(fonts), m_pictures(pictures) {}
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    /// Sets up ImGui and its OpenGL 3 backend on the current context.
    bool Init(std::string& error);
    /// Draws into the bound framebuffer of this size, over what is there.
    UIStats Render(const UI::DrawList& list, int width, int height, const UIFrameState& state);

private:
    struct Box {
        float x0, y0, x1, y1; // ImGui pixels: top-left origin, +Y down
        float width() const { return x1 - x0; }
        float height() const { return y1 - y0; }
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Box ToBox(const UI::Rect& r) const;
    const SpriteStyle& StyleOf(std::string_view sprite);
    void DrawImage(const UI::DrawItem& item, const UIFrameState& state);
    void DrawShape(const SpriteStyle& style, const Box& box, Color color);
    void DrawText(const UI::DrawList& list, const UI::DrawItem& item, const Box& box,
                  UI::TextAnchor alignment, bool wrap, float scrollX = 0);
    void DrawToggle(const UI::DrawItem& item, const Box& box, bool hovered);
    void DrawSlider(const UI::DrawItem& item, const Box& box, bool hovered);
    void DrawInputField(const UI::DrawList& list, const UI::DrawItem& item, const Box& box,
                        const UIFrameState& state);
    void DrawDropdown(const UI::DrawList& list, const UI::DrawItem& item, const Box& box,
                      bool hovered);
    void DrawFocusFrame(const Box& box);
    void DrawWheel(const UI::DrawItem& item, const Box& box);
    void DrawOption(const UI::DrawList& list, const UI::DrawItem& item, const Box& box,
                    const UIFrameState& state);
    void Shadow(const Box& box, float radius, float alpha);
    float Unit() const;

    FontLibrary& m_fonts;
    PictureLibrary& m_pictures;
    ImGuiContext* m_context = nullptr;
    bool m_backendReady = false;
    ImDrawList* m_draw = nullptr;
    float m_screenHeight = 0;
    TextLayout m_layout;
    TextBlock m_block;
    std::unordered_map<std::string, SpriteStyle, StringHash, std::equal_to<>> m_styles;
};

} // namespace Engine::Desktop
