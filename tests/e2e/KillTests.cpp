// The real game killed at each of its file replacements in turn: strace's fault injection sends
// SIGKILL as the Nth rename(2) begins, for every N the uninterrupted run reaches. After each
// kill the files on disk must load and hold a state the player could accept, and the game must
// start again on them without resetting anything.

#include "data/EncryptedJsonSaver.h"
#include "data/GameDataStore.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using TowerDefense::Game::GameDataStore;

constexpr const char* k_DeviceId = "kill-device";
const fs::path k_Scripts = MH_KILL_SCRIPTS;

// What a killed run left behind.
struct Files {
    std::optional<GameDataStore> save; // none: did not load
    std::optional<std::map<std::string, Engine::PreferenceStore::Value>> prefs; // none: no file
    bool prefsReadable = true;

    int Int(const std::string& key, int absent = 0) const {
        if (!prefs)
            return absent;
        auto it = prefs->find(key);
        auto* v = it == prefs->end() ? nullptr : std::get_if<int32_t>(&it->second);
        return v ? *v : absent;
    }
};

Files Read(const fs::path& folder) {
    Files files;
    try {
        Core::Data::EncryptedJsonSaver<GameDataStore> saver(folder / "save", k_DeviceId);
        GameDataStore store;
        if (saver.Load(store))
            files.save = store;
    } catch (const std::exception&) {
    }
    if (!Engine::IsMissing(folder / "prefs.json")) {
        std::map<std::string, Engine::PreferenceStore::Value> values;
        auto text = Engine::ReadWholeFile(folder / "prefs.json", Engine::k_MaxStoredFileLength);
        files.prefsReadable = text && Engine::PreferenceStore::Decode(*text, values);
        files.prefs = values;
    }
    return files;
}

int Shell(const std::string& command) {
    const int status = std::system(command.c_str());
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::string Game(const fs::path& folder, const std::string& args) {
    return "MANEHAVEN_DEVICE_ID=" + std::string(k_DeviceId) +
           " '" MH_GAME "' --headless --seed 1 --data-dir '" + folder.string() + "' " + args +
           " >> '" + (folder / "out.txt").string() + "' 2>&1";
}

// Under strace; the leak checker does not work under ptrace.
std::string Traced(const std::string& options, const std::string& command) {
    return "ASAN_OPTIONS=detect_leaks=0 '" MH_STRACE "' -f -qq " + options + " -e trace=rename " +
           "sh -c \"" + command + "\"";
}

class KillTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(MH_STRACE).empty() || std::string(MH_STRACE).ends_with("NOTFOUND"))
            GTEST_SKIP() << "strace is not installed (tools/deps installs it): kill tests skipped";
        if (Shell("'" MH_STRACE "' -qq -o /dev/null true > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "strace cannot trace here (ptrace is not permitted): kill tests "
                            "skipped";
        std::string pattern = (fs::temp_directory_path() / "mh-kill-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_start = m_root / "start";
        fs::create_directory(m_start);
        ASSERT_EQ(Shell(Game(m_start, "--script '" + (k_Scripts / "setup.txt").string() + "'")), 0)
            << Output(m_start);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!m_root.empty())
            fs::remove_all(m_root, ignored);
    }

    static std::string Output(const fs::path& folder) {
        return Engine::ReadWholeFile(folder / "out.txt").value_or("");
    }

    // Plays `script` from the starting files once per rename point, killed there, and checks
    // what is left with `accept` (which returns "" or what is wrong). Returns the trial count.
    int KillAtEveryRename(const char* script,
                          const std::function<std::string(const Files&)>& accept) {
        const std::string play =
            Game(m_root / "trial", "--script '" + (k_Scripts / script).string() + "'");
        fs::copy(m_start, m_root / "trial", fs::copy_options::recursive);
        const fs::path trace = m_root / "renames.txt";
        EXPECT_EQ(Shell(Traced("-o '" + trace.string() + "'", play)), 0)
            << Output(m_root / "trial");
        const std::string text = Engine::ReadWholeFile(trace).value_or("");
        int renames = 0;
        for (size_t at = text.find("rename("); at != std::string::npos;
             at = text.find("rename(", at + 1))
            ++renames;
        EXPECT_GT(renames, 1) << "the script writes nothing";
        EXPECT_EQ(accept(Read(m_root / "trial")), "") << "uninterrupted run";
        fs::remove_all(m_root / "trial");

        for (int n = 1; n <= renames; ++n) {
            SCOPED_TRACE("killed at rename " + std::to_string(n) + " of " +
                         std::to_string(renames));
            const int code = Trial(script,
                                   "'" MH_STRACE "' -f -qq -o /dev/null -e trace=rename "
                                   "-e inject=rename:signal=SIGKILL:when=" +
                                       std::to_string(n),
                                   accept);
            EXPECT_EQ(code, 128 + SIGKILL) << "the run was not killed";
        }
        std::printf("%s: killed at each of its %d renames\n", script, renames);
        return renames;
    }

    // The same with a kill at a random moment of the run, `trials` times (the long run): the
    // moments spread evenly over the time an uninterrupted run takes. Returns the number of
    // trials whose run was killed before it ended.
    int KillAtRandom(const char* script, int trials,
                     const std::function<std::string(const Files&)>& accept) {
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(Trial(script, "", accept), 0) << "uninterrupted run";
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        std::mt19937 random(20261226);
        std::uniform_int_distribution<long> milliseconds(0, long(took.count()));
        int killed = 0;
        for (int i = 0; i < trials; ++i) {
            const long ms = milliseconds(random);
            SCOPED_TRACE("killed after " + std::to_string(ms) + " ms");
            if (Trial(script, "timeout -s KILL " + std::to_string(ms / 1000.0), accept) ==
                128 + SIGKILL)
                ++killed;
        }
        return killed;
    }

private:
    // One run of `script` from the starting files under `killer`, then the checks: the files
    // load, `accept` takes them, and the game starts again on them without resetting either.
    // Returns the exit code of the killed run.
    int Trial(const char* script, const std::string& killer,
              const std::function<std::string(const Files&)>& accept) {
        const fs::path trial = m_root / "trial";
        fs::remove_all(trial);
        fs::copy(m_start, trial, fs::copy_options::recursive);
        const std::string play = Game(trial, "--script '" + (k_Scripts / script).string() + "'");
        const int code = Shell("ASAN_OPTIONS=detect_leaks=0 " + killer + " sh -c \"" + play + "\"");
        const Files files = Read(trial);
        EXPECT_TRUE(files.save) << "the save does not load";
        EXPECT_TRUE(files.prefsReadable) << "prefs.json does not load";
        if (files.save) {
            EXPECT_EQ(accept(files), "");
        }
        fs::remove(trial / "manehaven.log");
        EXPECT_EQ(Shell(Game(trial, "--frames 2")), 0) << Output(trial);
        const std::string log = Engine::ReadWholeFile(trial / "manehaven.log").value_or("");
        EXPECT_EQ(log.find("Failed to load data"), std::string::npos) << log;
        EXPECT_EQ(log.find("Unreadable"), std::string::npos) << log;
        return code;
    }

protected:
    fs::path m_root, m_start;
};

std::string Coins(const Files& files) {
    return "coins " + std::to_string(files.save->currency);
}

std::string AcceptPurchases(const Files& f) {
    const int speed = f.Int("Speed0");
    const int64_t value = int64_t{f.save->currency} + 210 * ((int64_t{1} << speed) - 1) +
                          10000 * int64_t{f.Int("LockedPlayer1")};
    if (value < 20000 || value > 30000)
        return Coins(f) + ", Speed0 " + std::to_string(speed) + ", LockedPlayer1 " +
               std::to_string(f.Int("LockedPlayer1")) + ": worth " + std::to_string(value);
    if (f.prefs && f.prefs->count("SpeedPrice0") && f.Int("SpeedPrice0") != 210 << speed)
        return "SpeedPrice0 " + std::to_string(f.Int("SpeedPrice0")) + " at level " +
               std::to_string(speed);
    return "";
}

} // namespace

// The player is never charged for goods that are not recorded: coins plus the price of every
// recorded good is at least the starting 20000, and at most one purchase (the unlock, 10000)
// above it — goods recorded a moment before their charge.
TEST_F(KillTest, APurchaseNeverChargesForGoodsNotRecorded) {
    KillAtEveryRename("purchase.txt", AcceptPurchases);
}

// The long run: MH_RANDOM_KILLS=300 kills the purchases at that many random moments.
TEST_F(KillTest, RandomKillsDuringPurchases) {
    const char* trials = std::getenv("MH_RANDOM_KILLS");
    if (!trials || std::atoi(trials) <= 0)
        GTEST_SKIP() << "the long run: set MH_RANDOM_KILLS to a number of trials";
    const int killed = KillAtRandom("purchase.txt", std::atoi(trials), AcceptPurchases);
    std::printf("%d of %s trials killed the game before it ended\n", killed, trials);
}

// Every wallet change is one save: after a kill the wallet is as it was after some prefix of
// the changes, never a mixture or a reset.
TEST_F(KillTest, TheWalletIsAlwaysAStateItPassedThrough) {
    KillAtEveryRename("wallet.txt", [](const Files& f) -> std::string {
        const GameDataStore& s = *f.save;
        const std::array<std::array<int, 3>, 4> states = {
            {{20000, 1, 0}, {20100, 1, 0}, {20100, 3, 0}, {20100, 3, 3}}};
        for (const auto& state : states)
            if (s.currency == state[0] && s.spinCurrency == state[1] && s.gems == state[2])
                return "";
        return Coins(f) + ", spins " + std::to_string(s.spinCurrency) + ", gems " +
               std::to_string(s.gems);
    });
}

// Buying a wooden chest (500 coins) and claiming its rewards (100, 150, 250): the player is
// never charged for a chest that is not recorded. Coins plus the rewards the recorded chest
// has left are the starting 20000, or one step above it — the chest recorded a moment before
// its charge, or a reward paid a moment before the record moves past it.
TEST_F(KillTest, ABoughtChestIsRecordedUntilItIsClaimed) {
    KillAtEveryRename("chest.txt", [](const Files& f) -> std::string {
        constexpr int k_Rewards[] = {100, 150, 250};
        const int coins = f.save->currency;
        const int order = f.Int("chestRewardOrder", -1);
        int left = 0;
        if (order >= 0) {
            if (f.Int("chestNumber") != 0)
                return "chestNumber " + std::to_string(f.Int("chestNumber"));
            for (int k = order; k < 3; ++k)
                left += k_Rewards[k];
        }
        const int value = coins + left;
        if (value < 20000 || value > 20500)
            return Coins(f) + ", chestRewardOrder " + std::to_string(order) + ": worth " +
                   std::to_string(value);
        return "";
    });
}

// The options page keeps its switches in the preferences and the volumes in the save: after a
// kill both load, the switch is on or off, and the volumes are untouched.
TEST_F(KillTest, TheOptionsPageLeavesBothFilesWhole) {
    KillAtEveryRename("options.txt", [](const Files& f) -> std::string {
        const int post = f.Int("PostProcessing");
        if (post != 0 && post != 1)
            return "PostProcessing " + std::to_string(post);
        const GameDataStore& s = *f.save;
        if (s.masterVolume != 1 || s.sfxVolume != 1 || s.musicVolume != 1 || s.currency != 20000)
            return Coins(f) + " and volumes changed";
        return "";
    });
}
