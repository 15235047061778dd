#pragma once
// The device the game runs on: data folder, unique identifier, screen, platform, quality
// levels, links and quitting.
//
// Data folder: WorldConfig::dataFolder, else $MANEHAVEN_DATA_DIR, else
// $XDG_DATA_HOME/manehaven, else ~/.local/share/manehaven; created on demand.
// Device identifier: WorldConfig::deviceId, else $MANEHAVEN_DEVICE_ID, else /etc/machine-id,
// else a random id stored in the data folder as "device-id". It is never logged.

#include "engine/platform/Cursor.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

enum class PlatformKind { Desktop, Headless };

/// Per-world device settings (so tests never see each other's).
struct DeviceSettings {
    int sleepTimeout = -2;
    PlatformKind platform = PlatformKind::Headless;
    std::vector<std::string> openedUrls;
    int qualityLevel = 2;
    int screenWidth = 1280; // pixels; the desktop backend sets the window's drawable size
    int screenHeight = 720;
    CursorState cursor;
};

namespace Device {
std::filesystem::path DefaultDataFolder();
std::string ResolveDeviceId(const std::filesystem::path& dataFolder);

/// The current world's values.
const std::filesystem::path& dataFolder();
const std::string& uniqueIdentifier();
} // namespace Device

namespace Screen {
/// The screen (or window) size in pixels that cameras and canvases lay out for.
int width();
int height();
/// Sizes below 1x1 are refused with a warning.
void SetResolution(int width, int height);
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
int sleepTimeout();
void SetSleepTimeout(int value);
} // namespace Screen

namespace Application {
PlatformKind platform();
void SetPlatform(PlatformKind kind);
/// Logs the link; the desktop backend opens it in the user's browser.
void OpenURL(const std::string& url);
/// Links opened so far (tests and scripts read them).
const std::vector<std::string>& openedUrls();
void Quit();
const std::string& version();
} // namespace Application

namespace QualitySettings {
const std::vector<std::string>& names();
int GetQualityLevel();
void SetQualityLevel(int level);
} // namespace QualitySettings

} // namespace Engine
