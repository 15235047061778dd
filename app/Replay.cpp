/*
 * Records the input, frame times and clock of a ride and plays them back to compare state hashes.
 * The recorder replaces the world's clock with one it holds still, collects tapped input events,
 * and files them under a new frame at each BeforeStep; Finish hashes the world and writes the
 * file. PlayReplay rebuilds the same start in a temporary folder and feeds the frames back in the
 * same order. Both sides must set up the clock before the first scene loads and change it only
 * between steps, or the hashes drift apart.
 */
#include "app/Replay.h"

#include "app/GameSession.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/scene/StateHash.h"
#include "engine/ui/UIInputFeed.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace App {

namespace {

namespace fs = std::filesystem;

constexpr const char* k_Extension = ".mhreplay";

/// A clock that reads whatever the frame's value is.
Engine::WallClockSource HeldClock(std::shared_ptr<int64_t> utc, int64_t offset) {
    // The clock shares ownership of the value, so it stays readable even if the recorder that
    // updates it is gone.
    return {[utc] { return *utc; }, [offset] { return offset; }};
}

std::optional<std::string> ReadDataFile(const fs::path& path) {
    // A missing file is normal, as on a first run, and passes silently; one that exists but cannot
    // be read is logged. Both come back as nothing.
    if (Engine::IsMissing(path))
        return std::nullopt;
    std::string error;
    auto bytes = Engine::ReadWholeFile(path, Engine::k_MaxStoredFileLength, &error);
    if (!bytes)
        Engine::Log::Warning("[REPLAY] " + path.filename().string() +
                             " left out of the replay: " + error);
    return bytes;
}

std::string StampOf(int64_t utc) {
    const std::time_t t = std::time_t(utc);
    std::tm tm{};
    // UTC, so a change of the local time zone cannot upset the order of the stamps.
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

// "ride-<stamp>-NN.mhreplay", NN one past the highest of that second: names sort in the order
// the rides were recorded. Empty after 99 rides in one second.
fs::path NextName(const fs::path& folder, const std::string& stamp) {
    const std::string prefix = "ride-" + stamp + "-";
    int highest = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // The length leaves room for exactly two characters of number. atoi stops at the dot, so a
        // name ending in "-07.mhreplay" gives 7 and the next ride gets 08.
        if (name.size() == prefix.size() + 2 + std::strlen(k_Extension) &&
            name.starts_with(prefix) && name.ends_with(k_Extension))
            highest = std::max(highest, std::atoi(name.c_str() + prefix.size()));
    }
    // A third digit would break the sorting, since "100" comes before "99" as text.
    if (highest >= 99)
        return {};
    char number[12];
    std::snprintf(number, sizeof number, "%02d", highest + 1);
    return prefix + number + k_Extension;
}

void Prune(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == k_Extension && entry.is_regular_file(ec))
            kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end()); // the names sort by date and time
    // Adding on the left avoids an unsigned subtraction that would wrap with fewer than five
    // files. With seven files and five to keep, indexes 0 and 1 are removed.
    for (size_t i = 0; i + size_t(k_KeptReplays) < kept.size(); ++i)
        fs::remove(kept[i], ec);
}

/// A folder of its own under the system's temporary folder, removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "manehaven-replay-XXXXXX").string();
        // mkdtemp fills in the X characters in place. On failure the path stays empty, which is
        // how PlayReplay and the destructor know there is no folder.
        if (!ec && mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

} // namespace

std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Copies the world's clock into m_source before replacing it below; BeforeStep goes on reading the
// time from that copy.
ReplayRecorder::ReplayRecorder(Engine::World& world, const Options& options)
    : m_world(world), m_source(world.clock()),
      m_frameUtc(std::make_shared<int64_t>(m_source.utcNow())) {
    m_replay.gameVersion = Engine::Application::version();
    m_replay.seed = options.seed.value_or(1);
    m_replay.scene = options.scene;
    m_replay.startUtc = *m_frameUtc;
    m_replay.localOffset = m_source.localOffset();
    m_replay.prefs = ReadDataFile(world.dataFolder() / "prefs.json");
    m_replay.save = ReadDataFile(world.dataFolder() / "save");
    world.clock() = HeldClock(m_frameUtc, m_replay.localOffset);
    // The tap captures `this`, so the recorder must stay where it is while connected.
    m_tap = world.GetSystem<Engine::InputSystem>().SetTap(
        [this](const Engine::InputEvent& e) { m_pending.push_back(e); });
}

// Updates the held clock before the length check, so the game's time goes on even when the ride
// has become too long to record.
void ReplayRecorder::BeforeStep(float dt) {
    *m_frameUtc = m_source.utcNow();
    if (m_tooLong || m_replay.frames.size() >= k_MaxRecordedFrames) {
        m_tooLong = true;
        m_pending.clear();
        return;
    }
    ReplayFrame& frame = m_replay.frames.emplace_back();
    frame.dt = dt;
    frame.utc = *m_frameUtc;
    frame.events = std::move(m_pending);
    // A moved-from vector has unspecified contents, so it is cleared before it collects the next
    // frame's input.
    m_pending.clear();
    const int width = Engine::Screen::width(), height = Engine::Screen::height();
    // The last size starts at 0 by 0, so the first frame records the real one; later frames leave
    // theirs at zero until it changes.
    if (width != m_screenWidth || height != m_screenHeight) {
        frame.screenWidth = m_screenWidth = width;
        frame.screenHeight = m_screenHeight = height;
    }
}

std::optional<fs::path> ReplayRecorder::Finish() {
    m_tap.Disconnect();
    m_replay.endHash = Engine::StateHash(m_world);
    const std::string hash = HashText(m_replay.endHash);
    if (m_tooLong) {
        Engine::Log::Warning("[REPLAY] Ride ended with state hash " + hash +
                             "; longer than a replay holds, not recorded");
        return std::nullopt;
    }
    const fs::path folder = m_world.dataFolder() / "replays";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path name = NextName(folder, StampOf(m_replay.startUtc));
    const fs::path file = folder / name;
    // The first problem wins: a folder error, then a lack of free names. The write is tried only
    // when neither occurred.
    std::string error = ec ? ec.message() : name.empty() ? "99 rides in that second already" : "";
    if (!error.empty() || !Engine::WriteFileAtomically(file, EncodeReplay(m_replay), &error)) {
        Engine::Log::Error("[REPLAY] Ride ended with state hash " + hash +
                           "; cannot write its replay into " + folder.string() + ": " + error);
        return std::nullopt;
    }
    // Comes after a successful write, so a failed one does not cost an older ride.
    Prune(folder);
    Engine::Log::Info("[REPLAY] Ride ended with state hash " + hash + ", recorded in " +
                      file.string());
    return file;
}

std::optional<uint64_t> PlayReplay(const Replay& replay, std::string& error) {
    TemporaryFolder folder;
    if (folder.path().empty()) {
        error = "cannot make a temporary data folder";
        return std::nullopt;
    }
    // A file the ride began without is not created, so the game again finds it missing.
    for (auto [name, bytes] : {std::pair{"prefs.json", &replay.prefs}, {"save", &replay.save}})
        if (*bytes && !Engine::WriteFileAtomically(folder.path() / name, **bytes, &error)) {
            error = std::string("cannot set up ") + name + ": " + error;
            return std::nullopt;
        }
    Options options;
    options.headless = true;
    options.seed = replay.seed;
    options.scene = replay.scene;
    options.dataDir = folder.path().string();
    GameSession session(options, Engine::PlatformKind::Headless);
    Engine::World& world = session.world();
    auto utc = std::make_shared<int64_t>(replay.startUtc);
    // Set before the scene loads, so that code run while building it reads the ride's start time,
    // as it did under the recorder.
    world.clock() = HeldClock(utc, replay.localOffset);
    if (!session.LoadFirstScene()) {
        error = "the replay starts in an unknown scene '" + replay.scene + "'";
        return std::nullopt;
    }
    auto& input = world.GetSystem<Engine::InputSystem>();
    // The UI gets its pointer, wheel and typed text from the input layer, as in the window.
    Engine::InputSystem::TapConnection ui = Engine::UI::ConnectUI(world);
    // Size, input and clock all go in before the step, because the recorder took them just before
    // the step they belong to.
    for (const ReplayFrame& frame : replay.frames) {
        if (frame.screenWidth > 0 && frame.screenHeight > 0)
            Engine::Screen::SetResolution(frame.screenWidth, frame.screenHeight);
        for (const Engine::InputEvent& e : frame.events)
            Engine::Apply(input, e);
        *utc = frame.utc;
        world.Step(frame.dt);
    }
    return Engine::StateHash(world);
}

int RunReplay(const Options& options) {
    std::string error;
    // The file is named by the player: a link to it is followed.
    std::error_code ec;
    const fs::path path = fs::canonical(options.replay, ec);
    // Reads at most 64 MiB. If the path could not be resolved, nothing is read and `error` stays
    // empty, so the message below leaves out its colon.
    auto bytes = ec ? std::nullopt : Engine::ReadWholeFile(path, size_t(64) << 20, &error);
    if (!bytes) {
        std::fprintf(stderr, "manehaven: cannot read the replay %s%s%s\n", options.replay.c_str(),
                     error.empty() ? "" : ": ", error.c_str());
        return 2;
    }
    std::optional<Replay> replay = DecodeReplay(*bytes, Engine::Application::version(), error);
    if (!replay) {
        std::fprintf(stderr, "manehaven: %s: %s\n", options.replay.c_str(), error.c_str());
        return 1;
    }
    std::optional<uint64_t> hash = PlayReplay(*replay, error);
    if (!hash) {
        std::fprintf(stderr, "manehaven: %s: %s\n", options.replay.c_str(), error.c_str());
        return 1;
    }
    std::printf("state hash %s\n", HashText(*hash).c_str());
    // The hash is already printed by now, so a mismatch still shows it on standard output, with
    // exit code 1.
    if (*hash != replay->endHash) {
        std::fprintf(stderr, "manehaven: %s: the replay ended in state %s, the ride in %s\n",
                     options.replay.c_str(), HashText(*hash).c_str(),
                     HashText(replay->endHash).c_str());
        return 1;
    }
    return 0;
}

} // namespace App
