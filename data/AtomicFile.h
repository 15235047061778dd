#pragma once

// Whole-file reads and crash-safe whole-file writes for the save file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace Core::Data {

// Writes `bytes` to "<path>.tmp" in the same folder, flushes and syncs it, then renames it over
// `path`. A crash, a full disk or any failure part-way leaves the previous file at `path` as it
// was. On failure the temporary file is removed and SaveFileError is thrown with the step and
// the system's reason.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The whole content of the file, or nothing when no file exists at `path`. Throws SaveFileError
// when the file cannot be read or is longer than `maxLength` (nothing larger is read into memory).
std::optional<std::vector<std::uint8_t>> ReadFileIfPresent(const std::filesystem::path& path,
                                                           std::size_t maxLength);

// Renames `path` to "<path>.bad", replacing an older copy, so that an unreadable file can still
// be recovered by hand after it has been replaced. Throws SaveFileError when the rename fails.
void MoveFileAside(const std::filesystem::path& path);

// "<path><suffix>" in the same folder.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix);

} // namespace Core::Data
