#pragma once

#include "data/JsonSaver.h"
#include "data/SaveFileCipher.h"
#include "engine/crypto/Crypto.h"

#include <utility>

namespace Core::Data {

// The JSON saver with the text encrypted under a key bound to the device (SaveFileCipher.h):
// another device's file, or one written with another salt, does not load.
template <class T> class EncryptedJsonSaver : public JsonSaver<T> {
public:
    EncryptedJsonSaver(std::filesystem::path filename, std::string deviceId,
                       const SaveSalt& salt = k_DefaultSaveSalt)
        : JsonSaver<T>(std::move(filename)), m_DeviceId(std::move(deviceId)), m_Salt(salt) {}

    // Where the initialisation vectors come from; tests put a failing generator here.
    void SetRandomSource(RandomSource random) { m_Random = random; }

protected:
    void WriteText(std::string_view text) override {
        this->WriteFileBytes(EncryptSaveFile(text, m_DeviceId, m_Salt, m_Random));
    }

    std::optional<std::string> ReadText() override {
        const auto bytes = this->ReadFileBytes();
        if (!bytes)
            return std::nullopt;
        return DecryptSaveFile(Engine::Crypto::AsBytes(*bytes), m_DeviceId, m_Salt);
    }

private:
    std::string m_DeviceId;
    SaveSalt m_Salt;
    RandomSource m_Random = Engine::Crypto::RandomBytes;
};

} // namespace Core::Data
