/*
 * Holds the one process-wide pointer to the bound services, without owning them, and aborts when
 * it is null on use.
 */
#include "engine/time/TimeServices.h"

#include "engine/platform/Log.h"

#include <cstdlib>

namespace Engine {

namespace {
TimeServices* s_bound = nullptr;
}

TimeServices& TimeServices::current() {
    if (!s_bound) {
        Log::Error("[ENGINE] No world exists");
        std::abort();
    }
    return *s_bound;
}

void TimeServices::Bind(TimeServices* services) {
    s_bound = services;
}

} // namespace Engine
