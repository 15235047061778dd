/*
 * Sends each log line to stderr, if enabled, and then to the registered sinks in the order they
 * were added. One process-wide LogState holds the sink pointers without owning them; a
 * SinkRegistration token takes its sink out again when destroyed, so the token must not outlive
 * the sink. LogCapture and FileLogSink are two such sinks, one keeping lines in memory and one
 * appending them to a file.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {
struct LogState {
    std::vector<LogSink*> sinks;
    bool stderrEnabled = true;
};
LogState& State() {
    // Built on first use, so logging also works while other static objects are still being
    // constructed.
    static LogState s;
    return s;
}
} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

namespace Log {
void Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    if (s.stderrEnabled)
        std::fprintf(stderr, "%s: %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    // A sink may unregister itself while writing; walk a copy.
    std::vector<LogSink*> sinks = s.sinks;
    for (LogSink* sink : sinks)
        sink->Write(level, text);
}
void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}
void SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

SinkRegistration AddSink(LogSink& sink) {
    State().sinks.push_back(&sink);
    return SinkRegistration(&sink);
}
SinkRegistration& SinkRegistration::operator=(SinkRegistration&& o) noexcept {
    // Without this test a self-move would unregister the token's own sink.
    if (this != &o) {
        this->~SinkRegistration();
        m_sink = std::exchange(o.m_sink, nullptr);
    }
    return *this;
}
SinkRegistration::~SinkRegistration() {
    // An empty or moved-from token has nothing to unregister.
    if (!m_sink)
        return;
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), m_sink), sinks.end());
    m_sink = nullptr;
}
} // namespace Log

void LogCapture::Write(LogLevel level, std::string_view text) {
    m_lines.push_back({level, std::string(text)});
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts lines, not occurrences: "a" in the single line "banana" gives 1. An empty text matches
// every line.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

int LogCapture::CountAtLevel(LogLevel level) const {
    return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(),
                                          [&](const Line& l) { return l.level == level; }));
}

FileLogSink::FileLogSink(const std::string& path) : m_file(std::fopen(path.c_str(), "a")) {}

FileLogSink::~FileLogSink() {
    if (m_file)
        std::fclose(m_file);
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    // If the file could not be opened, lines are dropped silently; isOpen() tells the caller.
    if (!m_file)
        return;
    std::fprintf(m_file, "%s: %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
    // Flushing each line hands it to the system at once, so it is not lost in the buffer if the
    // game crashes.
    std::fflush(m_file);
}

} // namespace Engine
