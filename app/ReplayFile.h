#pragma once
// A replay: what a ride started from (the game's version, seed, first scene, the data files
// and the wall clock) and every frame's input and frame time, enough to play the ride again
// and land in the same state. Encoded as a small binary file, little-endian throughout:
//
//   offset  size  content
//   0       4     magic "MHRP"
//   4       2     format version (k_ReplayFormatVersion)
//   6       2+n   game version text (u16 length, then UTF-8)
//   .       8     total file length in bytes (a shorter file was cut off)
//   .       8     seed of the random generators
//   .       2+n   first scene (u16 length, then the name; empty: the game's first scene)
//   .       8     wall clock at the start, seconds since 1970 UTC (i64)
//   .       8     local time offset, seconds (i64)
//   .       4+n   prefs.json as it was at the start (u32 length, 0xFFFFFFFF: there was none)
//   .       4+n   save as it was at the start (the same)
//   .       4     frame count
//   .       ...   frames: f32 frame time, varint zigzag wall-clock step in seconds, u8 flags
//                 (bit 0: the screen size follows, u16 width and u16 height in pixels; the
//                 other bits are 0), varint event count, then the events: u8 kind
//                 (InputEvent::Kind) and its fields (key: u8; name: u8 length + bytes; typed
//                 text: u16 length + UTF-8; value: f32; finger: i32; position: 2 f32)
//   .       8     state hash at the end of the recorded ride
//   end-4   4     CRC-32 (IEEE) of every byte before it
//
// The header up to the game version keeps its layout in every format version, so a replay of
// another version is always recognised as one and refused by name. Format 1 had no screen
// sizes and none of the UI's events (pointer, wheel, typed text): its menus cannot replay.

#include "engine/input/InputEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace App {

inline constexpr uint16_t k_ReplayFormatVersion = 2;

struct ReplayFrame {
    float dt = 0;
    int64_t utc = 0; // the wall clock the frame's step saw
    /// The screen size in pixels from this frame on (the UI lays out and hit-tests by it);
    /// 0: as the frame before (the first frame always has one).
    int screenWidth = 0, screenHeight = 0;
    std::vector<Engine::InputEvent> events;
};

struct Replay {
    std::string gameVersion;
    uint64_t seed = 1;
    std::string scene;
    int64_t startUtc = 0;
    int64_t localOffset = 0;
    std::optional<std::string> prefs, save;
    std::vector<ReplayFrame> frames;
    uint64_t endHash = 0;
};

std::string EncodeReplay(const Replay& replay);

/// The replay, or nothing with `error` saying why in a sentence: not a replay, made by another
/// version (naming it), cut off, damaged (the checksum), or a field out of its range.
/// `expectedVersion` is the running game's version.
std::optional<Replay> DecodeReplay(std::string_view bytes, std::string_view expectedVersion,
                                   std::string& error);

} // namespace App
