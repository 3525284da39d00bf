#include "platform/host/HostCall.h"

#include <cstdio>

namespace eng {
namespace {

constexpr size_t kLongestLoggedString = 160;

std::string Quote(std::string_view text) {
    std::string out = "\"";
    size_t shown = 0;
    for (unsigned char c : text) {
        // Cut only between characters, never inside a UTF-8 sequence.
        if (shown++ >= kLongestLoggedString && (c & 0xC0) != 0x80) {
            out += "...";
            break;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);  // UTF-8 bytes pass through
        }
    }
    return out + "\"";
}

}  // namespace

std::string QuoteForLog(std::string_view text) { return Quote(text); }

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
    return Quote(std::get<std::string>(value));
}

std::string DescribeHostCall(const HostCall& call) {
    std::string out = call.operation + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i) out += ", ";
        if (auto* n = std::get_if<int32_t>(&call.args[i])) out += std::to_string(*n);
        else out += Quote(std::get<std::string>(call.args[i]));
    }
    out += ")";
    if (call.scope == HostScope::ActivityClass) out += " [class]";
    return out;
}

}  // namespace eng
