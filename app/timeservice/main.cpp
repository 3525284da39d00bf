// timeservice: a local time service for the timed unlock.
//   timeservice [--port N] [--lie SECONDS] [--offset MINUTES]
//               [--mode truth|fail|stall|not-json|no-field|bad-time|huge]
// Prints its address and serves until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/timeservice/LocalTimeService.h"

namespace {

// The type the language lets a signal handler write; the handler does nothing else, and the main
// loop acts on it.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

// On an unknown name the result is false and `mode` keeps its value.
bool ModeNamed(const std::string& name, timeservice::Mode& mode) {
    using timeservice::Mode;
    const std::pair<const char*, Mode> names[] = {{"truth", Mode::Truth},     {"fail", Mode::Fail},
                                                  {"stall", Mode::Stall},     {"not-json", Mode::NotJson},
                                                  {"no-field", Mode::NoField}, {"bad-time", Mode::BadTime},
                                                  {"huge", Mode::Huge}};
    for (auto& [n, m] : names)
        if (name == n) {
            mode = m;
            return true;
        }
    return false;
}

// Returns the exit status for bad arguments, 2, so main can return the call directly; 1 is kept
// for a port that cannot be opened.
int Usage() {
    std::fprintf(stderr,
                 "usage: timeservice [--port N] [--lie SECONDS] [--offset MINUTES]\n"
                 "                   [--mode truth|fail|stall|not-json|no-field|bad-time|huge]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8765;
    long lie = 0;
    int offset = 0;
    timeservice::Mode mode = timeservice::Mode::Truth;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Options come in pairs, so a last argument without a value ends in the usage text,
        // whatever it is.
        if (i + 1 >= argc) return Usage();
        std::string v = argv[++i];
        char* end = nullptr;
        if (a == "--port") port = static_cast<int>(std::strtol(v.c_str(), &end, 10));
        else if (a == "--lie") lie = std::strtol(v.c_str(), &end, 10);
        else if (a == "--offset") offset = static_cast<int>(std::strtol(v.c_str(), &end, 10));
        else if (a == "--mode") {
            if (!ModeNamed(v, mode)) return Usage();
            // Skips the number check below, which would reject this option because `end` is still
            // null.
            continue;
        } else {
            return Usage();
        }
        // With "80x" the conversion stops at the x, so the value is refused instead of being taken
        // as 80.
        if (!end || *end) return Usage();
    }
    timeservice::LocalTimeService service;
    // Set before Start, so the first request already gets the chosen behaviour.
    service.SetLie(std::chrono::seconds(lie));
    service.SetUtcOffsetMinutes(offset);
    service.SetMode(mode);
    if (!service.Start(port)) {
        std::fprintf(stderr, "timeservice: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("timeservice: %s\n", service.url().c_str());
    // Output to a pipe is buffered; without the flush a program waiting for the address would not
    // see it while the service runs.
    std::fflush(stdout);
    while (!gStop) pause();
    service.Stop();
    return 0;
}
