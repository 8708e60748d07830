#pragma once
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testutil {

// Runs the work as a user whom permission bits bind. The superuser reads and writes whatever it
// likes, so as the superuser the work runs in a child process under the user "nobody", whose
// failures reach the parent through its exit status; any other user runs it in place. Answers
// false, without running it, where there is no such user.
inline bool AsUnprivilegedUser(const std::function<void()>& work) {
    if (::geteuid() != 0) {
        work();
        return true;
    }
    const passwd* user = ::getpwnam("nobody");
    if (!user) return false;
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(2);
        try {
            work();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged run failed (see above): " << status;
    return true;
}

}  // namespace testutil
