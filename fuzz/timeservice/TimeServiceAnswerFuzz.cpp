// Feeds arbitrary bytes to the reader of the time service's answer, as the
// timed unlock reads it, with the service's own format. Beyond "no crash, no
// hang", it checks what the reader promises: a refusal says why; a moment it
// accepts is a real one, with an offset a clock can show, that the
// preference store's round-trip form keeps exactly and that moves by a
// minute without wrapping.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/FuzzCheck.h"
#include "game/flow/DateTimeText.h"
#include "game/flow/WorldClockAnswer.h"

namespace {

constexpr std::string_view kServiceFormat = "yyyy-MM-dd'T'HH:mmzzz";

constexpr fuzz::Checker Check{"time service answer fuzz"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto when = game::ReadWorldClockAnswer(answer, kServiceFormat, error);
    if (!when) {
        Check(!error.empty(), "a refusal without a reason");
        return 0;
    }
    Check(when->offsetMinutes > -24 * 60 && when->offsetMinutes < 24 * 60, "an offset of a day or more");
    const std::string kept = game::DateTimeText::RoundTrip(*when);
    const auto back = game::DateTimeText::ParseRoundTrip(kept);
    Check(back.has_value(), "the stored form does not read back");
    Check(back->unixTicks == when->unixTicks && back->offsetMinutes == when->offsetMinutes,
          "the stored form reads back as another moment");
    const game::DateTime later = when->Plus(60);
    Check(later.unixTicks - when->unixTicks == 60 * game::DateTime::kTicksPerSecond, "a minute later wraps");
    Check(when->Second() >= 0 && when->Second() < 60, "a second of the minute outside 0..59");
    (void)game::DateTimeText::Display(*when);
    return 0;
}
