/*
 * Turns a Replay into a compact byte string and back. The head holds a magic, the format, the game
 * version and the total length; the start state, the frames, the end hash and a CRC-32 follow.
 * Decoding checks from the outside in: magic, version, length and checksum, and only then the
 * contents, each count being tested before memory is reserved for it. Writer and Reader mirror
 * each other call for call, so a change to the order or width of a field has to be made on both
 * sides and calls for a new format version.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace App {

namespace {

constexpr char k_Magic[4] = {'M', 'H', 'R', 'P'};
// Stands in the length field for "no file", which keeps a missing file apart from an empty one of
// length 0.
constexpr uint32_t k_Absent = 0xFFFFFFFFu;

// Builds the table of the common reflected CRC-32 at compile time, one entry per byte value. For i
// = 128, seven shifts bring c down to 1, and the eighth step turns it into 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

uint32_t Crc32(std::string_view bytes) {
    static constexpr std::array<uint32_t, 256> k_Table = MakeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = k_Table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

class Writer {
public:
    void Bytes(std::string_view b) { out.append(b); }
    // Writes the low byte first whatever the machine's byte order: the 16-bit value 0x0102 becomes
    // 02 01.
    template <class T> void Fixed(T v) {
        auto u = std::bit_cast<std::make_unsigned_t<T>>(v);
        for (size_t i = 0; i < sizeof u; ++i)
            out.push_back(char((uint64_t(u) >> (8 * i)) & 0xFF));
    }
    void Float(float f) { Fixed(std::bit_cast<uint32_t>(f)); }
    // Seven bits to a byte, lowest first, with the top bit set while more follow. 300 becomes AC
    // 02, and 0 still takes one byte.
    void Varint(uint64_t v) {
        for (; v >= 0x80; v >>= 7)
            out.push_back(char((v & 0x7F) | 0x80));
        out.push_back(char(v));
    }
    // Folds the sign into the lowest bit so that small steps either way stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    void ZigZag(int64_t v) { Varint((uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
    // The size is cast to Length, so the text must fit it: 255 bytes for uint8_t, 65535 for
    // uint16_t.
    template <class Length> void Text(std::string_view s) {
        Fixed(Length(s.size()));
        Bytes(s);
    }
    void OptionalBlob(const std::optional<std::string>& b) {
        Fixed(b ? uint32_t(b->size()) : k_Absent);
        if (b)
            Bytes(*b);
    }
    std::string out;
};

// Reads within the bytes it was given; any read past the end sets `failed` and yields zeros.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}
    bool failed = false;
    size_t left() const { return m_bytes.size() - m_at; }

    std::string_view Bytes(size_t n) {
        // Comparing with what is left avoids adding to the position, which a huge n could
        // overflow. A failure is permanent: later reads fail too, so callers may check once after
        // several reads.
        if (failed || n > left()) {
            failed = true;
            return {};
        }
        std::string_view b = m_bytes.substr(m_at, n);
        m_at += n;
        return b;
    }
    template <class T> T Fixed() {
        std::string_view b = Bytes(sizeof(T));
        std::make_unsigned_t<T> u = 0;
        // After a failed read b is empty, the loop does not run and the value is 0.
        for (size_t i = 0; i < b.size(); ++i)
            u |= std::make_unsigned_t<T>(uint64_t(uint8_t(b[i])) << (8 * i));
        return std::bit_cast<T>(u);
    }
    float Float() { return std::bit_cast<float>(Fixed<uint32_t>()); }
    uint64_t Varint() {
        uint64_t v = 0;
        // Shifts 0 to 63 allow ten bytes; a tenth that still announces another is a failure. AC 02
        // gives 0x2C + (2 << 7) = 300.
        for (int shift = 0; shift < 64; shift += 7) {
            std::string_view b = Bytes(1);
            if (b.empty())
                return 0;
            v |= uint64_t(uint8_t(b[0]) & 0x7F) << shift;
            if (!(uint8_t(b[0]) & 0x80))
                return v;
        }
        failed = true;
        return 0;
    }
    int64_t ZigZag() {
        uint64_t v = Varint();
        // The lowest bit selects the sign: 3 gives 1 ^ -1 = -2.
        return int64_t(v >> 1) ^ -int64_t(v & 1);
    }
    template <class Length> std::string Text() { return std::string(Bytes(Fixed<Length>())); }
    std::optional<std::string> OptionalBlob() {
        // A failed read gives 0, not the absent mark, so the result is an empty string and
        // `failed` has to tell the difference.
        uint32_t n = Fixed<uint32_t>();
        if (n == k_Absent)
            return std::nullopt;
        return std::string(Bytes(n));
    }

private:
    std::string_view m_bytes;
    size_t m_at = 0;
};

using Kind = Engine::InputEvent::Kind;

// These four tests decide which fields follow an event's kind, for writing and reading alike, so
// both sides stay in step. Changing one changes the file format.
bool HasName(Kind k) {
    return k == Kind::PressButton || k == Kind::ReleaseButton || k == Kind::SetAxis ||
           k == Kind::ClearAxis;
}
bool HasFinger(Kind k) {
    return k == Kind::BeginTouch || k == Kind::MoveTouch || k == Kind::EndTouch ||
           k == Kind::CancelTouch;
}
bool HasPosition(Kind k) {
    return k == Kind::Pointer || k == Kind::BeginTouch || k == Kind::MoveTouch ||
           k == Kind::UIPointerDown || k == Kind::UIPointerMove || k == Kind::UIPointerUp ||
           k == Kind::UIScroll;
}
bool HasKey(Kind k) {
    return k == Kind::PressKey || k == Kind::ReleaseKey;
}

void WriteEvent(Writer& w, const Engine::InputEvent& e) {
    w.Fixed(uint8_t(e.kind));
    if (HasKey(e.kind))
        w.Fixed(uint8_t(e.key));
    if (HasName(e.kind))
        w.Text<uint8_t>(std::string_view(e.name).substr(0, 255));
    if (e.kind == Kind::UIText)
        w.Text<uint16_t>(std::string_view(e.name).substr(0, 0xFFFF));
    if (e.kind == Kind::SetAxis)
        w.Float(e.value);
    if (HasFinger(e.kind))
        w.Fixed(int32_t(e.finger));
    if (HasPosition(e.kind)) {
        w.Float(e.position.x);
        w.Float(e.position.y);
    }
}

// False (with the reason) for a field no recorder writes.
bool ReadEvent(Reader& r, Engine::InputEvent& e, std::string& error) {
    uint8_t kind = r.Fixed<uint8_t>();
    // Checked before the cast, so that no value outside the enum gets through. A read past the end
    // is not reported here; DecodeReplay finds it in `failed`.
    if (!r.failed && kind >= Engine::InputEvent::k_KindCount) {
        error = "an input event of unknown kind " + std::to_string(kind);
        return false;
    }
    e.kind = Kind(kind);
    if (HasKey(e.kind)) {
        uint8_t key = r.Fixed<uint8_t>();
        if (!r.failed && key >= Engine::k_KeyCount) {
            error = "an unknown key " + std::to_string(key);
            return false;
        }
        e.key = Engine::Key(key);
    }
    if (HasName(e.kind))
        e.name = r.Text<uint8_t>();
    if (e.kind == Kind::UIText)
        e.name = r.Text<uint16_t>();
    if (e.kind == Kind::SetAxis)
        e.value = r.Float();
    if (HasFinger(e.kind))
        e.finger = r.Fixed<int32_t>();
    // Braces fix the order of evaluation from left to right, so x is read before y, as written.
    if (HasPosition(e.kind))
        e.position = {r.Float(), r.Float()};
    return true;
}

// The smallest a frame can be: its time, a wall-clock step, its flags and an event count.
constexpr size_t k_SmallestFrame = 7;
constexpr uint8_t k_ScreenSizeFollows = 1;

} // namespace

std::string EncodeReplay(const Replay& replay) {
    Writer w;
    w.Bytes({k_Magic, sizeof k_Magic});
    w.Fixed(k_ReplayFormatVersion);
    w.Text<uint16_t>(replay.gameVersion);
    const size_t lengthAt = w.out.size();
    w.Fixed(uint64_t(0)); // patched below
    w.Fixed(replay.seed);
    w.Text<uint16_t>(replay.scene);
    w.Fixed(replay.startUtc);
    w.Fixed(replay.localOffset);
    w.OptionalBlob(replay.prefs);
    w.OptionalBlob(replay.save);
    w.Fixed(uint32_t(replay.frames.size()));
    int64_t utc = replay.startUtc;
    for (const ReplayFrame& f : replay.frames) {
        w.Float(f.dt);
        // Stored as the step from the previous frame, the first one from startUtc, so an unchanged
        // clock costs a single byte.
        w.ZigZag(f.utc - utc);
        utc = f.utc;
        const bool resized = f.screenWidth > 0 && f.screenHeight > 0;
        w.Fixed(uint8_t(resized ? k_ScreenSizeFollows : 0));
        if (resized) {
            // Limited to what 16 bits hold: a width of 70000 would be stored as 65535.
            w.Fixed(uint16_t(std::min(f.screenWidth, 0xFFFF)));
            w.Fixed(uint16_t(std::min(f.screenHeight, 0xFFFF)));
        }
        w.Varint(f.events.size());
        for (const Engine::InputEvent& e : f.events)
            WriteEvent(w, e);
    }
    w.Fixed(replay.endHash);
    // The total counts the checksum still to come. It is patched in before the CRC is computed, so
    // the checksum covers it too.
    const uint64_t total = w.out.size() + sizeof(uint32_t);
    for (size_t i = 0; i < sizeof total; ++i)
        w.out[lengthAt + i] = char((total >> (8 * i)) & 0xFF);
    w.Fixed(Crc32(w.out));
    return std::move(w.out);
}

std::optional<Replay> DecodeReplay(std::string_view bytes, std::string_view expectedVersion,
                                   std::string& error) {
    Reader r(bytes);
    if (r.Bytes(sizeof k_Magic) != std::string_view(k_Magic, sizeof k_Magic)) {
        error = "not a replay file";
        return std::nullopt;
    }
    Replay replay;
    const uint16_t format = r.Fixed<uint16_t>();
    replay.gameVersion = r.Text<uint16_t>();
    if (r.failed) {
        error = "the replay is cut off (" + std::to_string(bytes.size()) + " bytes)";
        return std::nullopt;
    }
    // Compared before the length and checksum, so a replay from another version is named as such
    // and not called damaged.
    if (replay.gameVersion != expectedVersion || format != k_ReplayFormatVersion) {
        error = "the replay was made by Manehaven " + replay.gameVersion + " (replay format " +
                std::to_string(format) + "); this is Manehaven " + std::string(expectedVersion) +
                " (replay format " + std::to_string(k_ReplayFormatVersion) +
                "), which cannot play it" +
                (format == 1 ? " (format 1 kept no menu clicks, wheel or typed text)" : "");
        return std::nullopt;
    }
    const uint64_t total = r.Fixed<uint64_t>();
    if (r.failed || total > bytes.size()) {
        error = "the replay is cut off (" + std::to_string(bytes.size()) + " of " +
                std::to_string(total) + " bytes)";
        return std::nullopt;
    }
    // Past this test the total equals the size and is at least four bytes, so the subtraction
    // below cannot wrap.
    if (total < bytes.size() || total < sizeof(uint32_t)) {
        error = "the replay is damaged (" + std::to_string(bytes.size() - total) +
                " bytes past its end)";
        return std::nullopt;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - sizeof(uint32_t));
    if (Reader tail(bytes.substr(body.size())); tail.Fixed<uint32_t>() != Crc32(body)) {
        error = "the replay is damaged (its checksum does not match)";
        return std::nullopt;
    }
    Reader b(body);
    // Skips as many bytes as r has consumed, on a reader that ends before the checksum.
    b.Bytes(bytes.size() - r.left()); // the head, read and checked above
    replay.seed = b.Fixed<uint64_t>();
    replay.scene = b.Text<uint16_t>();
    replay.startUtc = b.Fixed<int64_t>();
    replay.localOffset = b.Fixed<int64_t>();
    replay.prefs = b.OptionalBlob();
    replay.save = b.OptionalBlob();
    const uint32_t frames = b.Fixed<uint32_t>();
    // Tested before the resize, so a false count cannot claim a huge allocation: 70 bytes left
    // allow at most 10 frames.
    if (b.failed || frames > b.left() / k_SmallestFrame) {
        error = "the replay is damaged (a frame count of " + std::to_string(frames) + ")";
        return std::nullopt;
    }
    replay.frames.resize(frames);
    int64_t utc = replay.startUtc;
    for (ReplayFrame& f : replay.frames) {
        f.dt = b.Float();
        utc += b.ZigZag();
        f.utc = utc;
        const uint8_t flags = b.Fixed<uint8_t>();
        if (flags & k_ScreenSizeFollows) {
            f.screenWidth = b.Fixed<uint16_t>();
            f.screenHeight = b.Fixed<uint16_t>();
        }
        const uint64_t events = b.Varint();
        // An event takes at least its kind byte, so there cannot be more events than bytes left.
        // The frame time must lie above 0 and at most 1, and unknown flag bits are refused.
        if (b.failed || !std::isfinite(f.dt) || f.dt <= 0 || f.dt > 1 || events > b.left() ||
            (flags & ~k_ScreenSizeFollows) != 0 ||
            ((flags & k_ScreenSizeFollows) && (f.screenWidth == 0 || f.screenHeight == 0))) {
            error = "the replay is damaged (a frame out of range)";
            return std::nullopt;
        }
        f.events.resize(events);
        for (Engine::InputEvent& e : f.events)
            if (!ReadEvent(b, e, error)) {
                error = "the replay is damaged (" + error + ")";
                return std::nullopt;
            }
    }
    replay.endHash = b.Fixed<uint64_t>();
    // Also catches events that ran past the end, and refuses bytes left over after the hash.
    if (b.failed || b.left() != 0) {
        error = "the replay is damaged (its frames do not fill it)";
        return std::nullopt;
    }
    return replay;
}

} // namespace App
