// The start of a fuzz target that needs nothing but a quiet console: a
// reader's complaints, once per input, would drown libFuzzer's own lines.
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::SetEcho(false);
    return 0;
}
