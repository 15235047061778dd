#pragma once
// The hooks the world calls by walking the components each frame (or fixed step).

#include <cstdint>

namespace Engine {

enum class FrameHook : uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr int k_FrameHookCount = 3;
constexpr uint8_t FrameHookBit(FrameHook h) {
    return uint8_t(1u << unsigned(h));
}

} // namespace Engine
