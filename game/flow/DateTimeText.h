#pragma once
// Moments in time as the timed unlock reads and stores them: an instant plus
// the offset from UTC its wall clock was shown in. Texts follow the custom
// date formats of the time service ("yyyy-MM-dd'T'HH:mmzzz") and the
// round-trip form kept in the preference store
// ("2027-03-02T19:45:12.1234567+08:00").
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct DateTime {
    int64_t unixTicks = 0;  // 100 ns since 1970-01-01 UTC
    int offsetMinutes = 0;  // of the wall clock it is shown in

    static constexpr int64_t kTicksPerSecond = 10000000;

    static DateTime FromTimePoint(std::chrono::system_clock::time_point when, int offsetMinutes);
    // The same instant, `seconds` later (earlier when negative).
    DateTime Plus(double seconds) const;
    // Seconds from `other` to this.
    double SecondsSince(const DateTime& other) const;
    // Second of the minute on its wall clock.
    int Second() const;
};

namespace DateTimeText {

// Reads `text` by a custom format made of yyyy, MM, dd, HH, mm, ss, f..f
// (fractions), zzz (+hh:mm, or Z), 'quoted' or \escaped literals and other
// characters that stand for themselves. Nothing when the text does not fit
// or names no real moment.
std::optional<DateTime> Parse(std::string_view text, std::string_view format);

// The round-trip form, and its reader.
std::string RoundTrip(const DateTime& when);
std::optional<DateTime> ParseRoundTrip(std::string_view text);

// "2027/03/02 19:45:12" on its wall clock.
std::string Display(const DateTime& when);

}  // namespace DateTimeText
}  // namespace game
