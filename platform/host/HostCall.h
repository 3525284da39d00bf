#pragma once
// One call from the game to the host activity, in the shape the Android Java
// bridge offers: an operation name, integer and string arguments, and a
// boolean, integer or string result (or none).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Log.h"  // QuoteForLog, used with the descriptions below

namespace eng {

using HostArg = std::variant<int32_t, std::string>;
using HostValue = std::variant<bool, int32_t, std::string>;

// Most operations belong to the activity object; a few ("getStatus",
// "jumpGame") are class-level operations of the activity's class.
enum class HostScope { Activity, ActivityClass };

enum class HostResult { None, Bool, Int, String };

struct HostCall {
    std::string operation;
    std::vector<HostArg> args;
    HostScope scope = HostScope::Activity;
    HostResult result = HostResult::None;
};

const char* HostResultName(HostResult result);
// Whether `value` is of the kind `expected` asks for (never for None).
bool HostValueMatches(const HostValue& value, HostResult expected);

// "openInsert(3)", "showTip(\"Invincible!\")", "getStatus() [class]".
// Strings are quoted with control characters escaped and long ones cut, so
// that a console line always stays one readable line.
std::string DescribeHostCall(const HostCall& call);
std::string DescribeHostValue(const HostValue& value);

}  // namespace eng
