/*
 * Derives keys, encrypts, decrypts and draws random bytes through OpenSSL. Both AES functions go
 * through RunCipher, which checks sizes, makes the init, update and final calls in that order and
 * trims the output to what was written. Lengths are checked against INT_MAX before they are cast,
 * because the library takes them as int.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace Engine::Crypto {
namespace {

bool FitsInt(std::size_t n) {
    return n <= static_cast<std::size_t>(INT_MAX);
}

// Frees the context on every way out of RunCipher, including the early returns.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// One pass of AES-256-CBC with padding, in either direction. OpenSSL reports a bad final
// block (padding) through the return value of the final call.
std::optional<Bytes> RunCipher(bool encrypt, std::span<const std::uint8_t> key,
                               std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> input) {
    // OpenSSL gets the key and vector as bare pointers and reads as many bytes as the cipher
    // needs, so a short span would be read past its end.
    if (key.size() != k_Aes256KeyLength || iv.size() != k_AesBlockLength)
        return std::nullopt;
    // Leave room for a whole block of padding on the way in.
    if (!FitsInt(input.size() + k_AesBlockLength))
        return std::nullopt;
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context)
        return std::nullopt;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(),
                          encrypt ? 1 : 0) != 1)
        return std::nullopt;

    // Padding can add up to one whole block. Encrypting 20 bytes reserves 36; the update writes
    // 16, the final call another 16, and the resize below cuts the buffer to 32.
    Bytes output(input.size() + k_AesBlockLength);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int finalWritten = 0;
    // The last block goes right behind the update's bytes. On failure those bytes are dropped as
    // well, so a caller never receives partial output.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
        return std::nullopt;
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return output;
}

} // namespace

std::optional<Bytes> Pbkdf2HmacSha1(std::span<const std::uint8_t> password,
                                    std::span<const std::uint8_t> salt, int iterations,
                                    std::size_t keyLength) {
    // An empty password or salt passes this check and is dealt with below.
    if (iterations < 1 || keyLength == 0 || !FitsInt(password.size()) || !FitsInt(salt.size()) ||
        !FitsInt(keyLength))
        return std::nullopt;
    Bytes key(keyLength);
    // libcrypto reads no byte of an empty buffer, but still wants non-null pointers.
    static const std::uint8_t empty = 0;
    const auto* passwordData = password.empty() ? &empty : password.data();
    const auto* saltData = salt.empty() ? &empty : salt.data();
    if (PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(passwordData),
                               static_cast<int>(password.size()), saltData,
                               static_cast<int>(salt.size()), iterations,
                               static_cast<int>(keyLength), key.data()) != 1)
        return std::nullopt;
    return key;
}

std::optional<Bytes> Aes256CbcEncrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> plainText) {
    return RunCipher(true, key, iv, plainText);
}

std::optional<Bytes> Aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> cipherText) {
    // Padding makes even an empty plain text one full block, so no result of Aes256CbcEncrypt has
    // such a size: 0 and 20 bytes are refused, 16 go on.
    if (cipherText.empty() || cipherText.size() % k_AesBlockLength != 0)
        return std::nullopt;
    return RunCipher(false, key, iv, cipherText);
}

bool RandomBytes(std::span<std::uint8_t> out) {
    if (!FitsInt(out.size()))
        return false;
    if (out.empty())
        return true;
    // RAND_bytes can also return -1, which would count as true without the comparison with 1.
    return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

} // namespace Engine::Crypto
