#pragma once
// One console for the whole game: information, warning and error lines.
// Tests attach a LogCapture to read what was written.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines are echoed to standard output (errors and warnings to standard error)
    // unless silenced; tests silence the echo and read a capture instead.
    static void SetEcho(bool echo);
    static bool Echo();
    // Echoes only lines of this level and above (--quiet: warnings and
    // errors still show). Captures always see every line.
    static void SetEchoLevel(LogLevel lowest);
    static LogLevel EchoLevel();

    using Sink = std::function<void(const LogLine&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line written while it is alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    int CountContaining(std::string_view fragment) const;
    void Clear() { lines_.clear(); }
    std::string Text() const;

private:
    std::vector<LogLine> lines_;
    int id_;
};

const char* LogLevelName(LogLevel level);

// Outside text (a command-line argument, a line of a file, a host answer) as
// it goes into a console line: in double quotes, with quotes, backslashes,
// control characters, NUL and bytes that are not UTF-8 escaped ("\x1b"),
// and cut after 160 bytes, so the line stays one readable line whatever the
// text held.
std::string QuoteForLog(std::string_view text);

}  // namespace eng
