#pragma once
// The Java method descriptor a host call is looked up by: integer arguments
// are `int`, string arguments `String`, and the result kind picks the return
// type. "openInsert(3)" is "(I)V", "getChannel()" wanting a string is
// "()Ljava/lang/String;". Pure, so it needs no Java machine to check.
#include <string>

#include "platform/host/HostCall.h"

namespace eng {

std::string JniSignature(const HostCall& call);

}  // namespace eng
