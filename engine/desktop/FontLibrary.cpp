#include "engine/desktop/FontLibrary.h"

#include "engine/platform/AtomicFile.h"

#include <imgui.h>

#include <cmath>

namespace Engine::Desktop {

namespace {

// Latin text plus the punctuation and symbols a menu uses (dashes, quotes, bullets, arrows,
// stars, hearts, check marks). Every glyph costs atlas space at every baked size.
const ImWchar k_Ranges[] = {
    0x0020, 0x00FF, // Basic Latin, Latin-1
    0x2010, 0x2027, // dashes, quotes, bullet, ellipsis
    0x20AC, 0x20AC, // euro
    0x2190, 0x2193, // arrows
    0x25B2, 0x25B2, 0x25B6, 0x25B6, 0x25BC, 0x25BC,
    0x25C0, 0x25C0, 0x25CF, 0x25CF, 0x2605, 0x2606, // stars
    0x2665, 0x2665,                                 // heart
    0x2713, 0x2716,                                 // check marks, crosses
    0,
};

} // namespace

bool FontLibrary::Load(const std::filesystem::path& regular, const std::filesystem::path& bold,
                       std::string& error) {
    auto r = ReadWholeFile(regular), b = ReadWholeFile(bold);
    if (!r || !b) {
        error = "cannot read the font " + (!r ? regular : bold).string();
        return false;
    }
    m_regular = std::move(*r);
    m_bold = std::move(*b);
    m_dirty = true;
    return true;
}

int FontLibrary::StepFor(float size) {
    if (!(size > k_SmallestSize))
        return 0;
    int step = int(std::ceil(std::log(size / k_SmallestSize) / std::log(k_Step) - 1e-4));
    return std::min(step, k_Steps - 1);
}

float FontLibrary::StepSize(int step) {
    return k_SmallestSize * std::pow(k_Step, float(step));
}

void FontLibrary::Require(float size, bool bold) {
    Slot& slot = SlotFor(StepFor(size), bold);
    slot.lastUsed = m_frame;
    if (!slot.font && !slot.wanted) {
        slot.wanted = true;
        m_dirty = true;
    }
}

bool FontLibrary::Rebuild(ImFontAtlas& atlas, uint64_t frame) {
    m_frame = frame;
    if (!m_dirty)
        return false;
    m_dirty = false;
    // There is always a small regular font, so ImGui has a default.
    SlotFor(StepFor(14), false).wanted = true;
    constexpr uint64_t k_KeepFrames = 600;

    atlas.Clear();
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    for (int step = 0; step < k_Steps; ++step)
        for (bool bold : {false, true}) {
            Slot& slot = SlotFor(step, bold);
            const bool recent = slot.font && frame - slot.lastUsed < k_KeepFrames;
            slot.font = nullptr;
            if (!slot.wanted && !recent)
                continue;
            slot.wanted = false;
            ImFontConfig config;
            config.FontDataOwnedByAtlas = false; // the bytes stay ours
            const float px = StepSize(step);
            config.OversampleH = px < 28 ? 2 : 1;
            config.OversampleV = 1;
            std::string& data = bold ? m_bold : m_regular;
            slot.font =
                atlas.AddFontFromMemoryTTF(data.data(), int(data.size()), px, &config, k_Ranges);
        }
    atlas.Build();
    return true;
}

ImFont* FontLibrary::Font(float size, bool bold) const {
    const int wanted = StepFor(size);
    // The baked step nearest above, else the nearest below; bold falls back to regular.
    for (bool b : {bold, false}) {
        for (int s = wanted; s < k_Steps; ++s)
            if (ImFont* f = SlotFor(s, b).font)
                return f;
        for (int s = wanted - 1; s >= 0; --s)
            if (ImFont* f = SlotFor(s, b).font)
                return f;
    }
    return nullptr;
}

int FontLibrary::bakedCount() const {
    int n = 0;
    for (const Slot& s : m_slots)
        n += s.font ? 1 : 0;
    return n;
}

float FontLibrary::Width(std::string_view utf8, float size, bool bold) const {
    ImFont* f = Font(size, bold);
    if (!f || utf8.empty())
        return 0;
    return f->CalcTextSizeA(size, 1e9f, 0, utf8.data(), utf8.data() + utf8.size()).x;
}

float FontLibrary::LineHeight(float size, bool bold) const {
    ImFont* f = Font(size, bold);
    return f ? (f->Ascent - f->Descent) * size / f->FontSize : size;
}

float FontLibrary::Ascent(float size, bool bold) const {
    ImFont* f = Font(size, bold);
    return f ? f->Ascent * size / f->FontSize : size * 0.8f;
}

} // namespace Engine::Desktop
