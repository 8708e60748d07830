#pragma once
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace testutil {

// What a part run in a private mount namespace answered: its text, or why it could not run there.
struct MountedRun {
    std::optional<std::string> skipped;
    std::string answer;
};

// Runs `part` in a child process with a mount namespace of its own, where it may bind-mount
// folders (BindMount) that no other process sees and that go with it. Only for a test program
// that has started no thread (no Qt, no database work): fork() copies one thread. The part answers
// a text for the parent to check ("" for nothing wrong). Where the machine allows no private
// mount namespace, the answer says why, for GTEST_SKIP.
inline MountedRun InPrivateMounts(const std::function<std::string()>& part) {
    int channel[2];
    if (::pipe(channel) != 0) return {std::string("pipe: ") + std::strerror(errno), {}};
    const pid_t child = ::fork();
    if (child < 0) return {std::string("fork: ") + std::strerror(errno), {}};
    if (child == 0) {
        ::close(channel[0]);
        std::string out;
        if (::unshare(CLONE_NEWNS) != 0)
            out = std::string("S") + "no private mount namespace: " + std::strerror(errno);
        else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            out = std::string("S") + "mounts cannot be made private: " + std::strerror(errno);
        else
            out = "A" + part();
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(channel[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string out;
    char buffer[4096];
    for (;;) {
        // A child that stops answering is ended, and the run fails.
        pollfd wait{channel[0], POLLIN, 0};
        if (::poll(&wait, 1, 120'000) <= 0) {
            ::kill(child, SIGKILL);
            out = "Athe part did not finish";
            break;
        }
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (out.empty()) return {std::nullopt, "the part ended without an answer"};
    if (out[0] == 'S') return {out.substr(1), {}};
    return {std::nullopt, out.substr(1)};
}

// Mounts the folder `from` on the folder `to` as well (mount --bind), or the file `from` on the
// file `to`; the mounts below `from` stay behind. "" or why it failed.
inline std::string BindMount(const std::string& from, const std::string& to) {
    if (::mount(from.c_str(), to.c_str(), nullptr, MS_BIND, nullptr) == 0) return {};
    return "mount --bind " + from + " " + to + ": " + std::strerror(errno) + "\n";
}

// Mounts a new, empty file system (tmpfs) on the folder `on`; "" or why it failed.
inline std::string MountEmpty(const std::string& on) {
    if (::mount("tmpfs", on.c_str(), "tmpfs", 0, nullptr) == 0) return {};
    return "mount -t tmpfs " + on + ": " + std::strerror(errno) + "\n";
}

}  // namespace testutil
