/*
 * Checks the names preference keys are stored under, what they read as before anything is written,
 * what survives a restart and how times are encoded. Values go in and out through the
 * PreferenceKeys entries, and the tests turn to Engine::Prefs() with the raw name where the stored
 * form itself matters. Tests that touch values open a TestWorld first; the one on names needs
 * none.
 */
#include "data/PreferenceKeys.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Core::Data;
using Engine::Testing::TestWorld;

TEST(PreferenceKeys, IndexedKeysAppendPlainDecimal) {
    // The index follows the name with no separator or padding. Values are found again by this
    // text, so a changed name would miss what is already stored.
    EXPECT_EQ(PreferenceKeys::SpeedPrice[3].name(), "SpeedPrice3");
    EXPECT_EQ(PreferenceKeys::LockedPlayer[11].name(), "LockedPlayer11");
    EXPECT_EQ(PreferenceKeys::LockedCharacterPrice[0].name(), "LockedCharacterPrice0");
    EXPECT_EQ(PreferenceKeys::LockedObject("Saddles")[2].name(), "LockedSaddles2");
}

// What every page finds on a fresh installation, before any page has written a key.
TEST(PreferenceKeys, FreshInstallReadsTheTableDefaults) {
    TestWorld test;
    EXPECT_EQ(PreferenceKeys::UnlockPrice[0].Get(), 0);
    EXPECT_EQ(PreferenceKeys::UnlockPrice[5].Get(), 0);
    EXPECT_EQ(PreferenceKeys::Quality.Get(), 0);
    // The argument to Get replaces the table's default while the key is absent.
    EXPECT_EQ(PreferenceKeys::Quality.Get(2), 2);
    EXPECT_EQ(PreferenceKeys::LookSensitivity.Get(), 5.0f);
    EXPECT_EQ(PreferenceKeys::MusicPreference.Get(), 1);
    EXPECT_EQ(PreferenceKeys::SoundPreference.Get(), 1);
    EXPECT_EQ(PreferenceKeys::LastRequestGamesPlayed.Get(), -9999);
    EXPECT_EQ(PreferenceKeys::MerroCoins.Get(250), 250);
    EXPECT_EQ(PreferenceKeys::HorseName[4].Get(), "");
    EXPECT_EQ(PreferenceKeys::LastRewardTime.Get(), 0);
    EXPECT_FALSE(PreferenceKeys::InstallTimestamp.Get());
}

TEST(PreferenceKeys, ValuesSurviveARestartAndFlushedKeysWriteAtOnce) {
    TestWorld test;
    PreferenceKeys::SpeedPrice[3].Set(420);
    PreferenceKeys::SpeedVar.Set(1.1f);
    // The newline, quotes and equals sign would damage the text if the stored form did not escape
    // them.
    PreferenceKeys::HorseName[2].Set("Star\n\"=dust\"");
    // Three Sets have written nothing yet, while MyRewardKey below writes within its own Set.
    EXPECT_EQ(test.world().prefs().writeCount(), 0);
    PreferenceKeys::MyRewardKey.Set(30);
    EXPECT_EQ(test.world().prefs().writeCount(), 1);

    test.Restart();
    EXPECT_EQ(PreferenceKeys::SpeedPrice[3].Get(), 420);
    EXPECT_EQ(PreferenceKeys::SpeedVar.Get(), 1.1f);
    EXPECT_EQ(PreferenceKeys::HorseName[2].Get(), "Star\n\"=dust\"");
    EXPECT_EQ(PreferenceKeys::MyRewardKey.Get(), 30);
}

// Seconds past 2038 do not fit a signed 32-bit key; they are kept as unsigned bits.
TEST(PreferenceKeys, LastRewardTimeSurvivesTheYear2038) {
    TestWorld test;
    // 2'147'483'647 is the last value a signed 32-bit key can hold, and the next one is the first
    // to wrap.
    const std::int64_t times[] = {1'800'000'000, 2'147'483'647, 2'147'483'648, 4'000'000'000};
    for (std::int64_t seconds : times) {
        PreferenceKeys::LastRewardTime.Set(seconds);
        EXPECT_EQ(PreferenceKeys::LastRewardTime.Get(), seconds);
    }
    // The loop's last value is what remains stored: 4'000'000'000 - 4'294'967'296 = -294'967'296.
    EXPECT_EQ(Engine::Prefs().GetInt("LastRewardTime"), static_cast<std::int32_t>(-294'967'296));
}

TEST(PreferenceKeys, DateTimeKeysUseTheWallClockOffset) {
    TestWorld test;
    // The offset is in seconds, so 3600 puts the local clock one hour ahead of UTC.
    test.SetUtcNow(TestWorld::k_Now, 3600);
    const DateTime now = LocalNow();
    EXPECT_EQ(now.ticks, k_UnixEpochTicks + (TestWorld::k_Now + 3600) * k_TicksPerSecond);
    PreferenceKeys::MerroNextDailyRewardTime.Set(now);
    EXPECT_EQ(PreferenceKeys::MerroNextDailyRewardTime.Get(), now);
    // Stored as the UTC instant with the local flag.
    EXPECT_EQ(Engine::Prefs().GetString("MERRO_NEXT_DAILY_REWARD_TIME"),
              std::to_string(static_cast<std::int64_t>(
                  0x8000'0000'0000'0000ull | static_cast<std::uint64_t>(UtcNow().ticks))));

    // Written by raw name to get past the typed Set. Text that does not parse must read as no
    // value.
    Engine::Prefs().SetString("LAST_REQUEST_TIME", "not a date");
    EXPECT_FALSE(PreferenceKeys::LastRequestTime.Get());
}
