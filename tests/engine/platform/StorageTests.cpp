#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/time/WallClock.h"
#include "tests/support/TestWorld.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

TEST(Preferences, TypedValuesDefaultsAndRestart) {
    TestWorld tw;
    EXPECT_EQ(Prefs::GetInt("Coins", 7), 7);
    Prefs::SetInt("Coins", 250);
    Prefs::SetFloat("Speed0", 0.1f);
    Prefs::SetString("HorseName1", "Star \"Lightning\"\nSecond line");
    EXPECT_EQ(Prefs::GetFloat("Coins", -1), -1) << "a read with the wrong type gives the default";
    EXPECT_EQ(Prefs::GetString("Coins", "none"), "none");
    tw.StepFrames(1); // flushed at the end of the frame
    EXPECT_EQ(tw.world().prefs().writeCount(), 1);
    tw.StepFrames(3);
    EXPECT_EQ(tw.world().prefs().writeCount(), 1) << "unchanged frames do not write";

    tw.Restart();
    EXPECT_EQ(Prefs::GetInt("Coins"), 250);
    EXPECT_EQ(Prefs::GetFloat("Speed0"), 0.1f) << "floats read back bit-exact";
    EXPECT_EQ(Prefs::GetString("HorseName1"), "Star \"Lightning\"\nSecond line");
    Prefs::DeleteKey("Coins");
    EXPECT_FALSE(Prefs::HasKey("Coins"));
}

TEST(Preferences, AnUnreadableFileIsKeptAsideAndReplaced) {
    TestWorld tw;
    tw.ExpectError(
        "[PREFS] Unreadable preference file; keeping it as prefs.bad and starting empty");
    {
        std::ofstream out(tw.dataFolder() / "prefs.json");
        out << "{\"ints\": {\"Coins\": \"lots\"}";
    }
    EXPECT_EQ(Prefs::GetInt("Coins", 5), 5);
    EXPECT_TRUE(tw.log().Contains("[PREFS] Unreadable preference file"));
    EXPECT_TRUE(std::filesystem::exists(tw.dataFolder() / "prefs.bad"));
    tw.StepFrames(1);
    std::map<std::string, PreferenceStore::Value> values;
    auto text = ReadWholeFile(tw.dataFolder() / "prefs.json");
    ASSERT_TRUE(text);
    EXPECT_TRUE(PreferenceStore::Decode(*text, values));
}

TEST(Preferences, AFailedWriteIsLoggedAndRetriedOnTheNextChange) {
    TestWorld tw;
    tw.ExpectError("[PREFS] Failed to write preferences: cannot create");
    Prefs::SetInt("A", 1);
    // A folder where the file should be makes every write fail.
    std::filesystem::create_directories(tw.dataFolder() / "prefs.json.tmp" / "block");
    tw.StepFrames(3);
    EXPECT_EQ(tw.log().Count("[PREFS] Failed to write preferences"), 1);
    std::filesystem::remove_all(tw.dataFolder() / "prefs.json.tmp");
    Prefs::SetInt("A", 2);
    tw.StepFrames(1);
    EXPECT_EQ(tw.world().prefs().writeCount(), 1);
}

TEST(AtomicFile, ReplacesWholeFilesAndKeepsDamagedOnesAside) {
    TestWorld tw;
    auto path = tw.dataFolder() / "save";
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    ASSERT_TRUE(WriteFileAtomically(path, "second"));
    EXPECT_EQ(*ReadWholeFile(path), "second");
    EXPECT_FALSE(std::filesystem::exists(tw.dataFolder() / "save.tmp"));
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(tw.dataFolder() / "missing" / "save", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(KeepAside(path));
    EXPECT_EQ(*ReadWholeFile(tw.dataFolder() / "save.bad"), "second");
    EXPECT_FALSE(ReadWholeFile(path));
}

TEST(Device, IdentifierDataFolderClockAndQuit) {
    TestWorld tw;
    EXPECT_EQ(Device::uniqueIdentifier(), "test-device");
    EXPECT_EQ(Device::dataFolder(), tw.dataFolder());
    // Without an id from the config or the environment, /etc/machine-id or a stored random id.
    std::string resolved = Device::ResolveDeviceId(tw.dataFolder());
    EXPECT_FALSE(resolved.empty());
    EXPECT_EQ(Device::ResolveDeviceId(tw.dataFolder()), resolved) << "stable across calls";

    EXPECT_EQ(WallClock::UtcNow(), TestWorld::k_Now);
    tw.SetUtcNow(100, 3600);
    EXPECT_EQ(WallClock::LocalNow(), 3700);

    Application::OpenURL("https://example.invalid/manehaven");
    EXPECT_EQ(Application::openedUrls().size(), 1u);
    EXPECT_FALSE(tw.world().quitRequested());
    Application::Quit();
    EXPECT_TRUE(tw.world().quitRequested());
}
