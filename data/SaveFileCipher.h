#pragma once

// The encryption of the save file: a 16-byte initialisation vector in the clear, then the
// AES-256-CBC (PKCS#7) cipher text of the JSON text. The key is PBKDF2-HMAC-SHA1 of the device
// identifier with a fixed salt and 1000 iterations, so a file opens only on the device that
// wrote it. This binds the file to the device; it is not meant as tamper protection.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Core::Data {

inline constexpr std::size_t k_InitializationVectorLength = 16;
inline constexpr std::size_t k_KeyLength = 32;
inline constexpr int k_KeyDerivationIterations = 1000;

using SaveSalt = std::array<std::uint8_t, 32>;
using SaveKey = std::array<std::uint8_t, k_KeyLength>;
using InitializationVector = std::array<std::uint8_t, k_InitializationVectorLength>;

// The salt every build uses, so that every build reads the same files. Changing it makes every
// existing save unreadable.
inline constexpr SaveSalt k_DefaultSaveSalt = {
    0xd3, 0x01, 0x23, 0x18, 0xdf, 0x6f, 0x8f, 0x94, 0x07, 0xce, 0xf7, 0x11, 0xcd, 0xe0, 0x70, 0xfb,
    0x29, 0xcf, 0xe6, 0xe8, 0x6a, 0x36, 0x2e, 0xbf, 0x4f, 0xdd, 0x43, 0xdd, 0x00, 0x3a, 0x6a, 0x5a};

// Fills a fresh initialisation vector; false when no strong random bytes could be drawn.
using RandomSource = bool (*)(std::span<std::uint8_t> out);

// Throws SaveFileError when the derivation fails.
SaveKey DeriveSaveKey(std::string_view deviceId, const SaveSalt& salt);

// The whole file for `text`: a fresh vector from `random`, the key derived anew. Throws
// SaveFileError when the vector cannot be drawn (never writes a predictable one) or the
// encryption fails.
std::vector<std::uint8_t> EncryptSaveFile(std::string_view text, std::string_view deviceId,
                                          const SaveSalt& salt, RandomSource random);

// The text of a file written by EncryptSaveFile on the device `deviceId`, the key derived anew.
// Throws as the overload with a key does.
std::string DecryptSaveFile(std::span<const std::uint8_t> fileBytes, std::string_view deviceId,
                            const SaveSalt& salt);

// The file bytes for `text`. Throws SaveFileError when the encryption fails.
std::vector<std::uint8_t> EncryptSaveText(std::string_view text, const SaveKey& key,
                                          const InitializationVector& iv);

// The text inside the file bytes. Throws SaveFileError for a file shorter than the vector, a
// cipher text that is not whole blocks, or padding that does not check out (another device's
// key, a damaged file).
std::string DecryptSaveFile(std::span<const std::uint8_t> fileBytes, const SaveKey& key);

} // namespace Core::Data
