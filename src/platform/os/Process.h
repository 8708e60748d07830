#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace os {

// A started program. The program runs on by itself: dropping the object neither waits for it nor
// stops it (an unfinished child is reaped in the background when it ends).
class ChildProcess {
public:
    ChildProcess() = default;
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    ~ChildProcess();
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // 0 for no process.
    pid_t Id() const { return pid_; }
    // Waits up to `milliseconds` (negative: until it ends); true once the program has ended.
    bool Wait(int milliseconds);
    // The exit status once ended (128 + signal number when killed), else -1.
    int ExitCode() const { return exitCode_; }

private:
    void release();

    pid_t pid_ = 0;
    bool ended_ = false;
    int exitCode_ = -1;
};

// Starts a program from an argument vector: argv[0] is the program (looked up in PATH when it
// holds no "/"), every element reaches it as one argument, and no shell ever sees them. The
// program runs in its own session with standard input from /dev/null, in `folder` when given.
// Throws std::system_error (the errno of the failed start, ENOENT for a missing program).
ChildProcess Start(const std::vector<std::string>& argv, const std::string& folder = {});

// Opens a file or folder with the desktop's default program ("xdg-open" unless replaced).
ChildProcess OpenWithDefaultProgram(const std::string& path);
// The program and leading arguments that OpenWithDefaultProgram runs before the path; an empty
// vector restores "xdg-open". Tests put a harmless program here.
void SetDefaultOpener(std::vector<std::string> command);

}  // namespace os
