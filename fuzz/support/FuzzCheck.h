#pragma once
// A fuzz target's own promises, beyond "no crash": a broken one aborts, so
// libFuzzer keeps the input, and says which target and which promise.
#include <cstdio>
#include <cstdlib>

namespace fuzz {

struct Checker {
    const char* target;
    void operator()(bool ok, const char* what) const {
        if (ok) return;
        std::fprintf(stderr, "%s: %s\n", target, what);
        std::abort();
    }
};

}  // namespace fuzz
