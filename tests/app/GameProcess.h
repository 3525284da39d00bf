#pragma once
// The game binary run as a process of its own, as a player starts it: what a
// test can only see across a real start (a replay from nothing, a kill).
#include <sys/types.h>

#include <string>
#include <vector>

namespace app::test {

class GameProcess {
public:
    // Starts the game (the sanitizer build's own binary) with these arguments;
    // its standard output and error go to `outputFile`.
    GameProcess(const std::vector<std::string>& args, const std::string& outputFile);
    ~GameProcess();  // kills and reaps it if still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Waits for the end; the exit status, or 128 + the signal that ended it.
    int Wait();
    // SIGKILL now: no handler, no flush, no exit code of its own.
    void Kill();
    // Everything it wrote so far.
    std::string Output() const;

private:
    pid_t pid_ = -1;
    int status_ = -1;
    std::string outputFile_;
};

// Runs to the end; the exit status, with the output in `output`.
int RunGame(const std::vector<std::string>& args, std::string& output);

}  // namespace app::test
