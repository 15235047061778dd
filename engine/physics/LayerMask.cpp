/*
 * Maps layer names to indices and bit masks through one process-wide table, filled with the
 * built-in names on first use. Lookups scan that table, so a rename shows in the next call.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/PhysicsTypes.h"

#include <array>

namespace Engine {
namespace {

std::array<std::string, k_LayerCount> BuiltInNames() {
    std::array<std::string, k_LayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, k_LayerCount>& Names() {
    static std::array<std::string, k_LayerCount> names = BuiltInNames();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match layer 3 of the
    // built-in table.
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < k_LayerCount; ++i)
        if (names[i] == name)
            return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= k_LayerCount)
        return {};
    return Names()[layer];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // "Default" and "Water" give 1 | 16 = 17. Unsigned keeps the shift for layer 31 well defined;
    // that bit makes the returned value negative.
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return int32_t(mask);
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= k_LayerCount)
        return;
    Names()[layer] = std::string(name);
}

void LayerMask::ResetNames() {
    Names() = BuiltInNames();
}

} // namespace Engine
