/*
 * Turns a list of UI draw items into ImGui shapes and text and draws them into the bound
 * framebuffer. Init must succeed before Render gets a list with items. Render readies the fonts,
 * opens an ImGui frame and passes the items in list order to the drawing method for their kind, so
 * later items cover earlier ones. Those methods share m_draw and m_screenHeight, which Render
 * sets, so they work only inside a frame. ImGui only draws here: hover, press and focus come from
 * the items and the frame state.
 */
#include "engine/desktop/UIRenderer.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WheelFace.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace Engine::Desktop {

namespace {

// The widget theme: a light, friendly look with a green accent.
constexpr Color k_Accent{0.30f, 0.69f, 0.31f, 1};
// Border of an input field that holds the caret; the focus frame uses the two colours below it
// instead.
constexpr Color k_Focus{0.23f, 0.51f, 0.96f, 1};
constexpr Color k_Field{1, 1, 1, 1};
constexpr Color k_Border{0.60f, 0.65f, 0.69f, 1};
// Ring and edge are a bright and dark pair, so at least one stands out against the page.
constexpr Color k_FocusRing{1.0f, 0.84f, 0.0f, 1};
constexpr Color k_FocusEdge{0.10f, 0.12f, 0.16f, 0.9f};
constexpr Color k_Track{0.82f, 0.85f, 0.87f, 1};
constexpr Color k_OptionSelected{0.89f, 0.95f, 0.99f, 1};
constexpr Color k_OptionHover{0.94f, 0.96f, 0.97f, 1};

// Packs red into the lowest byte and alpha into the highest, ImGui's default order; DrawShape
// relies on this when it reads alpha back. Values are clamped first, so an out-of-range channel
// cannot spill into its neighbour. 0.5 becomes 128.
ImU32 ToU32(Color c) {
    auto byte = [](float v) { return ImU32(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

// Moves each channel the share `t` of its way to white and keeps alpha: 0.2 with t = 0.12 becomes
// 0.2 + 0.8 * 0.12 = 0.296.
Color Lighter(Color c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color Darker(Color c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}

/// A disabled widget: greyed towards its own brightness and half transparent.
Color Disabled(Color c) {
    // Weighted brightness, in which green counts most. Pure green has 0.59, and moving 60% of the
    // way there gives about (0.35, 0.75, 0.35).
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {c.r + (grey - c.r) * 0.6f, c.g + (grey - c.g) * 0.6f, c.b + (grey - c.b) * 0.6f,
            c.a * 0.5f};
}

/// The state tint of a widget's own box.
Color WidgetTint(Color c, const UI::DrawItem& item, bool hovered) {
    // The order is the priority: a disabled widget shows neither press nor hover, and a press
    // hides the hover tint.
    if (!item.interactable)
        return Disabled(c);
    if (item.pressed)
        return Darker(c, 0.18f);
    if (hovered)
        return Lighter(c, 0.12f);
    return c;
}

} // namespace

// The backend keeps its state in the ImGui context, so it must shut down before the context goes.
// The two are tested apart because Init can fail after creating the context.
UIRenderer::~UIRenderer() {
    if (m_backendReady)
        ImGui_ImplOpenGL3_Shutdown();
    if (m_context)
        ImGui::DestroyContext(m_context);
}

// Needs a current OpenGL context. On failure the ImGui context stays in place and the destructor
// frees it.
bool UIRenderer::Init(std::string& error) {
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from reading or writing its settings file and from using its default
    // log file.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Lines are built as geometry instead of being sampled from the line textures ImGui bakes into
    // the font atlas.
    ImGui::GetStyle().AntiAliasedLinesUseTex = false;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the ImGui OpenGL 3 backend did not start";
        return false;
    }
    m_backendReady = true;
    return true;
}

// UI rectangles have y up from the bottom of the screen, ImGui has y down from the top. On a
// screen 720 high, a rectangle from y 20 to 70 becomes y0 = 650, y1 = 700. The top edge comes from
// yMax, so y0 stays the smaller value.
UIRenderer::Box UIRenderer::ToBox(const UI::Rect& r) const {
    return {r.x, m_screenHeight - r.yMax(), r.xMax(), m_screenHeight - r.y};
}

// The scale for borders and gaps: 1.5 pixels at a height of 1080. It never drops below 1, so thin
// lines do not vanish on small screens.
float UIRenderer::Unit() const {
    return std::max(1.0f, m_screenHeight / 720.0f);
}

UIStats UIRenderer::Render(const UI::DrawList& list, int width, int height,
                           const UIFrameState& state) {
    UIStats stats;
    if (list.items.empty())
        return stats; // a scene without UI costs nothing here
    ImGui::SetCurrentContext(m_context);
    // The sizes in use are requested before the frame opens, because the font atlas must not
    // change while ImGui is building one.
    for (const UI::TextRun& run : list.runs)
        m_fonts.Require(run.style.size, run.style.bold);
    // When the atlas was rebuilt, its texture on the GPU is out of date and has to be replaced
    // before text is drawn from it.
    if (m_fonts.Rebuild(*ImGui::GetIO().Fonts, state.frame)) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }

    ImGuiIO& io = ImGui::GetIO();
    // The display size is already in framebuffer pixels, hence the scale of 1 below.
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui wants a positive time step. A fixed one is enough, since the caret blinks by
    // state.time.
    io.DeltaTime = 1.0f / 60.0f;
    // This position is ImGui's way of saying there is no mouse.
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // The list belongs to the current ImGui frame, which is why m_draw is cleared at the end of
    // Render.
    m_draw = ImGui::GetBackgroundDrawList();
    // Must be set before the loop: ToBox and Unit both read it.
    m_screenHeight = float(height);

    for (const UI::DrawItem& item : list.items) {
        const Box box = ToBox(item.rect);
        const Box clip = ToBox(item.clip);
        // Items clipped away entirely are skipped and do not count in stats.items.
        if (clip.width() <= 0 || clip.height() <= 0)
            continue;
        // `false` replaces the current clip instead of narrowing it, as item.clip is the whole
        // clip for this item. Clips pushed inside the drawing methods pass `true` and narrow this
        // one. Each push needs its pop, or the clip leaks into later items.
        m_draw->PushClipRect(ImVec2(clip.x0, clip.y0), ImVec2(clip.x1, clip.y1), false);
        // The first test matters for items without an object: a null object would otherwise equal
        // a null hovered pointer.
        const bool hovered = state.hovered && item.object == state.hovered;
        switch (item.kind) {
        case UI::DrawKind::Image:
            DrawImage(item, state);
            break;
        case UI::DrawKind::Label:
            DrawText(list, item, box, item.alignment, true);
            break;
        case UI::DrawKind::Toggle:
            DrawToggle(item, box, hovered);
            break;
        case UI::DrawKind::Slider:
            DrawSlider(item, box, hovered);
            break;
        case UI::DrawKind::InputField:
            DrawInputField(list, item, box, state);
            break;
        case UI::DrawKind::Dropdown:
            DrawDropdown(list, item, box, hovered);
            break;
        case UI::DrawKind::DropdownList: {
            // The open list is only a panel with a shadow; its rows arrive as DropdownOption items
            // of their own.
            const float r = 6 * Unit();
            Shadow(box, r, item.color.a);
            m_draw->AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1),
                                  ToU32(k_Field.WithAlpha(item.color.a)), r);
            m_draw->AddRect(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1),
                            ToU32(k_Border.WithAlpha(item.color.a)), r, 0, Unit());
            break;
        }
        case UI::DrawKind::DropdownOption:
            DrawOption(list, item, box, state);
            break;
        case UI::DrawKind::FocusFrame:
            DrawFocusFrame(box);
            break;
        case UI::DrawKind::Wheel:
            DrawWheel(item, box);
            break;
        }
        m_draw->PopClipRect();
        ++stats.items;
    }

    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(data);
    // Each ImGui command counts as one draw call; a change of texture or clip rectangle starts a
    // new one.
    for (int i = 0; i < data->CmdListsCount; ++i)
        stats.drawCalls += data->CmdLists[i]->CmdBuffer.Size;
    stats.vertices = data->TotalVtxCount;
    m_draw = nullptr;
    return stats;
}

// Draws equal slices clockwise from item.value, an angle in degrees. The sectors and the rim
// colour come from the object's WheelFace, and without one, or without sectors, nothing is drawn.
void UIRenderer::DrawWheel(const UI::DrawItem& item, const Box& box) {
    const auto* face = item.object ? item.object->GetComponent<UI::WheelFace>() : nullptr;
    if (!face || face->sectors.empty())
        return;
    const float radius = std::min(box.width(), box.height()) * 0.5f;
    const ImVec2 c((box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f);
    const float alpha = item.color.a;
    const int count = int(face->sectors.size());
    const float slice = 2 * 3.14159265f / float(count);
    // Clockwise from the top on screen is ImGui's angle (clockwise from +x, y down) - 90°.
    const float start = item.value * 3.14159265f / 180.0f - 3.14159265f * 0.5f;
    // Shares about 64 arc steps among the slices, with at least 4 each: 8 sectors get 8 steps, 20
    // sectors get 4.
    const int segments = std::max(4, int(64 / count));
    for (int i = 0; i < count; ++i) {
        const Color color = face->sectors[size_t(i)].color;
        m_draw->PathLineTo(c);
        m_draw->PathArcTo(c, radius, start + slice * float(i), start + slice * float(i + 1),
                          segments);
        m_draw->PathFillConvex(ToU32(color.WithAlpha(color.a * alpha)));
    }
    // The spokes and the rim come after the slices, so they cover the seams between them.
    const ImU32 rim = ToU32(face->rimColor.WithAlpha(face->rimColor.a * alpha));
    for (int i = 0; i < count; ++i) {
        const float a = start + slice * float(i);
        m_draw->AddLine(c, ImVec2(c.x + radius * std::cos(a), c.y + radius * std::sin(a)), rim,
                        Unit() * 2);
    }
    m_draw->AddCircle(c, radius, rim, 96, Unit() * 4);
}

void UIRenderer::DrawFocusFrame(const Box& box) {
    // A bright ring just outside the widget with a dark edge, seen on light and dark pages.
    const float gap = 3 * Unit(), thick = 4 * Unit();
    // Adding the gap to the radius keeps the ring's corners parallel to those of the widget.
    const float r = std::min(box.width(), box.height()) * 0.25f + gap;
    const ImVec2 a(box.x0 - gap, box.y0 - gap), b(box.x1 + gap, box.y1 + gap);
    // Strokes are centred on their rectangle. At Unit 1 the ring lies 3 pixels out and is 4 thick,
    // so it reaches about 5 pixels out, where this edge is drawn. The item's clip must leave that
    // much room around the widget.
    m_draw->AddRect(ImVec2(a.x - thick * 0.5f, a.y - thick * 0.5f),
                    ImVec2(b.x + thick * 0.5f, b.y + thick * 0.5f), ToU32(k_FocusEdge),
                    r + thick * 0.5f, 0, Unit() * 1.5f);
    m_draw->AddRect(a, b, ToU32(k_FocusRing), r, 0, thick);
}

// Parses each distinct sprite name once and keeps the result, so a bad name is logged the first
// time and not every frame. The words that did parse still apply.
const SpriteStyle& UIRenderer::StyleOf(std::string_view sprite) {
    auto it = m_styles.find(sprite);
    if (it != m_styles.end())
        return it->second;
    std::string problems;
    SpriteStyle style = ParseSpriteStyle(sprite, problems);
    if (!problems.empty())
        Log::Warning("[DESKTOP] Sprite \"" + std::string(sprite) + "\": " + problems);
    return m_styles.emplace(std::string(sprite), std::move(style)).first->second;
}

// Fakes a soft edge with three faint layers, the largest first. They add up where they overlap, to
// about 1 - 0.93³ = 0.2 opacity under an opaque box. Call it before drawing the shape, which has
// to cover the middle.
void UIRenderer::Shadow(const Box& box, float radius, float alpha) {
    const float spread = std::max(2.0f, std::min(box.width(), box.height()) * 0.08f);
    for (int k = 3; k >= 1; --k) {
        // For a 100x50 box the spread is 4. The largest layer goes 2 pixels past each side and 4
        // past the bottom, while its top sits 2.4 lower than the box, so the shadow falls
        // downwards.
        const float grow = spread * float(k) / 3.0f;
        m_draw->AddRectFilled(ImVec2(box.x0 - grow * 0.5f, box.y0 + grow * 0.6f),
                              ImVec2(box.x1 + grow * 0.5f, box.y1 + grow),
                              ToU32(Color(0, 0, 0, 0.07f * alpha)), radius + grow);
    }
}

// Fills the shape in one colour, then recolours its vertices if the style has a gradient. `color`
// is the image's colour with any state tint already in it.
void UIRenderer::DrawShape(const SpriteStyle& style, const Box& box, Color color) {
    const ImVec2 a(box.x0, box.y0), b(box.x1, box.y1);
    // Remembers where this shape's vertices begin, so that the gradient pass leaves earlier shapes
    // alone.
    const int first = m_draw->VtxBuffer.Size;
    if (style.shape == SpriteShape::Circle) {
        const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
        const float rx = box.width() * 0.5f, ry = box.height() * 0.5f;
        // Larger ellipses get more points: 100x100 gives (50 + 50) * 0.6 = 60. The limits keep
        // tiny ones round and huge ones cheap.
        const int n = std::clamp(int((rx + ry) * 0.6f), 16, 96);
        for (int i = 0; i < n; ++i) {
            const float t = float(i) / float(n) * 6.2831853f;
            m_draw->PathLineTo(ImVec2(c.x + std::cos(t) * rx, c.y + std::sin(t) * ry));
        }
        m_draw->PathFillConvex(ToU32(color));
    } else {
        m_draw->AddRectFilled(a, b, ToU32(color), style.Radius(box.width(), box.height()));
    }
    if (style.gradient) {
        // Re-colour what was just drawn from top to bottom, keeping each vertex's own alpha
        // (the anti-aliased fringe fades out).
        const float height = std::max(1e-3f, box.height());
        for (int i = first; i < m_draw->VtxBuffer.Size; ++i) {
            ImDrawVert& v = m_draw->VtxBuffer[i];
            // The clamp is needed because the anti-aliased fringe lies slightly outside the box.
            const float t = std::clamp((v.pos.y - box.y0) / height, 0.0f, 1.0f);
            const Color g = Color::Lerp(style.top, style.bottom, t);
            // This alpha already contains color.a from the fill above, so below it is multiplied
            // only by the gradient's alpha.
            const float a0 = float((v.col >> 24) & 0xFF) / 255.0f;
            v.col = ToU32(Color(g.r * color.r, g.g * color.g, g.b * color.b, a0 * g.a));
        }
    }
}

// Draws in layers: shadow, then the pie, picture or shape, then the outline. The style supplies
// the look, and the item supplies the colour and how much of it is filled.
void UIRenderer::DrawImage(const UI::DrawItem& item, const UIFrameState& state) {
    // Written as a negation so that NaN is skipped along with zero and negative fills.
    if (!(item.fill > 0))
        return;
    const SpriteStyle& style = StyleOf(item.sprite);
    const Box box = ToBox(item.rect);
    const bool hovered = state.hovered && item.object == state.hovered;
    Color color = hovered || item.pressed || !item.interactable
                      ? WidgetTint(item.color, item, hovered)
                      : item.color;
    if (color.a <= 0)
        return;
    const float radius = style.Radius(box.width(), box.height());
    if (style.shadow)
        Shadow(box, radius, color.a);

    // A part-filled image shows only its filled share.
    bool clipped = false;
    // Horizontal fill keeps the left part: 0.25 of a 200-wide box shows the first 50 pixels.
    // Otherwise the bottom part is kept, so the image fills upwards. The shadow is already drawn
    // and stays whole, while the outline below is cut with the rest.
    if (item.fill < 1 && item.fillMethod != UI::FillMethod::Radial360) {
        Box part = box;
        if (item.fillMethod == UI::FillMethod::Horizontal)
            part.x1 = box.x0 + box.width() * item.fill;
        else
            part.y0 = box.y1 - box.height() * item.fill;
        m_draw->PushClipRect(ImVec2(part.x0, part.y0), ImVec2(part.x1, part.y1), true);
        clipped = true;
    }
    if (item.fill < 1 && item.fillMethod == UI::FillMethod::Radial360) {
        // A pie from twelve o'clock, clockwise, in quarter-turn pieces (each convex).
        const ImVec2 c((box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f);
        // A circle uses half its shorter side. Other shapes use half the diagonal, so that the pie
        // reaches the corners, and the clip below trims it to the box.
        const float r = style.shape == SpriteShape::Circle
                            ? std::min(box.width(), box.height()) * 0.5f
                            : std::hypot(box.width(), box.height()) * 0.5f;
        m_draw->PushClipRect(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1), true);
        const float start = -1.5707963f, total = item.fill * 6.2831853f;
        // A fill of 0.6 makes a total of 3.77 radians: two full quarters and a last piece of 0.63.
        // ImGui's convex fill could not take a pie of more than half a turn in one go.
        for (float done = 0; done < total; done += 1.5707963f) {
            const float end = std::min(total, done + 1.5707963f);
            m_draw->PathLineTo(c);
            m_draw->PathArcTo(c, r, start + done, start + end);
            m_draw->PathFillConvex(ToU32(color));
        }
        m_draw->PopClipRect();
    } else if (!style.picture.empty()) {
        // Without a picture to show, the plain shape stands in, so the image still appears.
        if (const Picture* p = m_pictures.Get(style.picture))
            m_draw->AddImageRounded(ImTextureID(intptr_t(p->texture)), ImVec2(box.x0, box.y0),
                                    ImVec2(box.x1, box.y1), ImVec2(0, 0), ImVec2(1, 1),
                                    ToU32(color), radius);
        else
            DrawShape(style, box, color);
    } else {
        DrawShape(style, box, color);
    }
    if (style.outline)
        m_draw->AddRect(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1),
                        ToU32(style.outlineColor.WithAlpha(style.outlineColor.a * color.a)), radius,
                        0, Unit());
    // Popped only after the outline, and only if the linear fill pushed a clip.
    if (clipped)
        m_draw->PopClipRect();
}

// Lays the text out in `box` and draws piece by piece. `scrollX` shifts the drawn text left
// without changing the layout. m_layout and m_block are scratch shared by all calls, so the placed
// pieces last only until the next one.
void UIRenderer::DrawText(const UI::DrawList& list, const UI::DrawItem& item, const Box& box,
                          UI::TextAnchor alignment, bool wrap, float scrollX) {
    if (item.runCount == 0)
        return;
    TextBox textBox{box.width(), box.height(), alignment, wrap};
    m_layout.Layout(list, item, textBox, m_fonts, m_block);
    for (const PlacedText& piece : m_block.pieces) {
        const UI::TextRun& run = list.runs[piece.run];
        ImFont* font = m_fonts.Font(run.style.size, run.style.bold);
        // Skips this piece only; the others already have their positions, so nothing moves.
        if (!font || run.style.color.a <= 0)
            continue;
        const char* begin = list.text.data() + piece.begin;
        // Whole pixels keep small text crisp.
        const ImVec2 at(std::round(box.x0 + piece.x - scrollX), std::round(box.y0 + piece.y));
        m_draw->AddText(font, run.style.size, at, ToU32(run.style.color), begin,
                        begin + piece.length);
    }
}

void UIRenderer::DrawToggle(const UI::DrawItem& item, const Box& box, bool hovered) {
    // A 200x40 box gets a square of side 32, set in 4 pixels from the left and centred vertically;
    // the rest of the width stays free.
    const float side = std::min(box.width(), box.height()) * 0.8f;
    const float x0 = box.x0 + (std::min(box.width(), box.height()) - side) * 0.5f;
    const float y0 = box.y0 + (box.height() - side) * 0.5f;
    const ImVec2 a(x0, y0), b(x0 + side, y0 + side);
    const float r = side * 0.22f;
    const bool on = item.value > 0.5f;
    Color fill = WidgetTint(on ? k_Accent : k_Field, item, hovered);
    // The item's alpha is applied after the tint, so fading a widget also works while it is
    // disabled.
    fill.a *= item.color.a;
    m_draw->AddRectFilled(a, b, ToU32(fill), r);
    if (!on) {
        // Hover is passed as false because it already chose the accent colour; passing it on would
        // lighten the border as well.
        Color border = WidgetTint(hovered ? k_Accent : k_Border, item, false);
        m_draw->AddRect(a, b, ToU32(border.WithAlpha(border.a * item.color.a)), r, 0,
                        std::max(1.5f, side * 0.08f));
        return;
    }
    // The tick as fractions of the square: down to its low point at (0.43, 0.70), then up to the
    // right.
    const ImVec2 check[3] = {ImVec2(x0 + side * 0.24f, y0 + side * 0.52f),
                             ImVec2(x0 + side * 0.43f, y0 + side * 0.70f),
                             ImVec2(x0 + side * 0.77f, y0 + side * 0.32f)};
    m_draw->AddPolyline(check, 3, ToU32(Color(1, 1, 1, item.color.a)), 0,
                        std::max(2.0f, side * 0.13f));
}

// Draws the track, the filled part, then the handle with its shadow, each over the one before. The
// direction comes from the object's Slider and is left to right without one; `reversed` swaps the
// ends of the track.
void UIRenderer::DrawSlider(const UI::DrawItem& item, const Box& box, bool hovered) {
    const UI::Slider* slider = item.object ? item.object->GetComponent<UI::Slider>() : nullptr;
    const UI::SliderDirection direction =
        slider ? slider->direction : UI::SliderDirection::LeftToRight;
    const bool vertical = direction == UI::SliderDirection::BottomToTop ||
                          direction == UI::SliderDirection::TopToBottom;
    const bool reversed = direction == UI::SliderDirection::RightToLeft ||
                          direction == UI::SliderDirection::BottomToTop;
    const float v = std::clamp(item.value, 0.0f, 1.0f);
    const float across = vertical ? box.width() : box.height();
    const float thick = std::max(4.0f, across * 0.3f);
    // This is a radius. In a 200x20 horizontal box it is 9, so the track runs from 9 to 191 and
    // value 0.5 puts the handle at 100. The inset keeps the handle inside the box at both ends.
    const float handle = std::max(6.0f, across * 0.45f);
    const float alpha = item.color.a;

    // The track runs between the handle's centre positions at 0 and 1.
    ImVec2 from, to;
    if (vertical) {
        const float cx = (box.x0 + box.x1) * 0.5f;
        // y grows downwards, so a bottom-to-top slider starts at y1, the bottom edge.
        from = ImVec2(cx, reversed ? box.y1 - handle : box.y0 + handle);
        to = ImVec2(cx, reversed ? box.y0 + handle : box.y1 - handle);
    } else {
        const float cy = (box.y0 + box.y1) * 0.5f;
        from = ImVec2(reversed ? box.x1 - handle : box.x0 + handle, cy);
        to = ImVec2(reversed ? box.x0 + handle : box.x1 - handle, cy);
    }
    const ImVec2 at(from.x + (to.x - from.x) * v, from.y + (to.y - from.y) * v);
    // Sorts the two ends first, since a reversed track runs from the larger coordinate to the
    // smaller, then widens the bar by half its thickness to each side.
    auto bar = [&](ImVec2 p, ImVec2 q, Color c) {
        const ImVec2 lo(std::min(p.x, q.x) - (vertical ? thick * 0.5f : 0),
                        std::min(p.y, q.y) - (vertical ? 0 : thick * 0.5f));
        const ImVec2 hi(std::max(p.x, q.x) + (vertical ? thick * 0.5f : 0),
                        std::max(p.y, q.y) + (vertical ? 0 : thick * 0.5f));
        m_draw->AddRectFilled(lo, hi, ToU32(c.WithAlpha(c.a * alpha)), thick * 0.5f);
    };
    // Hover is passed as false for the bar and the track, so only the knob lightens under the
    // pointer. Pressed and disabled tints reach all three.
    Color accent = WidgetTint(k_Accent, item, false);
    bar(from, to, WidgetTint(k_Track, item, false));
    bar(from, at, accent);
    Color knob = WidgetTint(k_Field, item, hovered);
    m_draw->AddCircleFilled(ImVec2(at.x, at.y + handle * 0.12f), handle,
                            ToU32(Color(0, 0, 0, 0.15f * alpha)));
    m_draw->AddCircleFilled(at, handle, ToU32(knob.WithAlpha(knob.a * alpha)));
    m_draw->AddCircle(at, handle, ToU32(accent.WithAlpha(accent.a * alpha)), 0,
                      std::max(1.5f, handle * 0.15f));
}

void UIRenderer::DrawInputField(const UI::DrawList& list, const UI::DrawItem& item, const Box& box,
                                const UIFrameState& state) {
    const float r = std::min(box.height() * 0.2f, 10 * Unit());
    // A caret of zero or more marks the field that has the focus; a negative one means there is no
    // caret.
    const bool focused = item.caret >= 0;
    const float alpha = item.color.a;
    Color fill = item.interactable ? k_Field : Disabled(k_Field);
    m_draw->AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1),
                          ToU32(fill.WithAlpha(fill.a * alpha)), r);
    Color border = focused ? k_Focus : (item.interactable ? k_Border : Disabled(k_Border));
    m_draw->AddRect(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1),
                    ToU32(border.WithAlpha(border.a * alpha)), r, 0,
                    (focused ? 2.0f : 1.0f) * Unit());

    const float pad = std::max(4.0f, box.height() * 0.25f);
    const Box inner{box.x0 + pad, box.y0, box.x1 - pad, box.y1};
    // Too narrow for its padding, the field keeps its box and border but shows neither text nor
    // caret.
    if (inner.width() <= 0)
        return;
    // Keep the caret in view: text longer than the field slides left.
    float caretX = 0, scroll = 0;
    const UI::TextRun* run = item.runCount ? &list.runs[item.firstRun] : nullptr;
    // A placeholder is not the user's text, so the caret stays at the left edge in front of it.
    if (focused && run && !item.placeholder) {
        // A field's text is one plain run.
        const std::string_view text = list.TextOf(*run);
        // The caret counts bytes of the text and is cut to its length, so a position past the end
        // means the end.
        const size_t caret = std::min(size_t(item.caret), text.size());
        caretX = m_fonts.Width(text.substr(0, caret), run->style.size, run->style.bold);
        // With an inner width of 200 and the caret at 250, the text slides left by 52; the extra 2
        // pixels leave room for the caret itself. Shorter text does not scroll.
        scroll = std::max(0.0f, caretX - inner.width() + 2);
    }
    // Keeps scrolled text out of the padding. The caret is drawn after the pop, so this clip does
    // not cut it.
    m_draw->PushClipRect(ImVec2(inner.x0, inner.y0), ImVec2(inner.x1, inner.y1), true);
    DrawText(list, item, inner, UI::TextAnchor::MiddleLeft, false, scroll);
    m_draw->PopClipRect();
    // Blinks once per second of state.time: shown for the first 0.55 s, hidden for the rest.
    if (focused && std::fmod(state.time, 1.0) < 0.55) {
        // An empty field has no run to take a size from, so the caret is sized from the box
        // instead.
        const float size = run ? run->style.size : box.height() * 0.5f;
        const float lh = m_fonts.LineHeight(size, false);
        const float x = std::round(inner.x0 + caretX - scroll);
        const float y = (box.y0 + box.y1 - lh) * 0.5f;
        m_draw->AddRectFilled(ImVec2(x, y), ImVec2(x + std::max(1.0f, Unit() * 1.5f), y + lh),
                              ToU32(Color(0.13f, 0.13f, 0.13f, alpha)));
    }
}

// Draws the closed dropdown: box, border, current text and arrow. The open list and its rows are
// separate draw items.
void UIRenderer::DrawDropdown(const UI::DrawList& list, const UI::DrawItem& item, const Box& box,
                              bool hovered) {
    const float r = std::min(box.height() * 0.2f, 10 * Unit());
    const float alpha = item.color.a;
    Color fill = WidgetTint(k_Field, item, hovered);
    m_draw->AddRectFilled(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1),
                          ToU32(fill.WithAlpha(fill.a * alpha)), r);
    Color border = item.interactable ? k_Border : Disabled(k_Border);
    m_draw->AddRect(ImVec2(box.x0, box.y0), ImVec2(box.x1, box.y1),
                    ToU32(border.WithAlpha(border.a * alpha)), r, 0, Unit());
    const float pad = std::max(4.0f, box.height() * 0.25f);
    const float arrow = std::max(4.0f, box.height() * 0.18f);
    // Reserves room for the arrow: in a box 40 high, pad is 10 and arrow is 7.2, so the text ends
    // 34.4 before the right edge. The arrow spans 24.4 to 10 before that edge, leaving one pad on
    // either side.
    const Box inner{box.x0 + pad, box.y0, box.x1 - pad * 2 - arrow * 2, box.y1};
    if (inner.width() > 0) {
        m_draw->PushClipRect(ImVec2(inner.x0, inner.y0), ImVec2(inner.x1, inner.y1), true);
        DrawText(list, item, inner, UI::TextAnchor::MiddleLeft, false);
        m_draw->PopClipRect();
    }
    const float cx = box.x1 - pad - arrow, cy = (box.y0 + box.y1) * 0.5f;
    Color ink = item.interactable ? Color(0.35f, 0.38f, 0.42f, 1) : Disabled(k_Border);
    // `arrow` is half the triangle's width; the third point lies below the centre, so it points
    // down.
    m_draw->AddTriangleFilled(ImVec2(cx - arrow, cy - arrow * 0.5f),
                              ImVec2(cx + arrow, cy - arrow * 0.5f), ImVec2(cx, cy + arrow * 0.6f),
                              ToU32(ink.WithAlpha(ink.a * alpha)));
}

void UIRenderer::DrawOption(const UI::DrawList& list, const UI::DrawItem& item, const Box& box,
                            const UIFrameState& state) {
    // Hover is found by position, not from state.hovered, and a null pointer means no hover. The
    // test uses item.rect and not `box`, whose y is already flipped.
    const bool under = state.pointer && item.rect.Contains(*state.pointer);
    // The first match wins: pressed, selected, under the pointer, and otherwise clear, which draws
    // no background at all.
    Color fill = item.pressed    ? Darker(k_OptionSelected, 0.1f)
                 : item.selected ? k_OptionSelected
                 : under         ? k_OptionHover
                                 : Color::clear();
    // Set in by one unit on each side, so the highlight does not paint over the border of the
    // list.
    if (fill.a > 0)
        m_draw->AddRectFilled(ImVec2(box.x0 + Unit(), box.y0), ImVec2(box.x1 - Unit(), box.y1),
                              ToU32(fill.WithAlpha(fill.a * item.color.a)));
    const float pad = std::max(4.0f, box.height() * 0.25f);
    const Box inner{box.x0 + pad, box.y0, box.x1 - pad, box.y1};
    if (inner.width() > 0)
        DrawText(list, item, inner, UI::TextAnchor::MiddleLeft, false);
}

} // namespace Engine::Desktop
