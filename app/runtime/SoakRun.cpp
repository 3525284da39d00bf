/*
 * Plays the game with a seeded random player and turns what happened into a report and an exit
 * status. RunSoak calls PlaySoak, which fills one SoakResult, and hands that to SoakReport for the
 * text. In the loop the player acts first, then the runtime steps, then the clock, frame count and
 * active scene are noted. A log sink writes errors into the same result as they are logged, which
 * is why it is added before the runtime starts and removed before the result is returned.
 * FrameTimes takes one measurement per step and answers percentiles from its counters.
 */
#include "app/runtime/SoakRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "app/runtime/GameRuntime.h"
#include "app/runtime/SoakPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace app {

namespace {

// Caps the ordered list of scenes; the visit and change counts go on past it.
constexpr std::size_t kScenesListed = 60;
// Caps the error texts kept; the error count goes on past it.
constexpr std::size_t kErrorsKept = 10;
constexpr double kProgressEverySeconds = 60;

// The format must take exactly one double. Text beyond 63 characters is cut off.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Inside single quotes a shell takes text literally, so a quote within the argument has to close
// them, stand escaped and open them again: it's becomes 'it'\''s'. An empty argument becomes ''
// and so still counts as an argument.
std::string Quoted(const std::string& arg) {
    if (!arg.empty() && arg.find_first_of(" \t\"'\\$") == std::string::npos) return arg;
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

void FrameTimes::Add(double seconds) {
    ++count_;
    max_ = std::max(max_, seconds);
    // Times under 1 µs, zero included, are raised to 1 µs, since the logarithm of zero has no
    // finite value. For 0.016 s the logarithm is about -1.796, so decades is 4.204 and the bucket
    // 84.
    const double decades = std::log10(std::max(seconds, 1e-6)) + 6;  // 0 at 1 µs
    const int bucket = static_cast<int>(decades * kPerDecade);
    // The clamp makes the last bucket open-ended: 100 s gives 160 and lands in 159.
    buckets_[std::clamp(bucket, 0, kBuckets - 1)]++;
}

double FrameTimes::Percentile(double fraction) const {
    if (count_ == 0) return 0;
    // The rank of the frame looked for, rounded up: 0.5 of 5 frames is the 3rd. It is at least 1,
    // because a rank of 0 would be met by the first bucket even when that is empty.
    const long long wanted = std::max<long long>(1, static_cast<long long>(std::ceil(fraction * count_)));
    long long seen = 0;
    for (int i = 0; i < kBuckets; ++i) {
        // Bucket 84 ends at 10^(85/20 - 6), about 0.0178 s, so a 16 ms frame may be reported as up
        // to 17.8 ms. The last bucket has no upper edge, so the maximum stands in for it.
        seen += buckets_[i];
        // The bucket's upper edge, never above the slowest frame seen.
        if (seen >= wanted)
            return i == kBuckets - 1 ? max_ : std::min(max_, std::pow(10.0, (i + 1.0) / kPerDecade - 6));
    }
    return max_;
}

SoakResult PlaySoak(GameRuntime& runtime) {
    const Options& options = runtime.options();
    SoakResult result;
    // Without a given seed one is drawn here; it is kept in the result so that the report can name
    // it.
    result.seed = options.seedGiven ? options.seed : std::random_device{}() ^ static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    SoakPlayer player(result.seed);

    // The sink holds references to result and player, both locals of this function, so it must not
    // outlive them. Being added before Start, it also counts errors logged while the game starts.
    const int sink = eng::Log::AddSink([&](const eng::LogLine& line) {
        if (line.level != eng::LogLevel::Error) return;
        // Tested before the count goes up, so the moves are copied at the first error alone and
        // later ones do not overwrite them.
        if (result.errors == 0)
            result.actionsBeforeFirstError.assign(player.recent().begin(), player.recent().end());
        ++result.errors;
        if (result.firstErrors.size() < kErrorsKept)
            result.firstErrors.push_back(Format("%.3f ", result.gameSeconds) + line.text);
    });

    // Taken before Start, so start-up time counts towards the wall limit.
    const auto wallStart = std::chrono::steady_clock::now();
    const auto wall = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(); };
    if (!runtime.Start()) {
        result.startFailed = true;
    } else {
        eng::World& world = runtime.world();
        std::string scene;
        // Compares names, so reloading the active scene goes unnoticed. Going A, B, A lists three
        // scenes, counts A twice and B once, and makes two changes: the first scene is no change.
        const auto noteScene = [&] {
            const std::string& now = world.scenes().GetActiveScene().name;
            if (now == scene) return;
            if (!scene.empty()) ++result.sceneChanges;
            scene = now;
            result.sceneVisits[scene]++;
            if (result.scenes.size() < kScenesListed) result.scenes.push_back(scene);
        };
        noteScene();
        double nextProgress = kProgressEverySeconds;
        // The small tolerance keeps a game clock that ends a rounding error short of the span from
        // costing one more frame.
        while (result.gameSeconds + 1e-9 < options.soakSeconds) {
            // Looked at between frames, so a slow step can overrun the limit. Zero or less means
            // no limit.
            if (options.soakWallLimit > 0 && wall() >= options.soakWallLimit) {
                result.wallLimited = true;
                break;
            }
            player.Step(world, world.time().unscaledTime);
            // The clock is read after the player has acted, so the measurement covers the
            // runtime's step alone.
            const auto before = std::chrono::steady_clock::now();
            const bool goOn = runtime.Step(options.frameTime);
            result.frameTimes.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
            ++result.frames;
            // The sink stamps errors with this value, so an error logged during a step carries the
            // time at which the previous step ended.
            result.gameSeconds = world.time().unscaledTime;
            noteScene();
            // A long soak says now and then where it is; the wall clock
            // only decides when, never what the player does.
            if (wall() >= nextProgress) {
                nextProgress += kProgressEverySeconds;
                std::printf("Soak: %.0f s of wall time, %.0f s of game time, in %s, %d scene changes, %d errors\n",
                            wall(), result.gameSeconds, scene.c_str(), result.sceneChanges, result.errors);
                std::fflush(stdout);
            }
            if (!goOn) {
                // A false from Step is not taken as a quit by itself; the world is asked. A quit
                // does not fail the run, as passed() looks at start-up and errors.
                result.quit = world.quitRequested();
                if (result.quit) result.actionsBeforeQuit.assign(player.recent().begin(), player.recent().end());
                break;
            }
        }
        player.ReleaseAll();
    }
    result.wallSeconds = wall();
    result.actions = player.actionCount();
    result.digest = player.digest();
    eng::Log::RemoveSink(sink);
    return result;
}

std::string SoakReport(const SoakResult& r, const GameRuntime& runtime) {
    const Options& o = runtime.options();
    std::string out = "Soak: seed " + std::to_string(r.seed) + ", " + Format("%.2f", r.gameSeconds) +
                      " s of game time in " + std::to_string(r.frames) + " frames, " +
                      Format("%.2f", r.wallSeconds) + " s of wall time, " + std::to_string(r.actions) + " actions\n";
    out += "Soak: scenes visited:";
    for (std::size_t i = 0; i < r.scenes.size(); ++i) out += (i ? ", " : " ") + r.scenes[i];
    if (r.scenes.size() >= kScenesListed) out += ", ...";
    out += " (" + std::to_string(r.sceneChanges) + " changes;";
    for (const auto& [name, count] : r.sceneVisits) out += " " + name + " " + std::to_string(count);
    out += ")\n";
    const auto ms = [](double s) { return Format("%.3f", s * 1000); };
    out += "Soak: frame time ms: p50 " + ms(r.frameTimes.Percentile(0.5)) + ", p90 " +
           ms(r.frameTimes.Percentile(0.9)) + ", p99 " + ms(r.frameTimes.Percentile(0.99)) + ", p99.9 " +
           ms(r.frameTimes.Percentile(0.999)) + ", max " + ms(r.frameTimes.max()) + "\n";
    char digest[32];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(r.digest));
    out += std::string("Soak: digest ") + digest + "\n";
    if (r.quit) {
        // Whatever quit is the player's last few moves: a control it should keep off.
        out += "Soak: the game quit before the time was up, after:\n";
        for (const std::string& a : r.actionsBeforeQuit) out += "  " + a + "\n";
    }
    // A passing run gets no replay command; a quit, if there was one, has been reported above.
    if (r.passed()) return out + "Soak: passed\n";

    if (r.startFailed) out += "Soak: FAILED: the game did not start\n";
    if (r.errors > 0) {
        out += "Soak: FAILED: " + std::to_string(r.errors) + " console error(s):\n";
        for (const std::string& e : r.firstErrors) out += "  " + e + "\n";
        out += "Soak: what it did before the first error:\n";
        for (const std::string& a : r.actionsBeforeFirstError) out += "  " + a + "\n";
    }
    std::string replay = "horror --headless";
    if (!o.scene.empty()) replay += " --scene " + Quoted(o.scene);
    // Cut short by the wall clock, the same frames are the ones up to where it got.
    replay += " --soak " + (r.wallLimited ? Format("%.6f", r.gameSeconds) : Format("%g", o.soakSeconds)) +
              " --seed " + std::to_string(r.seed);
    if (o.frameTime != 1.0f / 60.0f) replay += " --frame-time " + Format("%g", o.frameTime);
    if (o.touch) replay += " --touch";
    for (const std::string& a : o.hostArgs) replay += " " + Quoted(a);
    if (!o.worldClockUrl.empty()) replay += " --world-clock-url " + Quoted(o.worldClockUrl);
    out += "Soak: replay (from a data folder as this run found it; the test's starts empty): " + replay +
           (o.dataDir.empty() ? "" : " --data " + Quoted(o.dataDir)) + "\n";
    return out;
}

int RunSoak(GameRuntime& runtime) {
    const SoakResult result = PlaySoak(runtime);
    // Not printf: the report holds logged text, where a percent sign would be read as a
    // conversion.
    std::fputs(SoakReport(result, runtime).c_str(), stdout);
    std::fflush(stdout);
    return result.passed() ? 0 : 1;
}

}  // namespace app
