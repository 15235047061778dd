// Feeds arbitrary bytes to the save-file loader. Nothing may escape but SaveFileError, and any
// store that loads must save and load back to itself.
//
// The first input byte picks the way in: even, the rest is the file as it lies on disk; odd, the
// rest is the plain text, encrypted under the fuzz device's key first so that the JSON reader is
// reached through the real decryption path (random bytes almost never decrypt).

#include "data/GameDataStore.h"
#include "data/SaveFileCipher.h"
#include "data/SaveFileError.h"

#include <cstdlib>
#include <span>

using namespace Core::Data;
using TowerDefense::Game::GameDataStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const SaveKey key = DeriveSaveKey("fuzz-device", k_DefaultSaveSalt);
    const std::span<const std::uint8_t> rest(data + 1, size - 1);

    std::vector<std::uint8_t> file;
    if (data[0] % 2 == 0) {
        file.assign(rest.begin(), rest.end());
    } else {
        const InitializationVector iv{};
        file = EncryptSaveText({reinterpret_cast<const char*>(rest.data()), rest.size()}, key, iv);
    }

    GameDataStore store;
    try {
        FromJsonText(DecryptSaveFile(file, key), store);
    } catch (const SaveFileError&) {
        return 0;
    }
    GameDataStore again;
    FromJsonText(ToJsonText(store), again);
    if (!(again == store))
        std::abort();
    return 0;
}
