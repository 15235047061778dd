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

/// How many damaged copies of one file are kept: `<bad>`, `<bad>.1`, `<bad>.2`.
inline constexpr int k_KeptBadGenerations = 3;

/// Moves a damaged file aside as `bad` (default `<path>.bad`), after moving older copies down
/// one generation (`<bad>` to `<bad>.1`, ...) and dropping the oldest beyond
/// k_KeptBadGenerations. True when the file was moved.
bool KeepAside(const std::filesystem::path& path, std::filesystem::path bad = {});

} // namespace Engine
