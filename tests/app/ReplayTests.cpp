// Replays: a scripted ride recorded through the input layer and played back headless lands in
// the state the ride ended in; files of another version, cut off or damaged are refused.

#include "app/GameScriptHost.h"
#include "app/GameSession.h"
#include "app/Replay.h"
#include "app/ScriptRunner.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Device.h"
#include "engine/scene/Find.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputFeed.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// The fixed reading both recording paths give the world's clock, so a recorded ride does not
// depend on the moment the test runs.
constexpr int64_t k_Now = 1'800'000'000;

// Gives each test a temporary data folder and a way to record a scripted ride into it. The
// recorder writes its files below that folder, so the tests can look for them there.
class ReplayTest : public ::testing::Test {
protected:
    /// Rides the open world with the keys and axes of `scriptText`, recording; the file.
    fs::path Record(const std::string& scriptText, App::Replay* recorded = nullptr) {
        // The seed and the scene set here are read back from the decoded file by the round-trip
        // test, so a change here has to be made there too.
        App::Options options;
        options.headless = true;
        options.seed = 7;
        options.scene = "OpenWorld";
        options.dataDir = folder.string();
        std::string error;
        std::optional<App::Script> script = App::ParseScript(scriptText, error);
        EXPECT_TRUE(script) << error;
        App::GameSession session(options, Engine::PlatformKind::Headless);
        Engine::World& world = session.world();
        // The clock is fixed before the recorder is built and before the first scene loads, so no
        // part of the ride sees another time.
        world.clock() = Engine::WallClockSource::Fixed(k_Now);
        App::ReplayRecorder recorder(world, options);
        EXPECT_TRUE(session.LoadFirstScene());
        App::GameScriptHost host;
        App::ScriptRunner runner(std::move(*script), host, session.log());
        // The frame limit ends the loop even for a script that has no quit line.
        for (int frame = 0; frame < 600 && !runner.quitRequested(); ++frame) {
            // Script times are measured in unscaled time, so a change of the game's time scale
            // does not shift when a line runs.
            EXPECT_TRUE(runner.Tick(world.time().unscaledTime)) << runner.failure();
            // A quit leaves before BeforeStep, so the frame that asks for it is neither recorded
            // nor stepped. Recorded frames and steps of the world stay equal in number.
            if (runner.quitRequested())
                break;
            // Runs after the script has fed this frame's input and before the step that consumes
            // it, with the same dt as the step. Swapping the two calls would file the input under
            // the wrong frame.
            recorder.BeforeStep(options.dt);
            world.Step(options.dt);
        }
        // Finish comes before the reads of replay() below, which take the end hash of the
        // completed ride.
        std::optional<fs::path> file = recorder.Finish();
        EXPECT_TRUE(session.log().Contains("[REPLAY] Ride ended with state hash " +
                                           App::HashText(recorder.replay().endHash)));
        // The recorder is local to this method, so the caller gets a copy to compare with what the
        // file decodes to.
        if (recorded)
            *recorded = recorder.replay();
        // If no file was written the path is empty. The callers notice it, since an empty path
        // does not exist and its bytes do not decode.
        return file.value_or(fs::path());
    }

    // Must stay declared above folder: members are initialised in order of declaration, and folder
    // takes its value from temp.
    Engine::Testing::TempFolder temp{"manehaven-replay-test"};
    const fs::path& folder = temp.path();
};

// The last number of the axis and hold lines is a duration. Vertical is held from 0.1 to 1.3,
// Horizontal from 0.5 to 1.1 and LeftShift from 0.8 to 1.2, so all three overlap between 0.8 and
// 1.1 and the replay has to restore combined input, not just single keys.
const char* const k_Ride = "at 0.1 axis Vertical 1 1.2\n"
                           "at 0.5 axis Horizontal -0.7 0.6\n"
                           "at 0.8 hold LeftShift 0.4\n"
                           "at 1.6 key Space\n"
                           "at 2.0 quit\n";

// A file that cannot be read becomes an empty string, which DecodeReplay refuses as not being a
// replay file, so callers need no separate check.
std::string Bytes(const fs::path& file) {
    return Engine::ReadWholeFile(file).value_or("");
}

} // namespace

// Takes one ride through the whole chain: record, decode, compare the input, play back, compare
// the end hash. The last step does it again through the command, which starts from the file's
// path.
TEST_F(ReplayTest, AReplayedRideEndsInTheRecordedState) {
    App::Replay recorded;
    const fs::path file = Record(k_Ride, &recorded);
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(file.parent_path(), folder / "replays");

    std::string error;
    std::optional<App::Replay> replay =
        App::DecodeReplay(Bytes(file), Engine::Application::version(), error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->seed, 7u);
    EXPECT_EQ(replay->scene, "OpenWorld");
    // The sizes are asserted first because the loop below indexes both lists with one counter.
    ASSERT_EQ(replay->frames.size(), recorded.frames.size());
    for (size_t i = 0; i < recorded.frames.size(); ++i)
        ASSERT_EQ(replay->frames[i].events, recorded.frames[i].events) << "frame " << i;

    std::optional<uint64_t> hash = App::PlayReplay(*replay, error);
    ASSERT_TRUE(hash) << error;
    // Compared as text so that a failure prints the hashes in the form the session log uses.
    EXPECT_EQ(App::HashText(*hash), App::HashText(recorded.endHash));

    // The input is what brought the ride there: without it the run ends elsewhere.
    for (App::ReplayFrame& f : replay->frames)
        f.events.clear();
    EXPECT_NE(App::PlayReplay(*replay, error), recorded.endHash);

    App::Options options;
    options.replay = file.string();
    EXPECT_EQ(App::RunReplay(options), 0);
}

// Derives its bad files from one good recording, so each differs from a valid replay in a known
// way. The message is checked as well as the refusal, since a file refused for the wrong reason
// would mislead the player.
TEST_F(ReplayTest, FilesOfAnotherVersionCutOffOrDamagedAreRefused) {
    App::Replay recorded;
    const std::string good = Bytes(Record(k_Ride, &recorded));
    ASSERT_GT(good.size(), 100u);
    // Set on the decoded form and encoded afresh in the table below, so the other version sits in
    // a file that is otherwise whole.
    recorded.gameVersion = "0.0.1-other";
    std::string flipped = good;
    // XOR with one bit changes the byte whatever its value was, and the length stays the same, so
    // this can only be reported as damage and not as a cut. The cast is needed because ^ on chars
    // yields an int.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x10);
    std::string grown = good + "x";
    std::string formatOne = good;
    // The rest of the file, its checksum included, stays as it was. The rows still expect the
    // format to be named, so the version has to be judged before the checksum.
    formatOne[4] = 1; // the format version, little-endian, after the magic
    formatOne[5] = 0;

    // The bytes are a std::string because replay data may hold zero bytes, where a C string would
    // end. The message is only a fragment to be found in the error. The cut at 7 bytes keeps the
    // magic and the two version bytes set above, so it gets past those checks and fails in the
    // head.
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "not a replay file"},
        {"another file", "PNG\x89 not a replay", "not a replay file"},
        {"another version", App::EncodeReplay(recorded),
         "the replay was made by Manehaven 0.0.1-other (replay format 2); this is Manehaven "},
        {"format 1", formatOne, "(replay format 1); this is Manehaven "},
        {"format 1, why", formatOne, "format 1 kept no menu clicks, wheel or typed text"},
        {"cut in the head", good.substr(0, 7), "the replay is cut off"},
        {"cut in the frames", good.substr(0, good.size() / 2), "the replay is cut off"},
        {"cut before the checksum", good.substr(0, good.size() - 1), "the replay is cut off"},
        {"a byte flipped", flipped, "the replay is damaged (its checksum does not match)"},
        {"bytes past its end", grown, "the replay is damaged (1 bytes past its end)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(App::DecodeReplay(c.bytes, Engine::Application::version(), error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }

    // The command refuses such a file with an exit code, and a missing one with another.
    const fs::path damaged = folder / "damaged.mhreplay";
    // Keeps the damaged bytes in a real file, so the command meets the same checksum error that
    // the table checks in memory.
    ASSERT_TRUE(Engine::WriteFileAtomically(damaged, flipped));
    App::Options options;
    options.replay = damaged.string();
    // 1 means the file was read but refused, 2 that it could not be found.
    EXPECT_EQ(App::RunReplay(options), 1);
    options.replay = (folder / "missing.mhreplay").string();
    EXPECT_EQ(App::RunReplay(options), 2);
}

// A session as the window plays it: from the main menu, the pointer clicks through the pages
// into the open world (fed as the window feeds a click: the pointer, the mouse button and the
// UI's pointer), the wheel turns and text is typed, then the horse rides. Recorded, written and
// replayed headless, it ends in the same state; without the UI's events it stays in the menus.
TEST_F(ReplayTest, ASessionThroughTheMenusReplaysToTheSameState) {
    // Both live outside the block because they are needed after the session, its world and the
    // recorder are gone.
    App::Replay recorded;
    fs::path file;
    { // the session ends before the replay starts, as it would in another process
        // No scene is set, unlike in Record, so the session starts in the main menu.
        App::Options options;
        options.headless = true;
        options.seed = 7;
        options.dataDir = folder.string();
        App::GameSession session(options, Engine::PlatformKind::Headless);
        Engine::World& world = session.world();
        world.clock() = Engine::WallClockSource::Fixed(k_Now);
        App::ReplayRecorder recorder(world, options);
        auto ui = Engine::UI::ConnectUI(world);
        ASSERT_TRUE(session.LoadFirstScene());
        auto& input = world.GetSystem<Engine::InputSystem>();
        // Each frame is a BeforeStep and Step pair, as in Record. Input fed between two calls of
        // this helper belongs to the next frame stepped.
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                recorder.BeforeStep(options.dt);
                world.Step(options.dt);
            }
        };
        // Clicks the centre of a widget's screen rectangle: a box at x 100 that is 40 wide is hit
        // at x 120. Move, press and release each get their own frame, since a press and release
        // within one frame would not be seen as a button held down. ASSERT_NE returns from this
        // lambda only, which is why the lambda must return void.
        const auto click = [&](const char* path) {
            Engine::SceneObject* widget = Engine::FindObject(path);
            ASSERT_NE(widget, nullptr) << path;
            const Engine::UI::Rect box = Engine::UI::ResolveScreenRect(*widget);
            const Engine::Vector2 at{box.x + box.width / 2, box.y + box.height / 2};
            // The position goes in twice, once as pointer state that gameplay reads and once as an
            // event for the UI. The press and the release are doubled the same way.
            input.SetPointerPosition(at);
            input.UIPointerMove(at);
            frames(1);
            input.PressMouseButton(0);
            input.UIPointerDown(at);
            frames(1);
            input.ReleaseMouseButton(0);
            input.UIPointerUp(at);
            // The extra frames give the page time to react before the next click looks up its
            // widget.
            frames(6);
        };
        frames(3);
        click("MainMenu/Canvas/RewardPage/Card/ClaimButton");
        click("MainMenu/Canvas/ConfirmationWindow/Card/DeclineButton");
        // No frame is stepped here, so the wheel and the text land in the same recorded frame as
        // the pointer move of the click that follows.
        input.UIScroll({0, -1});
        input.UITypeText("hay");
        click("MainMenu/Canvas/TitlePage/ModeButton");
        click("MainMenu/Canvas/ModeSelectionPage/OpenWorldButton");
        // Lets the scene change finish, which the assertion below confirms before the ride begins.
        frames(40);
        ASSERT_EQ(world.activeSceneName(), "OpenWorld");
        // The axis is not released again, so it is still held when the recording ends.
        input.SetAxis("Vertical", 1);
        frames(60);
        file = recorder.Finish().value_or(fs::path());
        recorded = recorder.replay();
        // A replay keeps the screen size with its frames, because the recorded click positions
        // only hit the same widgets on a screen of that size.
        EXPECT_EQ(recorded.frames.front().screenWidth, Engine::Screen::width());
    }

    std::string error;
    std::optional<App::Replay> replay =
        App::DecodeReplay(Bytes(file), Engine::Application::version(), error);
    ASSERT_TRUE(replay) << error;
    size_t uiEvents = 0;
    for (size_t i = 0; i < recorded.frames.size(); ++i) {
        ASSERT_EQ(replay->frames[i].events, recorded.frames[i].events) << "frame " << i;
        for (const Engine::InputEvent& e : recorded.frames[i].events)
            uiEvents += e.kind >= Engine::InputEvent::Kind::UIPointerDown;
    }
    // Four clicks with a move, a press and a release each, plus one scroll and one text, make 14.
    EXPECT_EQ(uiEvents, 4u * 3 + 2);
    std::optional<uint64_t> hash = App::PlayReplay(*replay, error);
    ASSERT_TRUE(hash) << error;
    EXPECT_EQ(App::HashText(*hash), App::HashText(recorded.endHash));

    // Removes the UI's events but leaves the pointer, mouse button and axis events, which shows
    // that those alone do not carry the run through the menus.
    for (App::ReplayFrame& f : replay->frames)
        std::erase_if(f.events, [](const Engine::InputEvent& e) {
            return e.kind >= Engine::InputEvent::Kind::UIPointerDown;
        });
    EXPECT_NE(App::PlayReplay(*replay, error), recorded.endHash);
}

// Records two rides more than the limit, so the oldest must be gone and the newest present. The
// rides share seed, script and clock reading, yet each needs a file of its own for the count to
// come out.
TEST_F(ReplayTest, TheReplaysFolderKeepsTheLastRides) {
    std::vector<fs::path> written;
    for (int ride = 0; ride < App::k_KeptReplays + 2; ++ride)
        written.push_back(Record("at 0.05 quit\n"));
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder / "replays"))
        kept += entry.path().extension() == ".mhreplay";
    EXPECT_EQ(kept, App::k_KeptReplays);
    EXPECT_FALSE(fs::exists(written.front()));
    EXPECT_TRUE(fs::exists(written.back()));
}

namespace {

// What a frame's sample shows of touches, the pointer and the mouse button a touch drives.
std::string Sample(const Engine::InputSystem& input) {
    // The three digits after m0 are held, went down and went up: 110 is a button pressed in this
    // frame, 001 one just released.
    std::string s = std::to_string(input.pointerPosition().x) + "," +
                    std::to_string(input.pointerPosition().y) +
                    " m0:" + std::to_string(input.key(Engine::Key::Mouse0)) +
                    std::to_string(input.keyDown(Engine::Key::Mouse0)) +
                    std::to_string(input.keyUp(Engine::Key::Mouse0)) +
                    " fire:" + std::to_string(input.buttonDown("Fire1"));
    // Each touch adds its finger, its phase as a number and its x, so the order of the touches
    // counts in the comparison too.
    for (const Engine::Touch& t : input.touches())
        s += " t" + std::to_string(t.fingerId) + ":" + std::to_string(int(t.phase)) + "@" +
             std::to_string(t.position.x);
    return s;
}

} // namespace

// Feeds one world by hand while a tap collects the events, then applies those events to a second
// world. Both are sampled after each frame and must agree.
TEST(ReplayInput, TouchesAndReleasesReplayAsTheyWereSampled) {
    // A touch presses Mouse0 and moves the pointer as part of itself: the tap must record the
    // touch alone, or a replay would feed those twice (and ReleaseAll's releases likewise).
    using Engine::InputEvent;
    std::vector<std::vector<InputEvent>> frames;
    std::vector<std::string> samples;
    {
        // The inner block destroys the first world before the second is built, so the two never
        // exist together.
        Engine::Testing::TestWorld tw;
        auto& input = tw.world().GetSystem<Engine::InputSystem>();
        // Writes into the last entry of frames, so an entry must exist before any input is fed.
        auto tap = input.SetTap([&](const InputEvent& e) { frames.back().push_back(e); });
        // One entry is one frame's input. Finger 3 lifts while finger 4 is still down, then direct
        // button, pointer and key input arrives on top of that touch, and ReleaseAll ends
        // everything at once. The empty last entry checks that nothing lingers a frame later.
        const std::vector<std::function<void()>> feeds = {
            [&] {
                input.BeginTouch(3, {100, 50});
            },
            [&] {
                input.MoveTouch(3, {120, 60});
                input.BeginTouch(4, {300, 40});
            },
            [&] { input.EndTouch(3); },
            [&] {
                input.PressButton("Fire1");
                input.SetPointerPosition({10, 10});
                input.PressKey(Engine::Key::Mouse0);
            },
            [&] { input.ReleaseAll(); },
            [] {},
        };
        for (const auto& feed : feeds) {
            // Opens the frame's list before the feed runs, as the tap needs it. A frame without
            // input still gets a list, which keeps the indexes of frames and samples equal.
            frames.emplace_back();
            feed();
            tw.StepFrames(1);
            samples.push_back(Sample(input));
        }
    }
    // One BeginTouch must give one event, although it also moves the pointer and presses Mouse0.
    ASSERT_EQ(frames[0].size(), 1u) << "the touch's own pointer and Mouse0 were recorded";
    Engine::Testing::TestWorld tw;
    auto& input = tw.world().GetSystem<Engine::InputSystem>();
    for (size_t i = 0; i < frames.size(); ++i) {
        for (const InputEvent& e : frames[i])
            Engine::Apply(input, e);
        // All events of a frame go in before its single step, just as in the first world, so that
        // went-down and went-up states fall into the same frame.
        tw.StepFrames(1);
        EXPECT_EQ(Sample(input), samples[i]) << "frame " << i;
    }
}
