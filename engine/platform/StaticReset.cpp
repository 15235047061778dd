/*
 * Keeps reset callbacks in a function-local static, built on first use, so registrations during
 * static initialisation find it ready.
 */
#include "engine/platform/StaticReset.h"

#include <vector>

namespace Engine {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
} // namespace

StaticReset::StaticReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void StaticReset::RunAll() {
    for (auto& r : Resets())
        r();
}

} // namespace Engine
