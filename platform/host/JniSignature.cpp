/*
 * Joins one type code per argument, in call order, and then the return code: an int and a string
 * wanting a bool give "(ILjava/lang/String;)Z".
 */
#include "platform/host/JniSignature.h"

namespace eng {
namespace {

constexpr const char* kString = "Ljava/lang/String;";

const char* ReturnType(HostResult result) {
    switch (result) {
        case HostResult::None: return "V";
        case HostResult::Bool: return "Z";
        case HostResult::Int: return "I";
        case HostResult::String: return kString;
    }
    // Reached only by a value outside the enumerators, which then reads as void.
    return "V";
}

}  // namespace

std::string JniSignature(const HostCall& call) {
    std::string signature = "(";
    for (const HostArg& arg : call.args) signature += std::holds_alternative<int32_t>(arg) ? "I" : kString;
    return signature + ")" + ReturnType(call.result);
}

}  // namespace eng
