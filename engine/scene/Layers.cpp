/*
 * Keeps one process-wide table of layer names, indexed by layer number, and converts between
 * names, indices and bit masks. An empty string marks an unnamed layer.
 */
#include "engine/scene/Layers.h"

namespace Engine::LayerMask {

namespace {
std::array<std::string, k_LayerCount>& Names() {
    // Built on first call, so static initialisers elsewhere can use it; index 3 and those from 6
    // up start unnamed.
    static std::array<std::string, k_LayerCount> names = [] {
        std::array<std::string, k_LayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

int NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed slot, initially layer 3.
    if (name.empty())
        return -1;
    for (int i = 0; i < k_LayerCount; ++i)
        if (Names()[size_t(i)] == name)
            return i;
    return -1;
}

std::string LayerToName(int layer) {
    return layer >= 0 && layer < k_LayerCount ? Names()[size_t(layer)] : std::string();
}

// Duplicates are accepted; NameToLayer then returns the lowest index holding the name.
bool SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= k_LayerCount)
        return false;
    Names()[size_t(layer)] = std::move(name);
    return true;
}

uint32_t GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // {"Water", "UI"} gives 1<<4 | 1<<5 = 0x30 with the initial names.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0)
            mask |= 1u << layer;
    return mask;
}

} // namespace Engine::LayerMask
