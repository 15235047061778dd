#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/time/WallClock.h"
#include "tests/support/TestWorld.h"

#include <bit>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;
using namespace Engine::Testing;

TEST(Preferences, TypedValuesDefaultsAndRestart) {
    TestWorld tw;
    EXPECT_EQ(Prefs().GetInt("Coins", 7), 7);
    Prefs().SetInt("Coins", 250);
    Prefs().SetFloat("Speed0", 0.1f);
    Prefs().SetString("HorseName1", "Star \"Lightning\"\nSecond line");
    EXPECT_EQ(Prefs().GetFloat("Coins", -1), -1) << "a read with the wrong type gives the default";
    EXPECT_EQ(Prefs().GetString("Coins", "none"), "none");
    tw.StepFrames(1); // flushed at the end of the frame
    EXPECT_EQ(tw.world().prefs().writeCount(), 1);
    tw.StepFrames(3);
    EXPECT_EQ(tw.world().prefs().writeCount(), 1) << "unchanged frames do not write";

    tw.Restart();
    EXPECT_EQ(Prefs().GetInt("Coins"), 250);
    EXPECT_EQ(Prefs().GetFloat("Speed0"), 0.1f) << "floats read back bit-exact";
    EXPECT_EQ(Prefs().GetString("HorseName1"), "Star \"Lightning\"\nSecond line");
    Prefs().DeleteKey("Coins");
    EXPECT_FALSE(Prefs().HasKey("Coins"));
}

TEST(Preferences, AnUnreadableFileIsKeptAsideAndReplaced) {
    TestWorld tw;
    tw.ExpectError("[PREFS] Unreadable preference file");
    {
        std::ofstream out(tw.dataFolder() / "prefs.json");
        out << "{\"ints\": {\"Coins\": \"lots\"}";
    }
    EXPECT_EQ(Prefs().GetInt("Coins", 5), 5);
    EXPECT_TRUE(tw.log().Contains("[PREFS] Unreadable preference file"));
    EXPECT_TRUE(std::filesystem::exists(tw.dataFolder() / "prefs.bad"));
    tw.StepFrames(1);
    std::map<std::string, PreferenceStore::Value> values;
    auto text = ReadWholeFile(tw.dataFolder() / "prefs.json");
    ASSERT_TRUE(text);
    EXPECT_TRUE(PreferenceStore::Decode(*text, values));
}

// A number a 32-bit value cannot hold costs only its own key: the default applies, with a
// warning, and every other preference is kept.
TEST(Preferences, NumbersOutOfRangeReadAsAbsent) {
    TestWorld tw;
    tw.ExpectWarning("cannot be held; its default applies");
    {
        std::ofstream out(tw.dataFolder() / "prefs.json");
        out << R"({"ints": {"Big": 18446744073709551615, "Low": -2147483649, "Half": 1.5,
                            "Max": 2147483647},
                  "floats": {"Huge": 1e39, "Written": null, "Ok": 0.5},
                  "strings": {"Name": "Star"}})";
    }
    EXPECT_EQ(Prefs().GetInt("Big", 7), 7);
    EXPECT_EQ(Prefs().GetInt("Low", 7), 7);
    EXPECT_EQ(Prefs().GetInt("Half", 7), 7);
    EXPECT_EQ(Prefs().GetFloat("Huge", 2), 2);
    EXPECT_EQ(Prefs().GetFloat("Written", 2), 2);
    EXPECT_EQ(Prefs().GetInt("Max"), INT32_MAX);
    EXPECT_EQ(Prefs().GetFloat("Ok"), 0.5f);
    EXPECT_EQ(Prefs().GetString("Name"), "Star");
    EXPECT_EQ(tw.log().Count("cannot be held; its default applies"), 5);
    EXPECT_FALSE(std::filesystem::exists(tw.dataFolder() / "prefs.bad"));
}

// Whatever the game stores, the file it writes reads back to the same values: integers exact,
// floats bit for bit, strings byte for byte. A float that is not finite is refused at the
// write, so no file ever holds one.
TEST(Preferences, EveryValueKindRoundTripsThroughTheFile) {
    TestWorld tw;
    tw.ExpectWarning("is not a finite number; not stored");
    const std::map<std::string, PreferenceStore::Value> values = {
        {"IntMin", INT32_MIN},
        {"IntMax", INT32_MAX},
        {"Zero", 0},
        {"FloatMax", std::numeric_limits<float>::max()},
        {"FloatLowest", std::numeric_limits<float>::lowest()},
        {"FloatMin", std::numeric_limits<float>::min()},
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"NegativeZero", -0.0f},
        {"Tenth", 0.1f},
        {"Empty", std::string()},
        {"Quotes and escapes", std::string("\"\\/\b\f\n\r\t\x01 end")},
        {"Unicode \xC3\xA9\xE2\x82\xAC", std::string("\xF0\x9F\x90\x8E Pferd")},
        {"Long", std::string(10000, 'x')},
        {"", std::string("empty key")},
    };
    PreferenceStore& prefs = tw.world().prefs();
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<int32_t>(&value))
            prefs.SetInt(key, *i);
        else if (auto* f = std::get_if<float>(&value))
            prefs.SetFloat(key, *f);
        else
            prefs.SetString(key, std::get<std::string>(value));
    }
    prefs.SetFloat("Infinite", std::numeric_limits<float>::infinity());
    prefs.SetFloat("NotANumber", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(tw.log().Count("is not a finite number; not stored"), 2);
    EXPECT_FALSE(prefs.HasKey("Infinite"));
    prefs.Save();

    std::map<std::string, PreferenceStore::Value> onDisk;
    auto text = ReadWholeFile(tw.dataFolder() / "prefs.json");
    ASSERT_TRUE(text);
    ASSERT_TRUE(PreferenceStore::Decode(*text, onDisk));
    ASSERT_EQ(onDisk.size(), values.size());
    for (const auto& [key, value] : values) {
        SCOPED_TRACE(key);
        ASSERT_EQ(onDisk.count(key), 1u);
        if (auto* f = std::get_if<float>(&value))
            EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(onDisk[key])),
                      std::bit_cast<uint32_t>(*f));
        else
            EXPECT_EQ(onDisk[key], value);
    }
    tw.Restart();
    EXPECT_EQ(Prefs().GetInt("IntMin"), INT32_MIN);
    EXPECT_FALSE(std::filesystem::exists(tw.dataFolder() / "prefs.bad"));
}

TEST(Preferences, AFailedWriteIsLoggedAndRetriedOnTheNextChange) {
    TestWorld tw;
    tw.ExpectError("[PREFS] Failed to write preferences: cannot replace");
    Prefs().SetInt("A", 1);
    // A folder where the file should be makes every write fail, even for root.
    std::filesystem::create_directories(tw.dataFolder() / "prefs.json" / "block");
    tw.StepFrames(3);
    EXPECT_EQ(tw.log().Count("[PREFS] Failed to write preferences"), 1);
    std::filesystem::remove_all(tw.dataFolder() / "prefs.json");
    Prefs().SetInt("A", 2);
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

// A preference file has the save's size limit, both ways: a larger one is not read (kept
// aside, "too large"), and a store that would encode larger is not written, so the file on disk
// stays one the reader takes.
TEST(Preferences, FilesBeyondTheSizeLimitAreNeitherReadNorWritten) {
    TestWorld tw;
    tw.ExpectError("[PREFS] Unreadable preference file (prefs.json is too large");
    tw.ExpectError("[PREFS] Failed to write preferences: too large");
    const std::string big(k_MaxStoredFileLength, 'x');
    ASSERT_TRUE(WriteFileAtomically(tw.dataFolder() / "prefs.json",
                                    R"({"strings": {"Big": ")" + big + R"("}})"));
    EXPECT_EQ(Prefs().GetString("Big", "absent"), "absent");
    EXPECT_TRUE(tw.log().Contains("too large"));
    EXPECT_TRUE(std::filesystem::exists(tw.dataFolder() / "prefs.bad"));

    Prefs().SetInt("Small", 1);
    tw.StepFrames(1);
    tw.log().Clear();
    Prefs().SetString("Big", big);
    tw.StepFrames(1);
    EXPECT_EQ(tw.log().Count("[PREFS] Failed to write preferences: too large"), 1);
    tw.Restart();
    EXPECT_EQ(Prefs().GetInt("Small"), 1);
    EXPECT_FALSE(std::filesystem::exists(tw.dataFolder() / "prefs.bad.1"));
}

// Neither the temporary file nor the file itself is ever written through a symbolic link: a
// link planted at the old temporary name leaves its target alone, and a linked preference file
// is not read but kept aside as the link it is.
TEST(AtomicFile, NeverWritesOrReadsThroughASymlink) {
    TestWorld tw;
    tw.ExpectError("[PREFS] Unreadable preference file (prefs.json is a symbolic link)");
    const auto folder = tw.dataFolder();
    ASSERT_TRUE(WriteFileAtomically(folder / "victim", "precious"));
    std::filesystem::create_symlink(folder / "victim", folder / "save.tmp");
    ASSERT_TRUE(WriteFileAtomically(folder / "save", "new"));
    EXPECT_EQ(ReadWholeFile(folder / "victim").value_or("missing"), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "save"));
    EXPECT_EQ(ReadWholeFile(folder / "save").value_or("missing"), "new");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "save.tmp")))
        << "a leftover temporary name is cleared";

    std::filesystem::create_symlink(folder / "save", folder / "link");
    std::string why;
    EXPECT_FALSE(ReadWholeFile(folder / "link", 100, &why));
    EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;

    ASSERT_TRUE(WriteFileAtomically(folder / "elsewhere.json", R"({"ints": {"A": 5}})"));
    std::filesystem::create_symlink(folder / "elsewhere.json", folder / "prefs.json");
    EXPECT_EQ(Prefs().GetInt("A", 1), 1);
    EXPECT_TRUE(tw.log().Contains("[PREFS] Unreadable preference file"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "prefs.bad"));
    tw.StepFrames(1);
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "prefs.json"));
    EXPECT_EQ(ReadWholeFile(folder / "elsewhere.json").value_or("missing"),
              R"({"ints": {"A": 5}})");
}

// Each damaged file kept aside pushes the older ones down a generation; the oldest beyond the
// last kept one is dropped, so repeated failures never fill the disk nor destroy the latest.
TEST(AtomicFile, KeepsTheLastGenerationsOfDamagedFiles) {
    TestWorld tw;
    tw.ExpectError("[PREFS] Unreadable preference file (prefs.json is not a preference file)");
    auto path = tw.dataFolder() / "save";
    for (const char* bytes : {"one", "two", "three", "four", "five"}) {
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
        ASSERT_TRUE(KeepAside(path));
    }
    EXPECT_EQ(ReadWholeFile(tw.dataFolder() / "save.bad").value_or("missing"), "five");
    EXPECT_EQ(ReadWholeFile(tw.dataFolder() / "save.bad.1").value_or("missing"), "four");
    EXPECT_EQ(ReadWholeFile(tw.dataFolder() / "save.bad.2").value_or("missing"), "three");
    EXPECT_FALSE(std::filesystem::exists(tw.dataFolder() / "save.bad.3"));

    // The preference file keeps its generations under the name "prefs.bad".
    for (const char* text : {"first damage", "second damage"}) {
        tw.Restart();
        std::ofstream(tw.dataFolder() / "prefs.json") << text;
        EXPECT_EQ(Prefs().GetInt("A", 1), 1);
    }
    EXPECT_EQ(ReadWholeFile(tw.dataFolder() / "prefs.bad").value_or("missing"), "second damage");
    EXPECT_EQ(ReadWholeFile(tw.dataFolder() / "prefs.bad.1").value_or("missing"), "first damage");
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
