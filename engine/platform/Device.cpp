/*
 * Finds the data folder and the device identifier, and gives the rest of the engine free functions
 * over the current world's device settings. Whatever goes through State() or
 * PlatformServices::current() needs bound services and acts on the world bound at that moment.
 * DefaultDataFolder and ResolveDeviceId do not go through them: they work from the environment,
 * files and random bytes.
 */
#include "engine/platform/Device.h"

#include "engine/crypto/Crypto.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlatformServices.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace Engine {

namespace {
DeviceSettings& State() {
    return PlatformServices::current().device();
}

std::string Trim(std::string s) {
    // std::isspace is undefined for negative values, so each char is taken as unsigned.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() of the reverse iterator points just past the last non-space: for "ab\n" it is the
    // newline, so only that is erased.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// Gives 32 hex digits, two for each of 16 bytes, or an empty string when no random bytes can be
// had.
std::string RandomHexId() {
    std::uint8_t bytes[16];
    if (!Crypto::RandomBytes(bytes))
        return {};
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (std::uint8_t b : bytes) {
        // High half first: 0xA7 gives 'a' (10), then '7'.
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}
} // namespace

namespace Device {
std::filesystem::path DefaultDataFolder() {
    // A variable set to an empty string counts as unset, here and below.
    if (const char* dir = std::getenv("MANEHAVEN_DATA_DIR"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "manehaven";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "manehaven";
    return std::filesystem::current_path() / "manehaven-data";
}

// The first source with a non-empty text wins; a file that is blank or over 4096 bytes falls
// through to the next.
std::string ResolveDeviceId(const std::filesystem::path& dataFolder) {
    if (const char* env = std::getenv("MANEHAVEN_DEVICE_ID"); env && *env)
        return env;
    // The system's id file is often a link into /var or /run: follow it to where it leads.
    std::error_code ec;
    // ReadWholeFile refuses a symbolic link, hence canonical() first; if that fails, ec is set and
    // the result is ignored.
    if (auto machine = ReadWholeFile(std::filesystem::canonical("/etc/machine-id", ec), 4096);
        !ec && machine) {
        std::string id = Trim(*machine);
        if (!id.empty())
            return id;
    }
    std::filesystem::path stored = dataFolder / "device-id";
    if (auto text = ReadWholeFile(stored, 4096)) {
        std::string id = Trim(*text);
        if (!id.empty())
            return id;
    }
    std::string id = RandomHexId();
    if (id.empty()) {
        Log::Error("[DEVICE] No random source for a device identifier");
        // Returned without being stored, so a later call tries the random source again.
        return "unknown-device";
    }
    std::string error;
    // A failed write is only logged; the new identifier still serves this caller.
    if (!WriteFileAtomically(stored, id, &error))
        Log::Error("[DEVICE] Cannot store the device identifier: " + error);
    return id;
}

const std::filesystem::path& dataFolder() {
    return PlatformServices::current().dataFolder();
}
const std::string& uniqueIdentifier() {
    return PlatformServices::current().deviceId();
}
} // namespace Device

namespace Screen {
int width() {
    return State().screenWidth;
}
int height() {
    return State().screenHeight;
}
void SetResolution(int w, int h) {
    // One bad side refuses both: 0x720 leaves width and height as they were.
    if (w < 1 || h < 1) {
        Log::Warning("[DEVICE] Refused screen size " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    State().screenWidth = w;
    State().screenHeight = h;
}
int sleepTimeout() {
    return State().sleepTimeout;
}
void SetSleepTimeout(int value) {
    State().sleepTimeout = value;
}
} // namespace Screen

namespace Application {
PlatformKind platform() {
    return State().platform;
}
void SetPlatform(PlatformKind kind) {
    State().platform = kind;
}
void OpenURL(const std::string& url) {
    Log::Info("[APP] Open URL: " + url);
    State().openedUrls.push_back(url);
}
// This is the live list, not a copy: a later OpenURL may invalidate iterators into it.
const std::vector<std::string>& openedUrls() {
    return State().openedUrls;
}
void Quit() {
    PlatformServices::current().RequestQuit();
}
const std::string& version() {
    static const std::string v = "0.1.0";
    return v;
}
} // namespace Application

namespace QualitySettings {
const std::vector<std::string>& names() {
    static const std::vector<std::string> n = {"Low", "Medium", "High"};
    return n;
}
int GetQualityLevel() {
    return State().qualityLevel;
}
void SetQualityLevel(int level) {
    // With three names the range is 0 to 2, so 5 becomes 2 and -1 becomes 0.
    State().qualityLevel = std::clamp(level, 0, int(names().size()) - 1);
}
} // namespace QualitySettings

} // namespace Engine
