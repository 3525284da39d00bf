/*
 * Checks that a host call turns into the JNI descriptor used to look its method up: argument types
 * in order inside the brackets, then the result type, with V for none.
 */
#include "platform/host/JniSignature.h"

#include <gtest/gtest.h>

namespace {

using namespace eng;

// Arguments follow each other without separators, so 1, "a", 2 give "(ILjava/lang/String;I)". The
// descriptor holds neither the operation's name nor its scope.
TEST(JniSignatureTest, ArgumentsAndResultGiveTheJavaDescriptor) {
    struct Case {
        HostCall call;
        const char* signature;
    } cases[] = {
        {{"getReward", {}, HostScope::Activity, HostResult::Bool}, "()Z"},
        {{"getChannel", {}, HostScope::Activity, HostResult::String}, "()Ljava/lang/String;"},
        {{"getStatus", {}, HostScope::ActivityClass, HostResult::Int}, "()I"},
        {{"openVideo", {}}, "()V"},
        {{"openInsert", {3}}, "(I)V"},
        {{"showTip", {std::string("x")}}, "(Ljava/lang/String;)V"},
        {{"mixed", {1, std::string("a"), 2}, HostScope::Activity, HostResult::String},
         "(ILjava/lang/String;I)Ljava/lang/String;"},
    };
    for (const Case& c : cases) EXPECT_EQ(JniSignature(c.call), c.signature) << c.call.operation;
}

}  // namespace
