#pragma once
// The engine log: three levels, any number of sinks. Texts carry the game's bracketed area tags
// ("[GAME] ..."); the log itself adds no prefix of its own to the text.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

/// Sinks stay registered until the returned token is destroyed.
class SinkRegistration {
public:
    SinkRegistration() = default;
    explicit SinkRegistration(LogSink* sink) : m_sink(sink) {}
    SinkRegistration(SinkRegistration&& o) noexcept : m_sink(std::exchange(o.m_sink, nullptr)) {}
    SinkRegistration& operator=(SinkRegistration&& o) noexcept;
    ~SinkRegistration();

private:
    LogSink* m_sink = nullptr;
};
[[nodiscard]] SinkRegistration AddSink(LogSink& sink);

/// Writing to stderr is on by default; tests turn it off to keep their output quiet.
void SetStderrEnabled(bool enabled);
} // namespace Log

/// Keeps every line written while it lives; the tests' window on the log.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture() : m_registration(Log::AddSink(*this)) {}
    void Write(LogLevel level, std::string_view text) override;

    const std::vector<Line>& lines() const { return m_lines; }
    /// True when some line contains the text.
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    int CountAtLevel(LogLevel level) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
    Log::SinkRegistration m_registration;
};

/// Appends every line to a file (the game writes one in its data folder).
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    void Write(LogLevel level, std::string_view text) override;
    bool isOpen() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
};

} // namespace Engine
