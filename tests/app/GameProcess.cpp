#include "tests/app/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

extern char** environ;

namespace app::test {

GameProcess::GameProcess(const std::vector<std::string>& args, const std::string& outputFile)
    : outputFile_(outputFile) {
    std::vector<std::string> all{GAME_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawn_file_actions_addclose(&files, 0);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
}

GameProcess::~GameProcess() {
    if (pid_ > 0 && status_ < 0) {
        Kill();
        Wait();
    }
}

int GameProcess::Wait() {
    if (pid_ <= 0) return -1;
    if (status_ >= 0) return status_;
    int raw = 0;
    while (waitpid(pid_, &raw, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status_;
}

void GameProcess::Kill() {
    if (pid_ > 0 && status_ < 0) ::kill(pid_, SIGKILL);
}

std::string GameProcess::Output() const {
    std::ifstream in(outputFile_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int RunGame(const std::vector<std::string>& args, std::string& output) {
    static int runs = 0;
    const std::string file = testing::TempDir() + "game-run-" + std::to_string(::getpid()) + "-" +
                             std::to_string(runs++) + ".out";
    GameProcess game(args, file);
    const int status = game.Wait();
    output = game.Output();
    ::unlink(file.c_str());
    return status;
}

}  // namespace app::test
