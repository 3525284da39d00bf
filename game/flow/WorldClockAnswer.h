#pragma once
// What a time service answers: a JSON object whose "currentDateTime" holds
// the time in the given custom format.
#include <optional>
#include <string>
#include <string_view>

#include "game/flow/DateTimeText.h"

namespace game {

// The moment the answer names; nothing (and why, in `error`) when the
// answer is not JSON, has no such field, or the field is no time.
std::optional<DateTime> ReadWorldClockAnswer(std::string_view answer, std::string_view format, std::string& error);

}  // namespace game
