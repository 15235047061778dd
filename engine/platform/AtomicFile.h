#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a new
// temporary file in the same folder, are flushed and synced, then renamed over the target.
// Neither the temporary nor the target is ever written or read through a symbolic link.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Longest stored file (save or preferences) the game reads back or writes. A real one is a few
/// kilobytes; anything far larger is damage, refused before it is read into memory.
inline constexpr std::size_t k_MaxStoredFileLength = std::size_t(4) << 20;

/// True on success; on failure the previous file is untouched and `error` says why.
/// The temporary is created exclusively under a fresh name (`<name>.tmp-XXXXXX`, mode 0600);
/// temporaries left by an earlier run that was killed are removed after a successful write.
/// A symbolic link at `path` is replaced by the new file, its target left alone.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

/// The whole file, or nothing when it is missing or unreadable, larger than maxBytes ("too
/// large"), not a regular file, or a symbolic link (never followed); `error` says which.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = std::size_t(64) << 20,
                                         std::string* error = nullptr);

/// True when nothing at all is at `path`, not even a dangling symbolic link.
bool IsMissing(const std::filesystem::path& path);

/// How many damaged copies of one file are kept: `<bad>`, `<bad>.1`, `<bad>.2`.
inline constexpr int k_KeptBadGenerations = 3;

/// Moves a damaged file aside as `bad` (default `<path>.bad`), after moving older copies down
/// one generation (`<bad>` to `<bad>.1`, ...) and dropping the oldest beyond
/// k_KeptBadGenerations. A symbolic link is moved as the link. True when the file was moved.
bool KeepAside(const std::filesystem::path& path, std::filesystem::path bad = {});

} // namespace Engine
