/*
 * Turns save text into encrypted file bytes and back. The overloads taking a device identifier
 * derive the key and hand over to those taking a ready key, which do the cipher work. Writing puts
 * the initialisation vector in front of the cipher text, and reading takes it from there, so only
 * the key has to be reproduced. Failures at each step leave as SaveFileError.
 */
#include "data/SaveFileCipher.h"

#include "data/SaveFileError.h"
#include "engine/crypto/Crypto.h"

#include <algorithm>

namespace Core::Data {

using namespace Engine;

SaveKey DeriveSaveKey(std::string_view deviceId, const SaveSalt& salt) {
    const auto derived = Crypto::Pbkdf2HmacSha1(Crypto::AsBytes(deviceId), salt,
                                                k_KeyDerivationIterations, k_KeyLength);
    if (!derived)
        throw SaveFileError("Cannot derive the save key");
    SaveKey key;
    // The copy has no bound of its own; it relies on the derivation returning the k_KeyLength
    // bytes requested.
    std::copy(derived->begin(), derived->end(), key.begin());
    return key;
}

std::vector<std::uint8_t> EncryptSaveText(std::string_view text, const SaveKey& key,
                                          const InitializationVector& iv) {
    const auto cipherText = Crypto::Aes256CbcEncrypt(key, iv, Crypto::AsBytes(text));
    if (!cipherText)
        throw SaveFileError("Cannot encrypt save data");
    // A 20-byte text is padded to 32 bytes of cipher text, which makes a 48-byte file with the
    // vector.
    std::vector<std::uint8_t> file(iv.begin(), iv.end());
    file.insert(file.end(), cipherText->begin(), cipherText->end());
    return file;
}

std::string DecryptSaveFile(std::span<const std::uint8_t> fileBytes, const SaveKey& key) {
    // Must come before the split below, since first() and subspan() require that many bytes to be
    // present.
    if (fileBytes.size() < k_InitializationVectorLength)
        throw SaveFileError("Save file is shorter than its initialisation vector");
    const auto iv = fileBytes.first(k_InitializationVectorLength);
    const auto cipherText = fileBytes.subspan(k_InitializationVectorLength);
    // Padding adds at least one byte, so even an empty text encrypts to a full block and an empty
    // cipher text cannot come from EncryptSaveText.
    if (cipherText.empty() || cipherText.size() % Crypto::k_AesBlockLength != 0)
        throw SaveFileError("Save file is not whole cipher blocks");
    const auto plainText = Crypto::Aes256CbcDecrypt(key, iv, cipherText);
    if (!plainText)
        throw SaveFileError("Save file does not decrypt with this device's key");
    return std::string(plainText->begin(), plainText->end());
}

std::vector<std::uint8_t> EncryptSaveFile(std::string_view text, std::string_view deviceId,
                                          const SaveSalt& salt, RandomSource random) {
    InitializationVector iv;
    // A null source counts as a failed draw, and the check comes before the costly key derivation.
    if (!random || !random(iv))
        throw SaveFileError("Cannot draw an initialisation vector");
    return EncryptSaveText(text, DeriveSaveKey(deviceId, salt), iv);
}

std::string DecryptSaveFile(std::span<const std::uint8_t> fileBytes, std::string_view deviceId,
                            const SaveSalt& salt) {
    // Each call repeats the full derivation; code that holds a SaveKey can use the other overload
    // and skip it.
    return DecryptSaveFile(fileBytes, DeriveSaveKey(deviceId, salt));
}

} // namespace Core::Data
