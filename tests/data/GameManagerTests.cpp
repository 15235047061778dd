#include "data/GameManager.h"
#include "data/SaveFileCipher.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "tests/support/TestWorld.h"

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

using namespace TowerDefense::Game;
using Core::Game::LevelItem;
using Core::Game::LevelList;
using Engine::Testing::TestWorld;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr const char* k_Scene = "GameManagerTestMenu";

// A menu-like first scene holding the game manager, its mixer and its level list, as content
// builds it. The mixer and the list live in the fixture, like assets of the world.
class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        mixer.ExposeVolume("MasterVolume", mixer.master());
        mixer.ExposeVolume("SFXVolume", mixer.AddGroup("SFX"));
        mixer.ExposeVolume("MusicVolume", mixer.AddGroup("Music"));
        levels.OnAfterLoad();
        Engine::SceneRegistry::Register(k_Scene, [this] {
            auto& manager = Engine::CreateObject("GameManager").AddComponent<GameManager>();
            manager.gameMixer = withMixer ? &mixer : nullptr;
            manager.masterVolumeParameter = "MasterVolume";
            manager.sfxVolumeParameter = sfxParameter;
            manager.musicVolumeParameter = "MusicVolume";
            manager.levelList = &levels;
        });
    }

    // Builds the first scene and runs its first frame, as the game starts.
    GameManager& Start() {
        EXPECT_TRUE(test.world().LoadSceneNow(k_Scene));
        test.StepFrames(1);
        GameManager* manager = GameManager::instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    float Db(const char* parameter) const {
        float value = 1000;
        EXPECT_TRUE(mixer.GetFloat(parameter, value));
        return value;
    }

    std::filesystem::path SaveFile() const { return test.dataFolder() / "save"; }

    TestWorld test;
    Engine::AudioMixer mixer;
    LevelList levels{std::vector<LevelItem>{{"1", "Meadow", "first", "Mission1"},
                                            {"2", "River", "second", k_Scene},
                                            {"3", "Forest", "third", "Mission3"}}};
    bool withMixer = true;
    std::string sfxParameter = "SFXVolume";
};

} // namespace

TEST_F(GameManagerTest, FirstRunCreatesTheSaveWithANewStore) {
    GameManager& manager = Start();
    EXPECT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_EQ(manager.GetCurrency(), 0);
    EXPECT_EQ(manager.GetGems(), 0);
    EXPECT_EQ(manager.GetSpin(), 0);
    float master = 0, sfx = 0, music = 0;
    manager.GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 1.0f);
    EXPECT_EQ(sfx, 1.0f);
    EXPECT_EQ(music, 1.0f);
    EXPECT_FALSE(manager.IsLevelCompleted("1"));
    EXPECT_FALSE(test.log().Contains("Failed to load data, resetting"));
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::Screen::NeverSleep);
}

TEST_F(GameManagerTest, ValuesSurviveARestartAndALoadWritesNothing) {
    {
        GameManager& manager = Start();
        manager.AddCurrency(300);
        manager.SubCurrency(500); // no lower bound
        manager.AddSpinCurrency(4);
        manager.SubSpinCurrency(1);
        manager.AddGems(7);
        manager.SetVolumes(0.3f, 0.0f, 0.75f, true);
        manager.CompleteLevel("1", 2, 150);
    }
    const Bytes saved = ReadBytes(SaveFile());

    test.Restart();
    GameManager& manager = Start();
    EXPECT_EQ(manager.GetCurrency(), -200);
    EXPECT_EQ(manager.GetSpin(), 3);
    EXPECT_EQ(manager.GetGems(), 7);
    float master = 0, sfx = 0, music = 0;
    manager.GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 0.3f);
    EXPECT_EQ(sfx, 0.0f);
    EXPECT_EQ(music, 0.75f);
    EXPECT_EQ(manager.GetStarsForLevel("1"), 2);
    EXPECT_EQ(manager.GetHighScoreForLevel("1"), 150);
    // The first frame applied the stored volumes to the mixer without saving.
    EXPECT_NEAR(Db("MasterVolume"), GameManager::LogarithmicDbTransform(0.3f), 1e-5);
    EXPECT_EQ(Db("SFXVolume"), -80.0f);
    EXPECT_EQ(ReadBytes(SaveFile()), saved);
}

// Every change writes the file at once, whatever the amount: each save draws a new vector.
TEST_F(GameManagerTest, EveryWalletChangeSavesAlsoForZero) {
    GameManager& manager = Start();
    const std::function<void()> changes[] = {
        [&] { manager.AddCurrency(0); },     [&] { manager.SubCurrency(0); },
        [&] { manager.AddSpinCurrency(0); }, [&] { manager.SubSpinCurrency(0); },
        [&] { manager.AddGems(0); },
    };
    for (const auto& change : changes) {
        const Bytes before = ReadBytes(SaveFile());
        change();
        EXPECT_NE(ReadBytes(SaveFile()), before);
    }
}

// A purchase records its goods in the preferences, then takes the price from the wallet. The
// preferences reach the disk before the save does, so a game killed between the two writes
// keeps the goods without the charge, never the charge without the goods.
TEST_F(GameManagerTest, PreferencesReachTheDiskBeforeTheWalletIsSaved) {
    GameManager& manager = Start();
    manager.AddCurrency(500);
    Engine::PlatformServices::current().prefs().SetInt("Speed0", 1);
    manager.SubCurrency(210);
    std::map<std::string, Engine::PreferenceStore::Value> onDisk;
    const auto text = Engine::ReadWholeFile(test.dataFolder() / "prefs.json");
    ASSERT_TRUE(text);
    ASSERT_TRUE(Engine::PreferenceStore::Decode(*text, onDisk));
    EXPECT_EQ(onDisk["Speed0"], Engine::PreferenceStore::Value(std::int32_t{1}));
}

TEST_F(GameManagerTest, WalletStopsAtTheEndsOfItsRange) {
    GameManager& manager = Start();
    manager.AddCurrency(std::numeric_limits<std::int32_t>::max());
    manager.AddCurrency(10);
    EXPECT_EQ(manager.GetCurrency(), std::numeric_limits<std::int32_t>::max());
    manager.SubSpinCurrency(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(manager.GetSpin(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(GameManagerTest, LogarithmicDbTransformKnownValues) {
    EXPECT_EQ(GameManager::LogarithmicDbTransform(0), -80.0f);
    EXPECT_NEAR(GameManager::LogarithmicDbTransform(1), 0.0f, 1e-5);
    EXPECT_NEAR(GameManager::LogarithmicDbTransform(0.5f), -12.13f, 0.01);
    EXPECT_NEAR(GameManager::LogarithmicDbTransform(0.25f), -24.06f, 0.01);
}

TEST_F(GameManagerTest, SetVolumesAppliesClampedAndStoresAsGiven) {
    GameManager& manager = Start();
    const Bytes before = ReadBytes(SaveFile());
    manager.SetVolumes(1.5f, -1.0f, 0.5f, true);
    EXPECT_NEAR(Db("MasterVolume"), 0.0f, 1e-5);
    EXPECT_EQ(Db("SFXVolume"), -80.0f);
    EXPECT_NEAR(Db("MusicVolume"), -12.13f, 0.01);
    float master = 0, sfx = 0, music = 0;
    manager.GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 1.5f);
    EXPECT_EQ(sfx, -1.0f);
    EXPECT_EQ(music, 0.5f);
    EXPECT_NE(ReadBytes(SaveFile()), before);

    // Without save: the mixer follows, the store and the file do not.
    const Bytes saved = ReadBytes(SaveFile());
    manager.SetVolumes(0.0f, 0.0f, 0.0f, false);
    EXPECT_EQ(Db("MasterVolume"), -80.0f);
    manager.GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 1.5f);
    EXPECT_EQ(ReadBytes(SaveFile()), saved);
}

TEST_F(GameManagerTest, SetVolumesWithoutMixerDoesNothing) {
    withMixer = false;
    GameManager& manager = Start();
    const Bytes before = ReadBytes(SaveFile());
    manager.SetVolumes(0.2f, 0.2f, 0.2f, true);
    float master = 0, sfx = 0, music = 0;
    manager.GetVolumes(master, sfx, music);
    EXPECT_EQ(master, 1.0f);
    EXPECT_EQ(ReadBytes(SaveFile()), before);
    EXPECT_EQ(Db("MasterVolume"), 0.0f); // the mixer's own default, untouched
}

TEST_F(GameManagerTest, SetVolumesSkipsAnUnnamedParameterButStoresAllThree) {
    sfxParameter.clear();
    GameManager& manager = Start();
    manager.SetVolumes(0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(Db("MasterVolume"), -80.0f);
    EXPECT_EQ(Db("SFXVolume"), 0.0f);
    EXPECT_EQ(Db("MusicVolume"), -80.0f);
    float master = 1, sfx = 1, music = 1;
    manager.GetVolumes(master, sfx, music);
    EXPECT_EQ(sfx, 0.0f);
}

// Whatever is wrong with the file, the game starts on a new store, says so, and keeps the bad
// file for a player who wants to recover it by hand.
TEST_F(GameManagerTest, UnreadableSaveResetsAndIsKeptAside) {
    test.ExpectWarning("Failed to load data, resetting");
    test.ExpectWarning("[GAME] Unreadable save file kept as save.bad: Save file does not decrypt "
                       "with this device's key");
    test.ExpectWarning(
        "[GAME] Unreadable save file kept as save.bad: Save file is not whole cipher blocks");
    test.ExpectWarning("[GAME] Unreadable save file kept as save.bad: Save file is shorter than "
                       "its initialisation vector");
    Bytes otherDevice;
    {
        Core::Data::EncryptedJsonSaver<GameDataStore> other(test.dataFolder() / "other", "other");
        // A fixed vector: with a drawn one the wrong key yields valid padding about once in 256
        // runs, and the file then fails later, with another message.
        other.SetRandomSource([](std::span<std::uint8_t> iv) {
            std::fill(iv.begin(), iv.end(), std::uint8_t{7});
            return true;
        });
        GameDataStore store;
        store.currency = 999;
        other.Save(store);
        otherDevice = ReadBytes(test.dataFolder() / "other");
    }
    struct Row {
        const char* name;
        Bytes bytes;
    } rows[] = {
        {"garbage", Bytes(40, 'x')},
        {"shorter than the vector", Bytes(15, 1)},
        {"another device", otherDevice},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test.Restart();
        test.log().Clear();
        WriteBytes(SaveFile(), row.bytes);
        GameManager& manager = Start();
        EXPECT_EQ(test.log().Count("Failed to load data, resetting"), 1);
        EXPECT_EQ(manager.GetCurrency(), 0);
        EXPECT_EQ(ReadBytes(test.dataFolder() / "save.bad"), row.bytes);
        // The new store is on disk and loads on the next start.
        test.Restart();
        test.log().Clear();
        EXPECT_EQ(Start().GetCurrency(), 0);
        EXPECT_FALSE(test.log().Contains("Failed to load data"));
    }
    // Every unreadable file of the rows is still there, the latest first.
    EXPECT_EQ(ReadBytes(test.dataFolder() / "save.bad.1"), rows[1].bytes);
    EXPECT_EQ(ReadBytes(test.dataFolder() / "save.bad.2"), rows[0].bytes);
}

// A save that is a symbolic link is not followed: it is kept aside as the link it is (its
// target untouched) and the game starts on a new store in a regular file.
TEST_F(GameManagerTest, ASymlinkedSaveIsNeitherFollowedNorReplacedSilently) {
    test.ExpectWarning("Failed to load data, resetting");
    test.ExpectWarning("[GAME] Unreadable save file kept as save.bad: save is a symbolic link");
    const auto target = test.dataFolder() / "elsewhere";
    {
        Core::Data::EncryptedJsonSaver<GameDataStore> saver(target, "test-device");
        GameDataStore store;
        store.currency = 999;
        saver.Save(store);
    }
    const Bytes kept = ReadBytes(target);
    std::filesystem::create_symlink(target, SaveFile());
    GameManager& manager = Start();
    EXPECT_EQ(manager.GetCurrency(), 0);
    EXPECT_EQ(test.log().Count("Failed to load data, resetting"), 1);
    EXPECT_TRUE(test.log().Contains("symbolic link"));
    EXPECT_TRUE(std::filesystem::is_symlink(test.dataFolder() / "save.bad"));
    EXPECT_FALSE(std::filesystem::is_symlink(SaveFile()));
    EXPECT_EQ(ReadBytes(target), kept);
}

TEST_F(GameManagerTest, FailedSaveIsLoggedAndTheNextChangeSavesAgain) {
    test.ExpectError("[GAME] Failed to save data: cannot replace");
    GameManager& manager = Start();
    // A folder where the file should be makes every save fail, even for root.
    std::filesystem::remove(SaveFile());
    std::filesystem::create_directories(SaveFile() / "block");
    manager.AddCurrency(50);
    EXPECT_TRUE(test.log().Contains("[GAME] Failed to save data"));
    EXPECT_EQ(manager.GetCurrency(), 50);

    std::filesystem::remove_all(SaveFile());
    manager.AddGems(1);
    test.Restart();
    GameManager& restarted = Start();
    EXPECT_EQ(restarted.GetCurrency(), 50);
    EXPECT_EQ(restarted.GetGems(), 1);
}

TEST_F(GameManagerTest, LevelProgressIsCheckedAgainstTheList) {
    test.ExpectWarning("[GAME] Cannot check if level with id = 9 is completed. Not in level list");
    test.ExpectWarning("[GAME] Cannot complete level with id = 9. Not in level list");
    GameManager& manager = Start();
    manager.CompleteLevel("1", 1, 100);
    manager.CompleteLevel("1", 3, 60);
    EXPECT_TRUE(manager.IsLevelCompleted("1"));
    EXPECT_EQ(manager.GetStarsForLevel("1"), 3);
    EXPECT_EQ(manager.GetHighScoreForLevel("1"), 100);
    EXPECT_EQ(manager.GetStarsForLevel("3"), 0); // listed, never completed
    EXPECT_FALSE(test.log().Contains("Not in level list"));

    const Bytes before = ReadBytes(SaveFile());
    manager.CompleteLevel("9", 3, 10);
    EXPECT_TRUE(test.log().Contains("[GAME] Cannot complete level with id = 9. Not in level list"));
    EXPECT_EQ(ReadBytes(SaveFile()), before);

    EXPECT_FALSE(manager.IsLevelCompleted("9"));
    EXPECT_EQ(manager.GetStarsForLevel("9"), 0);
    EXPECT_EQ(manager.GetHighScoreForLevel("9"), 0);
    EXPECT_EQ(test.log().Count(
                  "[GAME] Cannot check if level with id = 9 is completed. Not in level list"),
              3);

    ASSERT_NE(manager.GetLevelForCurrentScene(), nullptr);
    EXPECT_EQ(manager.GetLevelForCurrentScene()->id, "2");
}

// The menu is the first scene, so going back to it builds a second game manager: it goes away
// at the end of its first frame and the first one carries on with its store.
TEST_F(GameManagerTest, ReturningToTheMenuKeepsTheFirstManager) {
    GameManager& manager = Start();
    manager.AddCurrency(40);
    const Bytes saved = ReadBytes(SaveFile());

    ASSERT_TRUE(test.world().LoadScene(k_Scene));
    test.StepFrames(2);
    std::vector<GameManager*> managers;
    Engine::FindObjectsOfType(managers);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], &manager);
    EXPECT_EQ(GameManager::instance(), &manager);
    EXPECT_EQ(manager.GetCurrency(), 40);
    EXPECT_EQ(ReadBytes(SaveFile()), saved);
}
