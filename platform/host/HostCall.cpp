/*
 * Turns host calls and values into console text and tests whether an answer has the expected type.
 * HostChannel relies on that test before it unpacks an answer with std::get.
 */
#include "platform/host/HostCall.h"

#include "platform/core/Log.h"

namespace eng {

const char* HostResultName(HostResult result) {
    switch (result) {
        case HostResult::None: return "nothing";
        case HostResult::Bool: return "a boolean";
        case HostResult::Int: return "an integer";
        case HostResult::String: return "a string";
    }
    return "nothing";
}

bool HostValueMatches(const HostValue& value, HostResult expected) {
    switch (expected) {
        // No value matches None; Invoke returns before it would ask.
        case HostResult::None: return false;
        case HostResult::Bool: return std::holds_alternative<bool>(value);
        case HostResult::Int: return std::holds_alternative<int32_t>(value);
        case HostResult::String: return std::holds_alternative<std::string>(value);
    }
    return false;
}

std::string DescribeHostValue(const HostValue& value) {
    if (auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    // With bool and int32_t ruled out above, the string is the one alternative left.
    return QuoteForLog(std::get<std::string>(value));
}

std::string DescribeHostCall(const HostCall& call) {
    std::string out = call.operation + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        // The separator goes before every argument but the first, so 3 and 5 give "(3, 5)".
        if (i) out += ", ";
        if (auto* n = std::get_if<int32_t>(&call.args[i])) out += std::to_string(*n);
        else out += QuoteForLog(std::get<std::string>(call.args[i]));
    }
    out += ")";
    if (call.scope == HostScope::ActivityClass) out += " [class]";
    return out;
}

}  // namespace eng
