#pragma once
// The platform state the short forms in Device.h and PreferenceStore.h act on. The world that
// is current implements it and binds itself while it is current, so this room never reaches up
// to the object model.

#include "engine/platform/Device.h"

#include <filesystem>
#include <string>

namespace Engine {

class PreferenceStore;

class PlatformServices {
public:
    virtual DeviceSettings& device() = 0;
    virtual const std::filesystem::path& dataFolder() = 0;
    virtual const std::string& deviceId() = 0;
    virtual PreferenceStore& prefs() = 0;
    virtual void RequestQuit() = 0;

    /// The bound services; calling a short form with none bound is an engine bug (aborts).
    static PlatformServices& current();
    /// Binds (or, with null, unbinds) the services the short forms act on.
    static void Bind(PlatformServices* services);

protected:
    ~PlatformServices() = default;
};

} // namespace Engine
