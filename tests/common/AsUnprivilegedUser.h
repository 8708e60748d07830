#pragma once
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/TempFolder.h"

extern char** environ;

namespace testutil {

// Permission bits do not bind the superuser, so a test that needs them to bind does its
// unprivileged part as the user "nobody". A process that has started threads (Qt's among them) is
// never forked for that: fork() copies one thread and whatever locks the others held, and the
// child can wait on them for good. The test is run again instead, in a fresh process of this
// program, which switches all its threads to that user for the unprivileged part and back.
//
// A test that has such a part begins with
//     if (testutil::RanAgainForUnprivilegedUser()) return;
// and wraps the part in AsUnprivilegedUser(...).
namespace unprivileged {

// Set in the environment of the fresh process: the file it writes once the part has run.
inline constexpr const char* kRunMark = "VN_UNPRIVILEGED_RUN_MARK";
// The longest the test waits for the fresh process, which then fails it.
inline constexpr std::chrono::minutes kLongest{5};

inline bool IsTheRunAgain() { return std::getenv(kRunMark) != nullptr; }

// The current test as --gtest_filter names it.
inline std::string CurrentTestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->test_suite_name()) + "." + test->name();
}

// Waits for the process within the longest time; ends it past that. Answers its wait status, or
// -1 where it had to be ended.
inline int WaitFor(pid_t child) {
    const auto until = std::chrono::steady_clock::now() + kLongest;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) return status;
        if (done < 0) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

// Switches every thread of this process to the user and back. The saved user stays the
// superuser's, so the way back stays open; real and effective users are the unprivileged one's,
// so access() answers as for that user as well.
class Switch {
public:
    explicit Switch(const passwd& user) {
        groups_.resize(::getgroups(0, nullptr));
        groups_.resize(::getgroups(static_cast<int>(groups_.size()), groups_.data()));
        switched_ = ::setgroups(0, nullptr) == 0 && ::setresgid(user.pw_gid, user.pw_gid, 0) == 0 &&
                    ::setresuid(user.pw_uid, user.pw_uid, 0) == 0;
    }
    ~Switch() {
        // The user first: giving back the groups needs the superuser's rights.
        const bool back = ::setresuid(0, 0, 0) == 0 && ::setresgid(0, 0, 0) == 0 &&
                          ::setgroups(groups_.size(), groups_.data()) == 0;
        if (!back) std::abort();  // the rest of the test would run with the wrong rights
    }
    Switch(const Switch&) = delete;
    Switch& operator=(const Switch&) = delete;

    bool Switched() const { return switched_; }

private:
    std::vector<gid_t> groups_;
    bool switched_ = false;
};

}  // namespace unprivileged

// As the superuser, outside a run again: runs the current test again in a fresh process of this
// program and holds its outcome here, or skips the test where there is no user "nobody". Answers
// true where the test was so run or skipped: the caller returns. Answers false where the test goes
// on in this process.
inline bool RanAgainForUnprivilegedUser() {
    if (::geteuid() != 0 || unprivileged::IsTheRunAgain()) return false;
    if (!::getpwnam("nobody")) {
        [] { GTEST_SKIP() << "no unprivileged user to run as: the superuser reads and writes whatever it likes"; }();
        return true;
    }
    const TempFolder markFolder;
    const std::string mark = markFolder / "ran";
    std::vector<std::string> environment{std::string(unprivileged::kRunMark) + "=" + mark};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The fresh process's own report would overwrite this one's.
        if (!entry.starts_with(unprivileged::kRunMark) && !entry.starts_with("GTEST_OUTPUT="))
            environment.push_back(entry);
    }
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=" + unprivileged::CurrentTestName();
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()), nullptr};
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data());
    EXPECT_EQ(spawned, 0) << "could not start " << program;
    if (spawned != 0) return true;
    const int status = unprivileged::WaitFor(child);
    EXPECT_TRUE(status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run again as an unprivileged user failed (see its output above); wait status " << status;
    EXPECT_TRUE(std::filesystem::exists(mark)) << "the run again did not reach the unprivileged part";
    return true;
}

// Runs the work as a user whom permission bits bind: in place where this process's user is one,
// switched to "nobody" in the run again of the test.
inline void AsUnprivilegedUser(const std::function<void()>& work) {
    if (::geteuid() != 0) {
        work();
        return;
    }
    ASSERT_TRUE(unprivileged::IsTheRunAgain()) << "begin the test with RanAgainForUnprivilegedUser()";
    const passwd* user = ::getpwnam("nobody");
    ASSERT_NE(user, nullptr);
    {
        const unprivileged::Switch to(*user);
        ASSERT_TRUE(to.Switched()) << "could not become the user nobody";
        work();
    }
    std::ofstream(std::getenv(unprivileged::kRunMark)) << "ran";
}

}  // namespace testutil
