#pragma once
// DejaVu Sans, regular and bold, baked into Dear ImGui's font atlas at the pixel sizes the UI
// actually uses. Sizes are rounded up to steps of 12.5 %, so text is only ever scaled down,
// and a little, which keeps it sharp at 720p and at 1080p alike. A step is baked the first
// frame it is needed (the atlas is rebuilt between frames); steps unused for a while are
// dropped at the next rebuild.
//
// Call Require for every size a frame will draw, then Rebuild before the frame's ImGui frame
// starts; Font and the TextMetrics then answer for any size.

#include "engine/desktop/TextLayout.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace Engine::Desktop {

class FontLibrary : public TextMetrics {
public:
    static constexpr float k_SmallestSize = 8;
    static constexpr float k_Step = 1.125f;
    static constexpr int k_Steps = 26; // up to about 170 px; larger text is scaled up

    /// Reads the two font files. False, with the reason, when either cannot be read.
    bool Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
              std::string& error);

    /// Asks for a size (in pixels) to be baked for this frame.
    void Require(float size, bool bold);
    /// Rebuilds `atlas` when a required size is missing; true when it did (the GPU copy of
    /// the atlas must then be made again).
    bool Rebuild(ImFontAtlas& atlas, uint64_t frame);

    /// The baked font to draw this size with (draw it at `size`, ImGui scales it).
    ImFont* Font(float size, bool bold) const;
    int bakedCount() const;

    float Width(std::string_view utf8, float size, bool bold) const override;
    float LineHeight(float size, bool bold) const override;
    float Ascent(float size, bool bold) const override;

    static int StepFor(float size);
    static float StepSize(int step);

private:
    struct Slot {
        ImFont* font = nullptr;
        bool wanted = false;   // required since the last rebuild
        uint64_t lastUsed = 0; // frame
    };
    std::array<Slot, k_Steps * 2> m_slots{};
    std::string m_regular, m_bold;
    bool m_dirty = true;
    uint64_t m_frame = 0;

    Slot& SlotFor(int step, bool bold) { return m_slots[size_t(step * 2 + (bold ? 1 : 0))]; }
    const Slot& SlotFor(int step, bool bold) const {
        return m_slots[size_t(step * 2 + (bold ? 1 : 0))];
    }
};

} // namespace Engine::Desktop
