/*
 * Converts between an instant in 100 ns ticks and calendar text. Parse walks the format and the
 * text side by side, gathers the parts in a Civil and lets FromCivil check them and take the
 * offset off; ToCivil goes the other way for RoundTrip, Display and Second. ParseRoundTrip is
 * Parse with the layout that RoundTrip prints, so those two must change together.
 */
#include "game/flow/DateTimeText.h"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

using namespace std::chrono;

constexpr int64_t kTicksPerMinute = DateTime::kTicksPerSecond * 60;
constexpr int64_t kTicksPerDay = kTicksPerMinute * 60 * 24;

// Parts of the wall clock, with the offset already added. The defaults stand for what a format
// leaves out: one with just HH and mm gives a time on 1 January of year 1.
struct Civil {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;  // ticks within the second
};

// Rounds down where C++ division rounds towards zero: one tick before 1970 is day -1, not day 0,
// so the time within the day stays non-negative.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

Civil ToCivil(const DateTime& when) {
    // Tick 0 with an offset of 480 minutes becomes 08:00 on 1 January 1970.
    int64_t local = when.unixTicks + static_cast<int64_t>(when.offsetMinutes) * kTicksPerMinute;
    int64_t days = FloorDiv(local, kTicksPerDay);
    int64_t inDay = local - days * kTicksPerDay;
    year_month_day ymd{sys_days{std::chrono::days{days}}};
    Civil c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    c.hour = static_cast<int>(inDay / (kTicksPerMinute * 60));
    c.minute = static_cast<int>(inDay / kTicksPerMinute % 60);
    c.second = static_cast<int>(inDay / DateTime::kTicksPerSecond % 60);
    c.fraction = inDay % DateTime::kTicksPerSecond;
    return c;
}

std::optional<DateTime> FromCivil(const Civil& c, int offsetMinutes) {
    year_month_day ymd{year{c.year}, month{static_cast<unsigned>(c.month)}, day{static_cast<unsigned>(c.day)}};
    // ok() turns down dates such as 30 February. Upper bounds are enough for the time because
    // Digits never yields a negative number; a second of 60 is refused.
    if (!ymd.ok() || c.year < 1 || c.hour > 23 || c.minute > 59 || c.second > 59) return std::nullopt;
    int64_t days = sys_days{ymd}.time_since_epoch().count();
    int64_t local = days * kTicksPerDay + (static_cast<int64_t>(c.hour) * 60 + c.minute) * kTicksPerMinute +
                    c.second * DateTime::kTicksPerSecond + c.fraction;
    return DateTime{local - static_cast<int64_t>(offsetMinutes) * kTicksPerMinute, offsetMinutes};
}

// Reads exactly `count` digits.
bool Digits(std::string_view text, size_t& at, size_t count, int64_t& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        char ch = text[at + i];
        if (ch < '0' || ch > '9') return false;
        out = out * 10 + (ch - '0');
    }
    // The position moves only after a full match; on failure `out` may already be overwritten.
    at += count;
    return true;
}

// Takes Z as zero, or a sign with hh:mm: "-03:30" gives -(3 * 60 + 30) = -210 minutes.
bool Offset(std::string_view text, size_t& at, int& minutes) {
    if (at < text.size() && text[at] == 'Z') {
        ++at;
        minutes = 0;
        return true;
    }
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return false;
    int sign = text[at++] == '-' ? -1 : 1;
    int64_t h = 0, m = 0;
    if (!Digits(text, at, 2, h) || at >= text.size() || text[at++] != ':' || !Digits(text, at, 2, m)) return false;
    if (h > 14 || m > 59) return false;
    minutes = sign * static_cast<int>(h * 60 + m);
    return true;
}

// Length of the run of equal characters starting at `at`, which must lie inside the format: 4 for
// "yyyy-MM".
size_t RunOf(std::string_view format, size_t at) {
    size_t n = 1;
    while (at + n < format.size() && format[at + n] == format[at]) ++n;
    return n;
}

}  // namespace

DateTime DateTime::FromTimePoint(system_clock::time_point when, int offsetMinutes) {
    return {duration_cast<nanoseconds>(when.time_since_epoch()).count() / 100, offsetMinutes};
}

DateTime DateTime::Plus(double seconds) const {
    // Rounded to the nearest tick, since cutting the product could lose one.
    return {unixTicks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)), offsetMinutes};
}

double DateTime::SecondsSince(const DateTime& other) const {
    // The ticks are subtracted as integers first. Present-day counts are above 2^53, where a
    // double no longer holds each tick.
    return static_cast<double>(unixTicks - other.unixTicks) / kTicksPerSecond;
}

int DateTime::Second() const { return ToCivil(*this).second; }

std::optional<DateTime> DateTimeText::Parse(std::string_view text, std::string_view format) {
    Civil c;
    int offset = 0;
    size_t at = 0;
    for (size_t f = 0; f < format.size();) {
        char token = format[f];
        size_t run = RunOf(format, f);
        int64_t v = 0;
        if (token == '\'') {
            size_t close = format.find('\'', f + 1);
            if (close == std::string_view::npos) return std::nullopt;
            std::string_view literal = format.substr(f + 1, close - f - 1);
            // `at` never passes the end of the text, so substr does not throw; a text that is too
            // short gives a shorter piece and fails the comparison.
            if (text.substr(at, literal.size()) != literal) return std::nullopt;
            at += literal.size();
            f = close + 1;
            continue;
        }
        // Steps over two format characters instead of a run, so an escaped format letter is
        // matched as itself.
        if (token == '\\' && f + 1 < format.size()) {
            if (at >= text.size() || text[at++] != format[f + 1]) return std::nullopt;
            f += 2;
            continue;
        }
        bool ok = true;
        // The comma stores the value even when Digits fails; the test of ok further down returns
        // before it is used.
        if (token == 'y' && run == 4) ok = Digits(text, at, 4, v), c.year = static_cast<int>(v);
        else if (token == 'M' && run == 2) ok = Digits(text, at, 2, v), c.month = static_cast<int>(v);
        else if (token == 'd' && run == 2) ok = Digits(text, at, 2, v), c.day = static_cast<int>(v);
        else if (token == 'H' && run == 2) ok = Digits(text, at, 2, v), c.hour = static_cast<int>(v);
        else if (token == 'm' && run == 2) ok = Digits(text, at, 2, v), c.minute = static_cast<int>(v);
        else if (token == 's' && run == 2) ok = Digits(text, at, 2, v), c.second = static_cast<int>(v);
        else if (token == 'f' && run <= 7) {
            ok = Digits(text, at, run, v);
            // Pads the fraction to seven digits: "5" read by a single f becomes 5000000 ticks,
            // half a second.
            for (size_t i = run; i < 7; ++i) v *= 10;
            c.fraction = v;
        } else if (token == 'z' && run == 3) {
            ok = Offset(text, at, offset);
        } else if (std::string_view("yMdHmsfz").find(token) != std::string_view::npos) {
            return std::nullopt;  // a width this reader does not know
        } else {
            for (size_t i = 0; i < run && ok; ++i) ok = at < text.size() && text[at++] == token;
        }
        if (!ok) return std::nullopt;
        f += run;
    }
    // Text left over is a failure. A format without zzz leaves the offset at 0, so its wall clock
    // is read as UTC.
    if (at != text.size()) return std::nullopt;
    return FromCivil(c, offset);
}

std::string DateTimeText::RoundTrip(const DateTime& when) {
    Civil c = ToCivil(when);
    // The sign is printed on its own, so the division below works on the magnitude: -210 gives
    // '-', 3 and 30.
    int off = when.offsetMinutes < 0 ? -when.offsetMinutes : when.offsetMinutes;
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second, static_cast<long long>(c.fraction), when.offsetMinutes < 0 ? '-' : '+', off / 60,
                  off % 60);
    return text;
}

std::optional<DateTime> DateTimeText::ParseRoundTrip(std::string_view text) {
    return Parse(text, "yyyy-MM-dd'T'HH:mm:ss.fffffffzzz");
}

std::string DateTimeText::Display(const DateTime& when) {
    // The fraction and the offset are not printed, so this text cannot restore the instant.
    Civil c = ToCivil(when);
    char text[96];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return text;
}

}  // namespace game
