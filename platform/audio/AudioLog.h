#pragma once
// A record of every sound the game asked for, kept in every mode (also with
// no sound card), so tests can check what a player would have heard.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

enum class AudioPlayKind { Play, OneShot, AtPoint };

struct AudioLogEntry {
    std::string clip;       // the clip's name, e.g. "gen:footstep_wood"
    float volume = 1.0f;    // as asked for: source volume times the one-shot scale
    Vec3 position{0, 0, 0};
    float time = 0.0f;      // game time when it started
    AudioPlayKind kind = AudioPlayKind::Play;
    float spatialBlend = 0.0f;
    std::string source;     // the playing object's name; empty for a sound at a point
};

class AudioLog {
public:
    static void Record(AudioLogEntry entry);
    static const std::deque<AudioLogEntry>& Entries();
    static void Clear();

    // Entries whose clip name contains `fragment`.
    static std::vector<AudioLogEntry> Matching(std::string_view fragment);
    static int Count(std::string_view fragment);
    // The newest entry, or null when nothing played.
    static const AudioLogEntry* Last();

    // Oldest entries are dropped beyond this many (a long run stays small).
    static void SetCapacity(size_t capacity);
    static size_t Capacity();
};

const char* AudioPlayKindName(AudioPlayKind kind);

}  // namespace eng
