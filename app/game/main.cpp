// The game: a window where there is a display, or a headless run.
#include <cstdio>
#include <string>
#include <vector>

#include "app/runtime/GameRuntime.h"
#include "app/runtime/WindowedRun.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "horror: %s\n%s", error.c_str(), app::UsageText().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::UsageText().c_str());
        return 0;
    }
    app::GameRuntime runtime(*options);
    if (options->headless) return runtime.RunHeadless();
    return app::RunWindowed(runtime);
}
