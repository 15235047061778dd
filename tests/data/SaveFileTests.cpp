/*
 * Tests the encrypted save file: its byte layout and key, the vector drawn for each save, and what
 * happens when a save or a load fails. The SaveFile fixture gives each test its own folder and a
 * Saver tied to one device id. Load returns false for a missing file and throws SaveFileError for
 * one it cannot open with its key, while LoadOrReset turns a failure into an outcome and a blank
 * store. A Save that fails throws and must leave the previous file as it was.
 */
#include "data/EncryptedJsonSaver.h"
#include "data/GameDataStore.h"
#include "data/StoreLoading.h"

#include "FileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include <sys/resource.h>

using namespace Core::Data;
using TowerDefense::Game::GameDataStore;
using Saver = EncryptedJsonSaver<GameDataStore>;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr const char* k_DeviceId = "device-under-test";

// Same vector every time, so that damaged-file cases do not depend on chance.
bool FixedVector(std::span<std::uint8_t> out) {
    // A 16-byte vector comes out as 0xa0 to 0xaf.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(0xa0 + i);
    return true;
}

bool FailingGenerator(std::span<std::uint8_t>) {
    return false;
}

// Completed levels and changed amounts set this store apart from the blank one a reset leaves, so
// the tests can tell which of the two they got.
GameDataStore SampleStore() {
    GameDataStore store;
    store.currency = 300;
    store.gems = 2;
    store.sfxVolume = 0.25f;
    store.CompleteLevel("level1", 3, 120);
    store.CompleteLevel("level2", 1, 40);
    return store;
}

class SaveFile : public ::testing::Test {
protected:
    // The order of these members matters: file is built from folder, and saver from file.
    // Destruction runs in reverse, so the folder is removed last.
    Engine::Testing::TempFolder folder;
    std::filesystem::path file = Saver::GetFinalSaveFilename(folder.path(), "save");
    Saver saver{file, k_DeviceId};
};

} // namespace

// Anyone with the device id can open their own save with standard tools: PBKDF2-HMAC-SHA1 of the
// id and the salt, 1000 rounds, 32 bytes; AES-256-CBC with the first 16 bytes as vector.
TEST_F(SaveFile, DecryptsWithStandardPrimitivesToTheExactJson) {
    const GameDataStore store = SampleStore();
    saver.Save(store);
    const Bytes bytes = ReadBytes(file);
    const std::string json = TowerDefense::Game::ToJsonText(store);
    // The vector takes 16 bytes, and padding always adds 1 to 16 more, even to text that already
    // fills its blocks. A JSON text of 32 bytes gives 16 + 16 * (2 + 1) = 64.
    ASSERT_EQ(bytes.size(), 16 + 16 * (json.size() / 16 + 1));

    const auto key = Engine::Crypto::Pbkdf2HmacSha1(Engine::Crypto::AsBytes(k_DeviceId),
                                                    k_DefaultSaveSalt, 1000, 32);
    ASSERT_TRUE(key);
    const std::span<const std::uint8_t> all(bytes);
    const auto plain = Engine::Crypto::Aes256CbcDecrypt(*key, all.first(16), all.subspan(16));
    ASSERT_TRUE(plain);
    EXPECT_EQ(std::string(plain->begin(), plain->end()), json);

    GameDataStore loaded;
    ASSERT_TRUE(saver.Load(loaded));
    EXPECT_EQ(loaded, store);
}

// The salt is part of the file format and documented for players: changing it would make every
// existing save unreadable. The expected key was computed apart, with Python's hashlib, from the
// salt's documented hex d3012318df6f8f9407cef711cde070fb29cfe6e86a362ebf4fdd43dd003a6a5a.
TEST(SaveFileKey, DerivesFromTheDocumentedSalt) {
    // The other tests take the salt from k_DefaultSaveSalt for both writing and reading, so they
    // would still pass if it changed. The literal key here would not match.
    const SaveKey key = DeriveSaveKey("my-device-id", k_DefaultSaveSalt);
    const SaveKey expected = {0x69, 0x37, 0xed, 0x75, 0x49, 0x9a, 0xf6, 0xe8, 0xbb, 0x54, 0x2c,
                              0xd8, 0xeb, 0xb6, 0x71, 0x95, 0xec, 0xa0, 0xdc, 0x9f, 0xc1, 0xfd,
                              0xfe, 0xc1, 0x53, 0xbd, 0x30, 0xb7, 0x3d, 0xf1, 0xb7, 0x33};
    EXPECT_EQ(key, expected);
}

TEST_F(SaveFile, EverySaveDrawsAFreshVector) {
    saver.Save(SampleStore());
    const Bytes first = ReadBytes(file);
    // The same store under the same key differs only by its vector. If the vector were reused,
    // both files would be identical and show that nothing had changed between saves.
    saver.Save(SampleStore());
    const Bytes second = ReadBytes(file);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(Bytes(first.begin(), first.begin() + 16), Bytes(second.begin(), second.begin() + 16));
    EXPECT_NE(Bytes(first.begin() + 16, first.end()), Bytes(second.begin() + 16, second.end()));
}

TEST_F(SaveFile, LoadWithoutFileReportsFalseAndCreatesNothing) {
    GameDataStore store = SampleStore();
    EXPECT_FALSE(saver.Load(store));
    EXPECT_EQ(store, SampleStore());
    EXPECT_FALSE(std::filesystem::exists(file));

    // Load left the caller's store alone, whereas LoadOrReset blanks it even when there was no
    // file to read.
    EXPECT_EQ(LoadOrReset(saver, store).outcome, StoreLoadOutcome::Missing);
    EXPECT_EQ(store, GameDataStore{});
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Every kind of bad file resets the store and survives, byte for byte, as "save.bad".
TEST_F(SaveFile, UnreadableFilesResetAndAreKeptAside) {
    saver.SetRandomSource(FixedVector);
    saver.Save(SampleStore());
    const Bytes good = ReadBytes(file);

    Bytes flippedLast = good;
    // A changed byte in the last block scrambles that whole block on decryption, which spoils the
    // padding except in roughly one case in 256. The fixed vector keeps the outcome the same on
    // every run.
    flippedLast.back() ^= 0x01;
    Bytes otherDevice;
    {
        // The key is derived from the device id, so this file is well formed but encrypted under a
        // different key.
        Saver other(folder / "other", "another-device");
        other.Save(SampleStore());
        otherDevice = ReadBytes(folder / "other");
    }
    Bytes wrongTypes;
    {
        InitializationVector iv;
        FixedVector(iv);
        // Encrypted with the right key, so decryption succeeds and the failure comes later, when
        // currency turns out to be text.
        wrongTypes = EncryptSaveText(R"({"currency":"lots"})",
                                     DeriveSaveKey(k_DeviceId, k_DefaultSaveSalt), iv);
    }
    Bytes huge(10u << 20, 0x5a);

    // The rows fail at different stages. "garbage" is 32 bytes, a vector and one whole block, so
    // its length gives nothing away; "vector only" lacks the padding block that even an empty text
    // would have.
    struct Row {
        const char* name;
        Bytes bytes;
    } rows[] = {
        {"garbage",
         Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', 0,  1,  2,  3,  4,
               5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16, 17, 18, 19, 20}},
        {"empty", Bytes{}},
        {"shorter than the vector", Bytes(good.begin(), good.begin() + 15)},
        {"vector only", Bytes(good.begin(), good.begin() + 16)},
        {"not whole blocks", Bytes(good.begin(), good.end() - 1)},
        {"another device", otherDevice},
        {"flipped last byte", flippedLast},
        {"valid JSON with wrong types", wrongTypes},
        {"10 MB", huge},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(file, row.bytes);
        // Starts filled, so that the comparison with a blank store below proves a reset took
        // place.
        GameDataStore store = SampleStore();
        const StoreLoadResult result = LoadOrReset(saver, store);
        EXPECT_EQ(result.outcome, StoreLoadOutcome::Unreadable);
        EXPECT_FALSE(result.reason.empty());
        EXPECT_EQ(store, GameDataStore{});
        EXPECT_FALSE(std::filesystem::exists(file));
        // The rows share one folder, so from the second row on a save.bad is already there and has
        // to be replaced.
        EXPECT_EQ(ReadBytes(folder / "save.bad"), row.bytes); // the newest copy
        // The reason must name the size, which shows that the length was what refused the file and
        // not a failed decryption.
        if (row.bytes.size() > Saver::k_MaxFileLength) {
            EXPECT_NE(result.reason.find("too large"), std::string::npos) << result.reason;
        }
    }
}

TEST_F(SaveFile, FailedRandomDrawFailsTheSaveAndKeepsTheOldFile) {
    saver.Save(SampleStore());
    const Bytes before = ReadBytes(file);
    saver.SetRandomSource(FailingGenerator);
    // The store being saved differs from the one on disk, so a replaced file would show up in the
    // byte comparison.
    EXPECT_THROW(saver.Save(GameDataStore{}), SaveFileError);
    EXPECT_EQ(ReadBytes(file), before);
}

// A full disk is simulated with a file-size limit: the write of the new file stops part-way.
TEST_F(SaveFile, SaveThatRunsOutOfSpaceLeavesThePreviousFileReadable) {
    saver.Save(SampleStore());
    GameDataStore bigger = SampleStore();
    for (int i = 0; i < 50; ++i)
        bigger.CompleteLevel("extra" + std::to_string(i), 1, i);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, the write past the limit fails
    // with an error instead, which Save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // afterwards without privileges. The 50 extra levels make the save far longer than 100 bytes.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(saver.Save(bigger), SaveFileError);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    GameDataStore loaded;
    ASSERT_TRUE(saver.Load(loaded));
    EXPECT_EQ(loaded, SampleStore());
    // rfind with position 0 returns 0 only for names that begin with "save.tmp", so this checks
    // that the failed save removed its partial file.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().string().rfind("save.tmp", 0), 0u) << entry.path();
}

TEST_F(SaveFile, SaveIntoAMissingFolderFails) {
    Saver nowhere(folder / "missing" / "save", k_DeviceId);
    EXPECT_THROW(nowhere.Save(SampleStore()), SaveFileError);
}

// A temporary file left over by a crash does not get in the way of the next save.
TEST_F(SaveFile, LeftoverTemporaryFileIsReplaced) {
    // None of these 5000 bytes may end up in the new save, since a leftover tail would keep it
    // from decrypting to the same store.
    WriteBytes(folder / "save.tmp", Bytes(5000, 0x11));
    saver.Save(SampleStore());
    GameDataStore loaded;
    ASSERT_TRUE(saver.Load(loaded));
    EXPECT_EQ(loaded, SampleStore());
    EXPECT_FALSE(std::filesystem::exists(folder / "save.tmp"));
}

TEST_F(SaveFile, AnotherSaltDoesNotOpenTheFile) {
    saver.Save(SampleStore());
    SaveSalt otherSalt = k_DefaultSaveSalt;
    // One flipped bit in the salt yields an unrelated key. Load has to throw here, because false
    // would mean that there is no file.
    otherSalt[31] ^= 1;
    Saver salted(file, k_DeviceId, otherSalt);
    GameDataStore store;
    EXPECT_THROW(salted.Load(store), SaveFileError);
}
