#pragma once
// The 32 named layers and masks over them. Layer names are project settings: they are the same
// in every world and are set up once by the content before any scene loads.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerMask {
public:
    /// Index of the named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// Name of the layer, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    /// Mask of the named layers; unknown names are skipped.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    /// Names a layer (0..31); out-of-range layers are ignored. An empty name unnames it.
    static void SetLayerName(int layer, std::string_view name);
    /// Restores the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
    /// 4 "Water", 5 "UI"; the rest unnamed.
    static void ResetNames();
};

} // namespace Engine
