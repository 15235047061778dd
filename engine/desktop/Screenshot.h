#pragma once
// PNG files of rendered frames.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine::Desktop {

/// Writes RGBA8 pixels (top row first) as a PNG, atomically. False, with the reason, on
/// failure; the previous file, if any, is then untouched.
bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgba, int width,
              int height, std::string& error);

} // namespace Engine::Desktop
