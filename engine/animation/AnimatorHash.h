#pragma once
// The one stable name hash of the animation layer: parameters, states, tags and event names are
// looked up by it. 32-bit FNV-1a, so a hash computed at compile time, in a test or in content
// always agrees with the one the animator computes.

#include <cstdint>
#include <string_view>

namespace Engine {

constexpr int StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

} // namespace Engine
