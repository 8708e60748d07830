#include "platform/os/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <system_error>
#include <thread>

extern char** environ;

namespace os {

namespace {

std::vector<std::string>& Opener() {
    static std::vector<std::string> command{"xdg-open"};
    return command;
}

std::mutex& OpenerMutex() {
    static std::mutex m;
    return m;
}

int StatusToExitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ChildProcess::~ChildProcess() { release(); }

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), ended_(other.ended_), exitCode_(other.exitCode_) {
    other.pid_ = 0;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        release();
        pid_ = other.pid_;
        ended_ = other.ended_;
        exitCode_ = other.exitCode_;
        other.pid_ = 0;
    }
    return *this;
}

void ChildProcess::release() {
    if (pid_ > 0 && !ended_) {
        pid_t pid = pid_;
        std::thread([pid] {
            int status;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    }
    pid_ = 0;
}

bool ChildProcess::Wait(int milliseconds) {
    if (pid_ <= 0 || ended_) return true;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        int status;
        pid_t r = ::waitpid(pid_, &status, milliseconds < 0 ? 0 : WNOHANG);
        if (r == pid_) {
            ended_ = true;
            exitCode_ = StatusToExitCode(status);
            return true;
        }
        if (r < 0 && errno != EINTR) {
            ended_ = true;  // no longer our child: nothing left to wait for
            return true;
        }
        if (milliseconds >= 0 && std::chrono::steady_clock::now() >= deadline) return false;
        if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

ChildProcess Start(const std::vector<std::string>& argv, const std::string& folder) {
    if (argv.empty() || argv[0].empty()) throw std::system_error(ENOENT, std::generic_category(), "no program");
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) throw std::system_error(rc, std::generic_category(), argv[0]);
    return ChildProcess(pid);
}

ChildProcess OpenWithDefaultProgram(const std::string& path) {
    std::vector<std::string> argv;
    {
        std::lock_guard lock(OpenerMutex());
        argv = Opener();
    }
    argv.push_back(path);
    return Start(argv);
}

void SetDefaultOpener(std::vector<std::string> command) {
    std::lock_guard lock(OpenerMutex());
    Opener() = command.empty() ? std::vector<std::string>{"xdg-open"} : std::move(command);
}

}  // namespace os
