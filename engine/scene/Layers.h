#pragma once
// The 32 object layers by name. Physics filters by them; the first few are the engine's own.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

namespace LayerMask {
inline constexpr int k_LayerCount = 32;
/// The layer's index, or -1 for an unknown name.
int NameToLayer(std::string_view name);
/// The layer's name, or "" for an unnamed or out-of-range layer.
std::string LayerToName(int layer);
/// Names a layer for the program (content does this once at start-up). False for a bad index.
bool SetLayerName(int layer, std::string name);
/// A mask with the bits of the named layers (unknown names are ignored).
uint32_t GetMask(std::initializer_list<std::string_view> names);
inline constexpr uint32_t k_Everything = 0xFFFFFFFFu;
} // namespace LayerMask

} // namespace Engine
