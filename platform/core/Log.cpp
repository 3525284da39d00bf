/*
 * Sends log lines to the console and to registered sinks, and quotes outside text so that it fits
 * on such a line. The echo settings and the sinks sit in one state behind a mutex; Write copies
 * what it needs under the lock and does its output after letting go. LogCapture is itself a sink,
 * registered for as long as the object lives, and its queries scan the lines gathered so far.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace eng {
namespace {
struct LogState {
    std::mutex mutex;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
    int nextId = 1;
    // Ordered by id, and ids count up without reuse, so sinks run in the order they were added.
    std::map<int, Log::Sink> sinks;
};
LogState& LogStore() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    std::map<int, Sink> sinks;
    bool echo;
    {
        std::lock_guard lock(LogStore().mutex);
        // Copied so the sinks run without the lock. The mutex is not recursive: a sink that logs,
        // or adds or removes a sink, would otherwise block on it.
        sinks = LogStore().sinks;
        // Relies on LogLevel being declared from least to most severe.
        echo = LogStore().echo && level >= LogStore().echoLevel;
    }
    if (echo) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        if (level != LogLevel::Info) std::fprintf(out, "[%s] ", LogLevelName(level));
        // The whole text, also past a NUL byte.
        std::fwrite(line.text.data(), 1, line.text.size(), out);
        std::fputc('\n', out);
        std::fflush(out);
    }
    for (auto& [id, sink] : sinks) sink(line);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(LogStore().mutex);
    LogStore().echo = echo;
}

bool Log::Echo() {
    std::lock_guard lock(LogStore().mutex);
    return LogStore().echo;
}

void Log::SetEchoLevel(LogLevel lowest) {
    std::lock_guard lock(LogStore().mutex);
    LogStore().echoLevel = lowest;
}

LogLevel Log::EchoLevel() {
    std::lock_guard lock(LogStore().mutex);
    return LogStore().echoLevel;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(LogStore().mutex);
    int id = LogStore().nextId++;
    LogStore().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(LogStore().mutex);
    LogStore().sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink holds the address of this object, which is why a capture cannot be copied and must
    // unregister before it goes away.
    id_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

int LogCapture::CountContaining(std::string_view fragment) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

std::string LogCapture::Text() const {
    std::string all;
    for (auto& l : lines_) {
        all += l.text;
        all += '\n';
    }
    return all;
}

namespace {

constexpr size_t kLongestQuoted = 160;

// Length of the well-formed UTF-8 sequence at text[i], or 0.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; 0x80 to
    // 0xBF only continue a sequence and cannot start one.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;       // overlong
        if (lead == 0xED) high = 0x9F;      // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;       // overlong
        if (lead == 0xF4) high = 0x8F;      // past U+10FFFF
    } else {
        return 0;
    }
    // Must come before the next bytes are read; a sequence cut off by the end of the text counts
    // as malformed.
    if (i + length > text.size()) return 0;
    // The narrowed range does its work here: E0 80 80 fails because 0x80 is below 0xA0.
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

void AppendEscaped(std::string& out, unsigned char c) {
    // An escape takes four characters and the closing NUL. The unsigned parameter keeps 0xff from
    // being widened to a negative number and printed with more digits.
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
    out += escaped;
}

}  // namespace

std::string QuoteForLog(std::string_view text) {
    std::string out = "\"";
    size_t i = 0;
    while (i < text.size()) {
        // Counts bytes read, not written: 160 control characters become 640 characters of output.
        // A character that starts at byte 159 is still copied whole, and a text of exactly 160
        // bytes gets no dots.
        if (i >= kLongestQuoted) {
            out += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7f) {
            AppendEscaped(out, c);
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (size_t n = Utf8Length(text, i)) {
            out.append(text.substr(i, n));  // whole characters only, never cut inside one
            i += n;
        } else {
            // Only the one byte is escaped and the scan resumes right after it, so C3 followed by
            // "(" gives \xc3 and then a plain "(".
            AppendEscaped(out, c);
            ++i;
        }
    }
    return out + "\"";
}

}  // namespace eng
