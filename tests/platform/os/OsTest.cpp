/*
 * Tests the operating-system layer: starting child processes without a shell, waiting on them and
 * reading their exit codes, and opening a file with a replaceable default program. It also checks
 * the per-folder instance lock, including crashed holders and lock files that cannot be used, and
 * resolving special folders from environment variables and the desktop user-dirs file. The tick
 * counter is checked under a manual clock, and a file-backed registry with case-insensitive keys
 * must keep its values and subkey order across reopening.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "common/AsUnprivilegedUser.h"
#include "common/ScopedEnvironment.h"
#include "common/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/os/InstanceLock.h"
#include "platform/os/Process.h"
#include "platform/os/Registry.h"
#include "platform/os/SpecialFolders.h"
#include "platform/os/SystemInfo.h"
#include "platform/vb/ManualClock.h"

namespace {

using testutil::TempFolder;

TEST(Start, PassesEachArgumentAsItIsWithoutAShell) {
    TempFolder dir;
    fsys::CreateFolders(dir / "keep");
    // Each name holds shell metacharacters, quotes or non-ASCII text, so any shell in between
    // would split, expand or run them instead of creating one file per name.
    const std::vector<std::string> names = {"a b", "x; rm -rf keep", "$(id)", "*", "`id`", "日本 語", "'q\"", "--help"};
    // The "--" ends touch's options, so "--help" becomes a file name.
    std::vector<std::string> argv = {"touch", "--"};
    argv.insert(argv.end(), names.begin(), names.end());
    auto child = os::Start(argv, dir.path());
    ASSERT_TRUE(child.Wait(-1));
    EXPECT_EQ(child.ExitCode(), 0);
    for (const auto& n : names) EXPECT_TRUE(fsys::FileExists(dir / n)) << n;
    // If the "; rm -rf keep" name had been run by a shell, this folder would be gone.
    EXPECT_TRUE(fsys::FolderExists(dir / "keep"));
}

TEST(Start, ReportsAMissingProgram) {
    try {
        os::Start({"/no/such/program"});
        FAIL() << "started";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), ENOENT);
    }
    // An empty argument list has no program to run and must throw as well.
    EXPECT_THROW(os::Start({}), std::system_error);
}

TEST(Start, WaitsWithATimeOut) {
    auto quick = os::Start({"false"});
    EXPECT_TRUE(quick.Wait(-1));
    EXPECT_EQ(quick.ExitCode(), 1);

    auto slow = os::Start({"sleep", "30"});
    // Wait returns false when the limit passes while the child is still running, and -1 means wait
    // with no limit.
    EXPECT_FALSE(slow.Wait(30));
    ::kill(slow.Id(), SIGTERM);
    EXPECT_TRUE(slow.Wait(-1));
    // A child ended by a signal reports 128 plus the signal number, for example 143 where SIGTERM
    // is 15.
    EXPECT_EQ(slow.ExitCode(), 128 + SIGTERM);
}

TEST(Start, OpensWithTheDefaultProgram) {
    TempFolder dir;
    os::SetDefaultOpener({"touch"});
    // The whole path is handed to the opener as one argument, so its spaces and semicolon do not
    // split it.
    auto child = os::OpenWithDefaultProgram(dir / "list of files; 2024.txt");
    // The opener is reset before any assertion can stop the test, so later tests get the default
    // back.
    os::SetDefaultOpener({});
    ASSERT_TRUE(child.Wait(-1));
    EXPECT_TRUE(fsys::FileExists(dir / "list of files; 2024.txt"));
}

// The lock is a file of the folder it guards: one holder at a time, whoever asks, and a holder
// that dies, even by a kill, leaves it free.
TEST(InstanceLock, OnlyOneHolderAtATimeAndNoneAfterACrash) {
    TempFolder dir;
    const std::string file = dir / "vnconvert.lock";
    {
        os::InstanceLock first(file);
        EXPECT_TRUE(first.Acquired());
        os::InstanceLock second(file);
        EXPECT_FALSE(second.Acquired());
        // A lock that is merely busy reports no problem; only an unusable lock file fills Problem.
        EXPECT_EQ(second.Problem(), "");
    }
    os::InstanceLock again(file);
    EXPECT_TRUE(again.Acquired());
    EXPECT_TRUE(fsys::FileExists(file));
}

TEST(InstanceLock, AHolderKilledLeavesTheLockFree) {
    TempFolder dir;
    const std::string file = dir / "vnconvert.lock";
    // With --no-fork, flock holds the lock in the same process that runs sleep, so killing that
    // process kills the holder itself.
    auto holder = os::Start({"flock", "--exclusive", "--no-fork", file, "sleep", "30"}, dir.path());
    bool held = false;
    for (int i = 0; i < 500 && !held; ++i) {
        // Each temporary lock is released at the end of its statement, so polling never holds the
        // lock. The loop gives flock up to 500 × 10 ms = 5 s to take it.
        held = !os::InstanceLock(file).Acquired();
        if (!held) ::usleep(10000);
    }
    ASSERT_TRUE(held);
    ::kill(holder.Id(), SIGKILL);
    ASSERT_TRUE(holder.Wait(5000));
    EXPECT_TRUE(os::InstanceLock(file).Acquired());
}

// A lock file that cannot be made, opened or locked as one takes no lock, and says so, naming the
// file and why: nothing would keep a second program off the folder. A lock file this user may only
// read still locks.
TEST(InstanceLock, ALockFileThatCannotBeUsedIsNamedWithWhy) {
    // When this returns true, the body is skipped in this run.
    if (testutil::RanAgainForUnprivilegedUser()) return;
    namespace fs = std::filesystem;
    TempFolder dir;
    const struct {
        const char* folder;
        std::function<void(const std::string& file)> arrange;
        std::string why;  // empty: the lock is taken
    } cases[] = {
        {"nowhere", [&](const std::string& file) { fs::create_symlink(dir / "share/gone.lock", file); },
         dir / "nowhere/vnconvert.lock はリンク先のないリンクです。"},
        {"linked", [&](const std::string& file) { fs::create_symlink(dir.write("elsewhere.lock", ""), file); },
         dir / "linked/vnconvert.lock はリンクです。ロックファイルのリンクはたどりません。"},
        {"folder", [](const std::string& file) { fs::create_directory(file); }, dir / "folder/vnconvert.lock はフォルダです。"},
        {"readonly", [](const std::string&) {}, "フォルダ " + (dir / "readonly") + " に書き込む権限がありません。"},
        {"readonly-with-lock", [&](const std::string& file) { std::ofstream{file}; }, ""},
    };
    for (const auto& c : cases) {
        fs::create_directory(dir / c.folder);
        c.arrange(dir / c.folder + "/vnconvert.lock");
    }
    // Setup runs as the current user; the folders are then opened up so the unprivileged user can
    // reach them. Symlinks are skipped because permissions follows them, and the dangling link has
    // no target.
    fs::permissions(dir.path(), fs::perms::all);
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
        if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::all);
    // Only these two folders lose write permission, so no lock file can be created in them; an
    // existing file there can still be opened for reading and locked.
    for (const char* locked : {"readonly", "readonly-with-lock"})
        fs::permissions(dir / locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    testutil::AsUnprivilegedUser([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.folder);
            const std::string file = dir / c.folder + "/vnconvert.lock";
            const os::InstanceLock lock(file);
            EXPECT_EQ(lock.Acquired(), c.why.empty());
            EXPECT_EQ(lock.Problem(), c.why.empty() ? "" : "ロックファイル " + file + " を使用できません。" + c.why);
        }
    });
    // The lock must not create the missing target folder of the dangling link.
    EXPECT_FALSE(fs::exists(dir / "share"));
}

class Environment : public testing::Test {
protected:
    void SetUp() override {
        env.set("HOME", dir / "home");
        env.set("XDG_CONFIG_HOME", dir / "config");
        // With XDG_DATA_HOME unset, the data folder falls back to HOME/.local/share.
        env.set("XDG_DATA_HOME", std::nullopt);
        // The trailing slash is expected to be dropped, giving "/var/tmp".
        env.set("TMPDIR", "/var/tmp/");
    }

    TempFolder dir;
    testutil::ScopedEnvironment env;
};

TEST_F(Environment, SpecialFoldersFollowTheDesktopConventions) {
    // Only the desktop is named in this file, with $HOME expanded. Documents is not named, so it
    // takes its default under HOME.
    dir.write("config/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    struct Case { os::SpecialFolder folder; std::string expected; } cases[] = {
        {os::SpecialFolder::Home, dir / "home"},
        {os::SpecialFolder::Desktop, dir / "home/Schreibtisch"},
        {os::SpecialFolder::Documents, dir / "home/Documents"},
        {os::SpecialFolder::Config, dir / "config"},
        {os::SpecialFolder::Data, dir / "home/.local/share"},
        {os::SpecialFolder::Programs, "/opt"},
        {os::SpecialFolder::Temp, "/var/tmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(os::SpecialFolderPath(c.folder), c.expected);
    EXPECT_EQ(os::Registry::DefaultFile(), dir / "config/vnconvert/registry.dat");
}

TEST(SystemInfo, UserVersionAndTicks) {
    EXPECT_FALSE(os::UserName().empty());
    EXPECT_GE(os::GetSystemVersion().major, 3);
    vb::ManualClock clock;
    // The test expects the count to wrap at 32 bits: 4294967296 + 25 reads as 25.
    clock.Advance((std::int64_t{1} << 32) + 25);
    EXPECT_EQ(os::TickCount(), 25u);
}

TEST(Registry, KeysAndValues) {
    TempFolder dir;
    os::Registry reg(dir / "store/registry.dat");
    using R = os::Registry;
    const std::string shop = "HKEY_CURRENT_USER\\Software\\Shop";
    EXPECT_FALSE(reg.KeyExists(shop));
    // A value cannot be set under a key that does not exist yet, and an unknown root key cannot be
    // created.
    EXPECT_EQ(reg.SetValue(shop, "Path", {R::Type::String, std::string("x\0", 2)}), R::FileNotFound);
    EXPECT_EQ(reg.CreateKey("HKEY_NOWHERE\\X"), R::FileNotFound);
    EXPECT_EQ(reg.CreateKey(shop + "\\Beta"), R::Success);
    EXPECT_EQ(reg.CreateKey(shop + "\\Alpha\\"), R::Success);
    // Key names match without regard to case, so this finds the existing Beta key rather than
    // adding one.
    EXPECT_EQ(reg.CreateKey("hkey_current_user\\software\\SHOP\\beta"), R::Success);
    EXPECT_TRUE(reg.KeyExists("HKEY_CURRENT_USER\\SOFTWARE"));

    struct Case { const char* name; std::string data; } values[] = {
        {"Path", std::string("C:\\Old\\B6\0", 10)},
        {"", std::string("default\0", 8)},
        {"日本", std::string("値\ttab\r\nline %41\0", 19)},
    };
    for (const auto& v : values) EXPECT_EQ(reg.SetValue(shop, v.name, {R::Type::String, v.data}), R::Success);
    // Value names also ignore case, so "PATH" overwrites "Path", which is why values[0] is not
    // read back below.
    EXPECT_EQ(reg.SetValue(shop, "PATH", {R::Type::String, std::string("D:\\New\0", 8)}), R::Success);

    // A second object on the same file shows that the data was written to disk, embedded tab, CR
    // LF, '%' and NUL bytes included.
    os::Registry reopened(dir / "store/registry.dat");
    R::Value out;
    ASSERT_EQ(reopened.QueryValue("HKEY_CURRENT_USER\\software\\shop", "path", out), R::Success);
    EXPECT_EQ(out.data, std::string("D:\\New\0", 8));
    for (const auto& v : {values[1], values[2]}) {
        ASSERT_EQ(reopened.QueryValue(shop, v.name, out), R::Success);
        EXPECT_EQ(out.data, v.data);
    }
    EXPECT_EQ(reopened.QueryValue(shop, "Missing", out), R::FileNotFound);
    // Subkeys come back in creation order with their first spelling, once each.
    EXPECT_EQ(reopened.SubKeys(shop), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_TRUE(reopened.SubKeys(shop + "\\Alpha").empty());
    EXPECT_TRUE(reopened.SubKeys("HKEY_CURRENT_USER\\Nothing").empty());
}

}  // namespace
