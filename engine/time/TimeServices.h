#pragma once
// The clocks and generators the short forms in Time.h, Random.h and WallClock.h act on. The
// world that is current implements it and binds itself while it is current.

#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace Engine {

class TimeServices {
public:
    virtual TimeState& time() = 0;
    virtual RandomState& random() = 0;
    virtual WallClockSource& clock() = 0;

    /// The bound services; calling a short form with none bound is an engine bug (aborts).
    static TimeServices& current();
    /// Binds (or, with null, unbinds) the services the short forms act on.
    static void Bind(TimeServices* services);

protected:
    ~TimeServices() = default;
};

} // namespace Engine
