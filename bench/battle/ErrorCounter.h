#pragma once
// Errors logged during a battle benchmark's run: any one breaks its invariants, and a pooled
// item handed back twice is one of them.

#include "engine/platform/Log.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Bench {

class ErrorCounter final : public Engine::LogSink {
public:
    int64_t errors = 0;
    int64_t doubleReturns = 0;
    std::string first;
    void Write(Engine::LogLevel level, std::string_view text) override {
        if (level != Engine::LogLevel::Error)
            return;
        if (errors++ == 0)
            first = std::string(text);
        if (text.find("return an item to a pool") != std::string_view::npos)
            ++doubleReturns;
    }
};

} // namespace Bench
