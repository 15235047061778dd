/*
 * Pins the JSON form of the game data store in both directions: the exact text written, the values
 * that come back, and the input that must end in SaveFileError. Reading goes through one helper
 * that fills a new store, so a field the text does not set shows its default.
 */
#include "data/GameDataStore.h"

#include "data/SaveFileError.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

using Core::Data::SaveFileError;
using namespace TowerDefense::Game;

namespace {

// Errors from FromJsonText pass straight to the caller, which the tests of broken text rely on.
GameDataStore Parse(std::string_view text) {
    GameDataStore store;
    FromJsonText(text, store);
    return store;
}

} // namespace

TEST(GameDataStoreJson, WritesCompactTextWithKeysInFileOrder) {
    GameDataStore store;
    // Must come out as 0.3, without the extra digits the float has when widened to double.
    store.masterVolume = 0.3f;
    store.musicVolume = -1;
    store.currency = -200;
    store.spinCurrency = 7;
    // Finished before level1 and written before it: records keep the order of completion and are
    // not sorted by id.
    store.CompleteLevel("level2", 1, 40);
    store.CompleteLevel("level1", 3, 120);
    EXPECT_EQ(ToJsonText(store),
              R"({"masterVolume":0.3,"sfxVolume":1.0,"musicVolume":-1.0,"currency":-200,)"
              R"("gems":0,"spinCurrency":7,"completedLevels":[)"
              R"({"id":"level2","numberOfStars":1,"highScore":40},)"
              R"({"id":"level1","numberOfStars":3,"highScore":120}]})");
    EXPECT_EQ(ToJsonText(GameDataStore{}),
              R"({"masterVolume":1.0,"sfxVolume":1.0,"musicVolume":1.0,"currency":0,"gems":0,)"
              R"("spinCurrency":0,"completedLevels":[]})");
}

TEST(GameDataStoreJson, RoundTripIsExactForEveryField) {
    using namespace std::string_view_literals;
    // Values that a writer with too few digits or a flush to zero would change: a repeating
    // fraction, negative zero, and the smallest and largest floats.
    const float volumes[] = {0.3f,
                             0.1f,
                             1.0f / 3.0f,
                             -0.0f,
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::min(),
                             std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max(),
                             1.5f};
    for (float volume : volumes) {
        GameDataStore store;
        store.masterVolume = volume;
        // The adjacent float toward 2, so an error of a single step shows. For max() the step goes
        // down, which keeps the value finite.
        store.sfxVolume = std::nextafter(volume, 2.0f);
        store.currency = std::numeric_limits<std::int32_t>::min();
        store.gems = std::numeric_limits<std::int32_t>::max();
        // The sv literal carries its length, so the id keeps the embedded nul and what follows it;
        // a plain C string would end there.
        store.CompleteLevel(std::string("quote\" slash\\ nul\0 é"sv), -1, 2);
        const GameDataStore back = Parse(ToJsonText(store));
        // Bits are compared because -0.0f == 0.0f holds, and a lost sign would go unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.masterVolume),
                  std::bit_cast<std::uint32_t>(volume))
            << volume;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back.sfxVolume),
                  std::bit_cast<std::uint32_t>(store.sfxVolume));
        EXPECT_EQ(back, store);
    }
}

TEST(GameDataStoreJson, IdThatIsNotUtf8CannotBeWritten) {
    GameDataStore store;
    // In UTF-8 the byte C3 opens a two-byte sequence, and here the string ends before the second
    // byte.
    store.CompleteLevel("bad\xc3", 1, 1);
    EXPECT_THROW(ToJsonText(store), SaveFileError);
}

// A volume that is not a number cannot be JSON; it is written as null and reads as the default,
// so a stray NaN never makes the whole file unreadable.
TEST(GameDataStoreJson, NonFiniteVolumeReadsBackAsTheDefault) {
    GameDataStore store;
    store.sfxVolume = std::numeric_limits<float>::quiet_NaN();
    store.musicVolume = std::numeric_limits<float>::infinity();
    // An ordinary value beside the two bad ones shows that the rest of the text is still read.
    store.currency = 5;
    const GameDataStore back = Parse(ToJsonText(store));
    EXPECT_EQ(back.sfxVolume, 1.0f);
    EXPECT_EQ(back.musicVolume, 1.0f);
    EXPECT_EQ(back.currency, 5);
}

TEST(GameDataStoreJson, MissingKeysKeepTheNewStoreValues) {
    // Besides absent keys, the rows cover a null level list, which reads as empty, an unknown key,
    // which is skipped, record keys in another order, and white space around tokens.
    struct Row {
        std::string_view text;
        float masterVolume;
        std::int32_t currency;
        std::size_t levels;
    } rows[] = {
        {"{}", 1, 0, 0},
        {R"({"currency":12})", 1, 12, 0},
        {R"({"masterVolume":0,"completedLevels":null})", 0, 0, 0},
        {R"({"masterVolume":1,"unknown":[1,2],"currency":-3})", 1, -3, 0},
        {R"({"completedLevels":[{"highScore":5,"id":"a","numberOfStars":1}]})", 1, 0, 1},
        {" \n{ \"currency\" : 4 }\n", 1, 4, 0},
    };
    for (const Row& row : rows) {
        const GameDataStore store = Parse(row.text);
        EXPECT_EQ(store.masterVolume, row.masterVolume) << row.text;
        EXPECT_EQ(store.currency, row.currency) << row.text;
        EXPECT_EQ(store.completedLevels.size(), row.levels) << row.text;
        EXPECT_EQ(store.gems, 0);
    }
}

TEST(GameDataStoreJson, WrongTypesAndBrokenTextAreUnreadable) {
    const std::string_view texts[] = {
        "",
        "null",
        "[]",
        "\"save\"",
        "{\"currency\":1",
        "{\"currency\":1}trailing",
        "\xff\xfe{}",
        R"({"currency":"5"})",
        R"({"currency":1.5})",
        R"({"currency":2147483648})",
        R"({"gems":-2147483649})",
        R"({"spinCurrency":18446744073709551615})",
        R"({"currency":true})",
        R"({"masterVolume":"1"})",
        R"({"masterVolume":1e39})",
        R"({"completedLevels":{}})",
        R"({"completedLevels":[1]})",
        R"({"completedLevels":[null]})",
        R"({"completedLevels":[{"id":"a","numberOfStars":1}]})",
        R"({"completedLevels":[{"id":5,"numberOfStars":1,"highScore":0}]})",
        R"({"completedLevels":[{"id":"a","numberOfStars":1,"highScore":4294967296}]})",
        R"({"completedLevels":[{"id":"\ud800","numberOfStars":1,"highScore":0}]})",
    };
    for (std::string_view text : texts)
        EXPECT_THROW(Parse(text), SaveFileError) << text;
}
