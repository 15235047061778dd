/*
 * Holds a non-owning pointer to the bound services; Bind must precede current(), which logs and
 * aborts while it is null.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/platform/Log.h"

#include <cstdlib>

namespace Engine {

namespace {
PlatformServices* s_bound = nullptr;
}

PlatformServices& PlatformServices::current() {
    if (!s_bound) {
        Log::Error("[ENGINE] No world exists");
        std::abort();
    }
    return *s_bound;
}

void PlatformServices::Bind(PlatformServices* services) {
    s_bound = services;
}

} // namespace Engine
