#pragma once
// Recording a ride into a replay and playing one back (see ReplayFile.h for the file).
//
// A recorder taps the world's InputSystem, so it records whatever feeds it: the window (its
// keys, pointer, touches and controllers, and the UI's pointer, wheel and typed text, which
// reach the UI through the InputSystem), a script's keys and axes, a test. Each frame's record
// is the input fed since the previous step, the frame time of the step, the wall clock, which
// the recorder holds still for the whole frame so that the replay can give the game the very
// same readings, and the screen size when it changed. Playback runs headless in a fresh
// temporary data folder holding the data files the ride started with, with the UI connected
// to the InputSystem as the window connects it: the player's own progress is never touched
// by a replay.
//
// Not recorded: what a script does to the game without input (its clicks and grants); a run
// that used them replays differently.

#include "app/CommandLine.h"
#include "app/ReplayFile.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"
#include "engine/time/WallClock.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace App {

/// How many rides the replays folder keeps; the oldest go first.
inline constexpr int k_KeptReplays = 5;
/// A ride longer than this (an hour at 60 frames a second) is not recorded.
inline constexpr size_t k_MaxRecordedFrames = 60 * 60 * 60;

/// The hash as sixteen lower-case hex digits, as the log and --replay print it.
std::string HashText(uint64_t hash);

class ReplayRecorder {
public:
    /// Starts a ride's record: takes the data files as they are now. Make it before the first
    /// scene loads; the world must outlive the recorder.
    ReplayRecorder(Engine::World& world, const Options& options);
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Call right before world.Step(dt): the input fed since the last call belongs to it.
    void BeforeStep(float dt);
    /// Ends the ride: logs its state hash and writes the replay into the data folder's
    /// replays/ (pruned to k_KeptReplays). The file written, or nothing (logged) when the ride
    /// was too long or the write failed.
    std::optional<std::filesystem::path> Finish();

    const Replay& replay() const { return m_replay; }

private:
    Engine::World& m_world;
    Engine::WallClockSource m_source;
    std::shared_ptr<int64_t> m_frameUtc;
    Replay m_replay;
    std::vector<Engine::InputEvent> m_pending;
    bool m_tooLong = false;
    int m_screenWidth = 0, m_screenHeight = 0; // the last size recorded
    Engine::InputSystem::TapConnection m_tap;
};

/// Plays a replay headless; the state hash at its end, or nothing with `error` set.
std::optional<uint64_t> PlayReplay(const Replay& replay, std::string& error);

/// --replay: reads, checks and plays the file, prints its hash; the process exit code (0 when
/// the hash is the recorded one).
int RunReplay(const Options& options);

} // namespace App
