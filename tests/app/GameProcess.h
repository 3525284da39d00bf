#pragma once
// The game binary run as a process of its own, as a player starts it: what a
// test can only see across a real start (a replay from nothing, a kill).
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace app::test {

class GameProcess {
public:
    // Starts this build's game binary with these arguments, its standard
    // output and error read through a pipe.
    explicit GameProcess(const std::vector<std::string>& args);
    ~GameProcess();  // kills and reaps it if still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads its output until `text` has appeared `times` times in all (true)
    // or the output ends (false).
    bool ReadUntil(std::string_view text, int times = 1);
    // Reads to the end of its output and waits; the exit status, or 128 +
    // the signal that ended it.
    int Wait();
    // SIGSTOP, returning once it has stopped wherever it was.
    void Stop();
    // SIGKILL now: no handler, no flush, no exit code of its own.
    void Kill();
    const std::string& output() const { return output_; }

private:
    bool ReadMore();

    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = -1;
    std::string output_;
};

// Runs to the end; the exit status, with the output in `output`.
int RunGame(const std::vector<std::string>& args, std::string& output);

}  // namespace app::test
