/*
 * Keeps one process-wide history of sounds, oldest first, cut to a capacity. Record appends and
 * drops from the front, while the lookups scan or peek at the same deque without changing it.
 */
#include "platform/audio/AudioLog.h"

namespace eng {
namespace {
struct LogState {
    std::deque<AudioLogEntry> entries;
    size_t capacity = 4096;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void AudioLog::Record(AudioLogEntry entry) {
    auto& s = State();
    s.entries.push_back(std::move(entry));
    while (s.entries.size() > s.capacity) s.entries.pop_front();
}

const std::deque<AudioLogEntry>& AudioLog::Entries() { return State().entries; }

void AudioLog::Clear() { State().entries.clear(); }

std::vector<AudioLogEntry> AudioLog::Matching(std::string_view fragment) {
    std::vector<AudioLogEntry> out;
    for (const auto& e : State().entries) {
        // The match is case-sensitive, and an empty fragment matches every entry.
        if (e.clip.find(fragment) != std::string::npos) out.push_back(e);
    }
    return out;
}

int AudioLog::Count(std::string_view fragment) {
    int n = 0;
    for (const auto& e : State().entries) n += e.clip.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// The pointer refers into the log itself: it goes bad once that entry is dropped or the log is
// cleared, so copy what must last.
const AudioLogEntry* AudioLog::Last() {
    auto& entries = State().entries;
    return entries.empty() ? nullptr : &entries.back();
}

void AudioLog::SetCapacity(size_t capacity) {
    auto& s = State();
    // At least one entry is kept, so Last() still finds something right after a Record.
    s.capacity = capacity < 1 ? 1 : capacity;
    while (s.entries.size() > s.capacity) s.entries.pop_front();
}

size_t AudioLog::Capacity() { return State().capacity; }

const char* AudioPlayKindName(AudioPlayKind kind) {
    switch (kind) {
        case AudioPlayKind::Play: return "play";
        case AudioPlayKind::OneShot: return "one-shot";
        case AudioPlayKind::AtPoint: return "at-point";
    }
    return "play";
}

}  // namespace eng
