#pragma once
// The soak: the game runs headless from its start scene while a seeded
// random player plays it (SoakPlayer.h), for a span of game time. Any console
// error fails the run; a sanitizer report or a crash ends the process with
// its own status. At the end it prints its seed, the scenes it went through,
// the frame-time percentiles, a digest of what it did, and on a failure the
// command that replays it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace app {

class GameRuntime;

// Wall time of frames, in buckets a twentieth of a decade wide from 1 µs to
// 100 s: an hour's soak keeps the same few hundred counters, not every frame.
class FrameTimes {
public:
    void Add(double seconds);
    // The smallest time at or below which `fraction` of the frames lie,
    // to within a bucket (about 12 %); 0 with no frames.
    double Percentile(double fraction) const;
    double max() const { return max_; }
    long long count() const { return count_; }

private:
    static constexpr int kPerDecade = 20;
    static constexpr int kBuckets = 8 * kPerDecade;
    long long buckets_[kBuckets] = {};
    long long count_ = 0;
    double max_ = 0;
};

struct SoakResult {
    std::uint64_t seed = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    long long frames = 0;
    int actions = 0;
    std::uint64_t digest = 0;
    std::vector<std::string> scenes;  // in the order entered (the first ones, if many)
    std::map<std::string, int> sceneVisits;
    int sceneChanges = 0;
    FrameTimes frameTimes;
    int errors = 0;
    std::vector<std::string> firstErrors;
    std::vector<std::string> actionsBeforeFirstError;
    bool quit = false;         // the game asked to quit before the time was up
    std::vector<std::string> actionsBeforeQuit;
    bool wallLimited = false;  // --wall-limit ended it first
    bool startFailed = false;
    bool passed() const { return !startFailed && errors == 0; }
};

// Plays the soak the runtime's options describe and returns what happened;
// the runtime must not have been started.
SoakResult PlaySoak(GameRuntime& runtime);
// The report lines, as printed.
std::string SoakReport(const SoakResult& result, const GameRuntime& runtime);
// PlaySoak, the report on standard output, and the exit status: 0 passed, 1 failed.
int RunSoak(GameRuntime& runtime);

}  // namespace app
