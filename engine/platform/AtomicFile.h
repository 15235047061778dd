#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary
// file in the same folder, are flushed and synced, then renamed over the target.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// True on success; on failure the previous file is untouched and `error` says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

/// The whole file, or nothing when it is missing or unreadable (or larger than maxBytes).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         size_t maxBytes = size_t(64) << 20);

/// Moves a damaged file aside as `<name>.bad`, replacing an older copy. True on success.
bool KeepAside(const std::filesystem::path& path);

} // namespace Engine
