#include "platform/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace eng {
namespace {
struct LogState {
    std::mutex mutex;
    bool echo = true;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};
LogState& State() {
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
        std::lock_guard lock(State().mutex);
        sinks = State().sinks;
        echo = State().echo;
    }
    if (echo) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        if (level == LogLevel::Info) {
            std::fprintf(out, "%s\n", line.text.c_str());
        } else {
            std::fprintf(out, "[%s] %s\n", LogLevelName(level), line.text.c_str());
        }
        std::fflush(out);
    }
    for (auto& [id, sink] : sinks) sink(line);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

bool Log::Echo() {
    std::lock_guard lock(State().mutex);
    return State().echo;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

LogCapture::LogCapture() {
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

}  // namespace eng
