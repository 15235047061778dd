#pragma once

// Thin wrapper over the system's libcrypto: the three primitives the save file needs.
// Every function reports failure through its result and never throws; callers decide what a
// failure means (the save file turns each one into a failed save or an unreadable file).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Engine::Crypto {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t k_AesBlockLength = 16;
inline constexpr std::size_t k_Aes256KeyLength = 32;

// The bytes of a text, unchanged (no terminator, embedded zeros kept).
inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// PBKDF2 of RFC 2898 with HMAC-SHA1. Empty result when iterations < 1, keyLength is 0, or a
// length exceeds what the library accepts.
std::optional<Bytes> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                    std::span<const std::uint8_t> salt, int iterations,
                                    std::size_t keyLength);

// AES-256 in CBC mode with PKCS#7 padding. The key must be 32 bytes and the vector 16; the
// result is 16 × (⌊n ÷ 16⌋ + 1) bytes for n bytes of plain text. Empty result on wrong sizes
// or a library failure.
std::optional<Bytes> Aes256CbcEncrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> plainText);

// Inverse of Aes256CbcEncrypt. Empty result on wrong key or vector sizes, a cipher text that is
// empty or not a whole number of blocks, or padding that does not check out (the usual sign of a
// wrong key or a damaged file).
std::optional<Bytes> Aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> cipherText);

// Fills `out` from the cryptographically strong generator. False when the generator fails;
// the contents of `out` must then not be used.
[[nodiscard]] bool RandomBytes(std::span<std::uint8_t> out);

} // namespace Engine::Crypto
