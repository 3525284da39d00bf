/*
 * Starts the game with posix_spawn and collects its standard output and error through one pipe.
 * ReadMore is the only place that reads the pipe; ReadUntil and Wait call it until they have what
 * they need. A status_ of 0 or more means the process has been reaped, and Wait, Stop and Kill
 * check it first.
 */
#include "tests/app/GameProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace app::test {

GameProcess::GameProcess(const std::vector<std::string>& args) {
    std::vector<std::string> all{GAME_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    // The pointers lead into the strings of `all`, which must not change until the spawn is done;
    // the list ends with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&files, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&files, pipeEnds[1]);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    ::close(pipeEnds[1]);
    // Only the read end is kept: while the parent held a write end, reading would never reach the
    // end of output.
    out_ = pipeEnds[0];
}

GameProcess::~GameProcess() {
    Kill();
    Wait();
    if (out_ >= 0) ::close(out_);
}

bool GameProcess::ReadMore() {
    if (out_ < 0) return false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n > 0) {
            output_.append(buffer, static_cast<size_t>(n));
            return true;
        }
        // An interrupted read is tried again. End of output or another error closes the pipe, and
        // later calls return false at once.
        if (n < 0 && errno == EINTR) continue;
        ::close(out_);
        out_ = -1;
        return false;
    }
}

bool GameProcess::ReadUntil(std::string_view text, int times) {
    for (;;) {
        // Counts afresh over the whole output, so text split between two reads is still found.
        int seen = 0;
        for (std::size_t at = output_.find(text); at != std::string::npos; at = output_.find(text, at + text.size()))
            ++seen;
        if (seen >= times) return true;
        if (!ReadMore()) return false;
    }
}

int GameProcess::Wait() {
    if (pid_ <= 0) return -1;
    if (status_ >= 0) return status_;
    // Empties the pipe before waiting, because a child blocked on a full pipe would never exit.
    while (ReadMore()) {
    }
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A process ended by SIGKILL, signal 9, gives 137.
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status_;
}

void GameProcess::Stop() {
    if (pid_ <= 0 || status_ >= 0) return;
    ::kill(pid_, SIGSTOP);
    int raw = 0;
    // WUNTRACED makes waitpid return for a stop as well as for an exit.
    while (::waitpid(pid_, &raw, WUNTRACED) < 0) {
        if (errno != EINTR) return;
    }
    // It may have ended just before the signal came.
    if (WIFEXITED(raw)) status_ = WEXITSTATUS(raw);
    else if (WIFSIGNALED(raw)) status_ = 128 + WTERMSIG(raw);
}

void GameProcess::Kill() {
    // Once reaped, the process id may belong to another process, so no signal is sent.
    if (pid_ > 0 && status_ < 0) ::kill(pid_, SIGKILL);
}

int RunGame(const std::vector<std::string>& args, std::string& output) {
    GameProcess game(args);
    const int status = game.Wait();
    output = game.output();
    return status;
}

}  // namespace app::test
