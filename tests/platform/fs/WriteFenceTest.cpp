#include "platform/fs/WriteFence.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "common/PrivateMounts.h"
#include "common/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/FolderWalk.h"
#include "platform/vb/VbError.h"

namespace {

using testutil::TempFolder;
namespace stdfs = std::filesystem;

// The error a call raises, if any.
std::optional<vb::VbError> Raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::VbError& e) {
        return e;
    }
    return std::nullopt;
}

// A write to `path` that must be refused with error 70, the refusal naming `named`.
struct RefusedWrite {
    std::string path, named;
    std::function<void(const std::string&)> write;
};

// What went otherwise than refused, one line a write; "" when each was refused as it should be.
std::string Unrefused(const std::vector<RefusedWrite>& writes) {
    std::string wrong;
    for (const auto& w : writes) {
        const auto error = Raised([&] { w.write(w.path); });
        if (!error) wrong += w.path + ": written\n";
        else if (error->Number() != 70 || error->Description().find(w.named) == std::string::npos)
            wrong += w.path + ": " + error->Description() + "\n";
    }
    return wrong;
}

// An old installation, a new one whose folders an administrator placed with links (relative,
// chained, dangling, in a loop), and a folder outside both.
class Placed : public testing::Test {
protected:
    Placed() {
        dir.write("old/b_system/schedul/c1.ini", "[c1]\r\n");
        dir.write("old/b_jpeg/4/a.jpg", "jpeg");
        dir.write("else/real.ini", "[real]\r\n");
        dir.write("new/plain/x.ini", "[x]\r\n");
        dir.write("src.ini", "[src]\r\n");
        stdfs::create_directories(dir / "new/B_system");
        stdfs::create_directory_symlink("../../old/b_system/schedul", dir / "new/B_system/schedul");
        stdfs::create_directory_symlink(dir / "else/hop", dir / "new/chain");
        stdfs::create_directory_symlink(dir / "old/b_jpeg", dir / "else/hop");
        stdfs::create_directory_symlink(dir / "nowhere/x", dir / "new/dangling");
        stdfs::create_directory_symlink(dir / "else/dnext", dir / "new/dchain");
        stdfs::create_directory_symlink(dir / "nowhere/y", dir / "else/dnext");
        stdfs::create_symlink(dir / "new/loop2", dir / "new/loop1");
        stdfs::create_symlink(dir / "new/loop1", dir / "new/loop2");
        stdfs::create_symlink(dir / "else/real.ini", dir / "new/file.ini");
        stdfs::create_directory_symlink(dir / "else", dir / "new/up");
        stdfs::create_directory_symlink(dir / "old", dir / "new/B7");
        // Names copied from the old system keep their CP932 bytes: "画像" and "設定.ini".
        stdfs::create_directory_symlink(dir / "old/b_jpeg", dir / "new/\x89\xe6\x91\x9c");
        stdfs::create_symlink(dir / "else/real.ini", dir / "new/\x90\xdd\x92\xe8.ini");
    }
    std::string At(const std::string& relative) const { return dir / relative; }
    // Every name of the old tree with its mode, its last-write time and, for a file, its content.
    std::map<std::string, std::string> OldState() const {
        std::map<std::string, std::string> state;
        for (const auto& e : stdfs::recursive_directory_iterator(At("old"))) {
            struct stat st {};
            ::lstat(e.path().c_str(), &st);
            state[e.path().string()] = std::to_string(st.st_mode) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                                       std::to_string(st.st_mtim.tv_nsec) + " " +
                                       (e.is_regular_file() ? TempFolder::read(e.path().string()) : "/");
        }
        return state;
    }

    TempFolder dir;
};

TEST_F(Placed, AWriteLandsWhereEveryLinkOnItsPathLeads) {
    struct Case {
        const char* path;
        const char* landing;
        const char* dangling;
    };
    const Case cases[] = {
        {"new/plain/x.ini", "new/plain/x.ini", ""},
        {"new/plain/missing/y.ini", "new/plain/missing/y.ini", ""},
        // A relative link to a folder, to a file in it and to a name not made yet.
        {"new/B_system/schedul/c1.ini", "old/b_system/schedul/c1.ini", ""},
        {"new/B_system/schedul/c9.ini", "old/b_system/schedul/c9.ini", ""},
        // Through a chain of links, and on below it past names that do not exist yet.
        {"new/chain/4/a.jpg", "old/b_jpeg/4/a.jpg", ""},
        {"new/chain/5/sub/b.jpg", "old/b_jpeg/5/sub/b.jpg", ""},
        {"new/file.ini", "else/real.ini", ""},
        {"new/画像/4/a.jpg", "old/b_jpeg/4/a.jpg", ""},
        {"new/設定.ini", "else/real.ini", ""},
        // ".." is taken in the folder the link leads to, as the system takes it.
        {"new/up/../old/b_jpeg/4/a.jpg", "old/b_jpeg/4/a.jpg", ""},
        {"new/dangling/a/b.ini", "nowhere/x/a/b.ini", "new/dangling"},
        // A chain that ends in nothing is named by its first link, the one on the path written.
        {"new/dchain/a.ini", "nowhere/y/a.ini", "new/dchain"},
        {"new/loop1", "new/loop1", "new/loop1"},
        {"new/loop1/a", "new/loop1/a", "new/loop1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fsys::WhereWriteLands(At(c.path)), At(c.landing));
        EXPECT_EQ(fsys::DanglingLinkOn(At(c.path)).link, *c.dangling ? At(c.dangling) : std::string());
    }
}

TEST_F(Placed, NoWriteOfTheFileLayerLandsInAFencedTreeWhileTheFenceStands) {
    const std::string source = At("src.ini");
    struct Write {
        const char* name;
        const char* path;
        const char* link;  // the link the refusal names, if any
        std::function<void(const std::string&)> write;
    };
    const Write writes[] = {
        {"CopyFile", "new/B_system/schedul/c1.ini", "new/B_system/schedul", [&](const std::string& p) { fsys::CopyFile(source, p); }},
        {"CopyFileToNew", "new/B_system/schedul/c9.ini", "new/B_system/schedul",
         [&](const std::string& p) { fsys::CopyFileToNew(source, p); }},
        {"ReplaceFile", "new/chain/4/a.jpg", "new/chain", [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
        {"CreateFolders", "new/chain/5/sub", "new/chain", [](const std::string& p) { fsys::CreateFolders(p); }},
        {"DeleteFile", "new/chain/4/a.jpg", "new/chain", [](const std::string& p) { fsys::DeleteFile(p); }},
        {"DeleteFolder", "new/chain/4", "new/chain", [](const std::string& p) { fsys::DeleteFolder(p); }},
        {"Move", "new/chain/4/moved.jpg", "new/chain", [&](const std::string& p) { fsys::Move(source, p); }},
        {"SetAttributes", "new/B_system/schedul/c1.ini", "new/B_system/schedul",
         [](const std::string& p) { fsys::SetAttributes(p, fsys::attr::ReadOnly); }},
        {"SetLastWriteTime", "new/B_system/schedul/c1.ini", "new/B_system/schedul",
         [](const std::string& p) { fsys::SetLastWriteTime(p, 1'000'000'000); }},
        {"ReplaceFile into the tree itself", "old/b_system/schedul/c1.ini", "",
         [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
        // Two links on the way: the deepest, which leads into the tree, is named.
        {"CopyFile through two links", "new/up/hop/4/b.jpg", "new/up/hop",
         [&](const std::string& p) { fsys::CopyFile(source, p); }},
        {"Move from", "new/chain/4/a.jpg", "new/chain",
         [&](const std::string& p) { fsys::Move(p, At("new/plain/moved.jpg")); }},
        {"RenameOver", "new/B_system/schedul/c1.ini", "new/B_system/schedul",
         [&](const std::string& p) { fsys::RenameOver(At("new/plain/x.ini"), p, [] {}); }},
        {"TouchUnlessOpen", "new/B_system/schedul/c1.ini", "new/B_system/schedul",
         [](const std::string& p) { fsys::TouchUnlessOpen(p); }},
        {"AppendFile", "new/B_system/schedul/c1.ini", "new/B_system/schedul",
         [](const std::string& p) { fsys::AppendFile(p, "x"); }},
        {"CopyMode", "new/B_system/schedul/c1.ini", "new/B_system/schedul",
         [&](const std::string& p) { fsys::CopyMode(source, p); }},
    };
    const auto before = OldState();
    {
        const fsys::WriteFence fence(At("old"), "コンバート元");
        for (const Write& w : writes) {
            SCOPED_TRACE(w.name);
            const auto error = Raised([&] { w.write(At(w.path)); });
            ASSERT_TRUE(error);
            EXPECT_EQ(error->Number(), 70);
            EXPECT_NE(error->Description().find("(" + At(w.path) + ")"), std::string::npos) << error->Description();
            const std::string why = *w.link ? At(w.link) + " はコンバート元の " : ") コンバート元の中にあります。";
            EXPECT_NE(error->Description().find(why), std::string::npos) << error->Description();
            EXPECT_NE(error->Description().find("コンバート元には書き込みません。"), std::string::npos);
        }
        EXPECT_EQ(OldState(), before);
        EXPECT_TRUE(stdfs::exists(source));
        // A link elsewhere is written through, and stays a link.
        fsys::CopyFile(source, At("new/file.ini"));
        EXPECT_EQ(TempFolder::read(At("else/real.ini")), "[src]\r\n");
        EXPECT_TRUE(stdfs::is_symlink(At("new/file.ini")));
        fsys::ReplaceFile(At("new/plain/x.ini"), "[x2]\r\n");
    }
    // The fence stands only as long as its owner.
    fsys::ReplaceFile(At("new/B_system/schedul/c9.ini"), "[c9]\r\n");
    EXPECT_EQ(TempFolder::read(At("old/b_system/schedul/c9.ini")), "[c9]\r\n");
}

// Folders beside the old one whose names begin as its name does are no part of it; the program's
// fence stands beside a step's, and after it, with every other folder named, until it is lifted.
TEST_F(Placed, TheFenceHoldsTheTreeItselfAndNothingBesideIt) {
    fsys::FenceForProgram(At("old"), "コンバート元");
    for (const char* beside : {"old2/b_system/x.ini", "old-backup/x.ini", "old.bak"}) {
        SCOPED_TRACE(beside);
        fsys::CreateFolders(stdfs::path(At(beside)).parent_path().string());
        fsys::ReplaceFile(At(beside), "written");
        EXPECT_EQ(TempFolder::read(At(beside)), "written");
    }
    {
        const fsys::WriteFence step(At("old"), "コンバート元");
        EXPECT_TRUE(fsys::FencedBy(At("new/chain/4/a.jpg")));
    }
    const auto fenced = fsys::FencedBy(At("new/chain/9.jpg"));
    ASSERT_TRUE(fenced);
    EXPECT_EQ(fenced->link, At("new/chain"));
    EXPECT_EQ(fenced->landing, At("old/b_jpeg/9.jpg"));
    EXPECT_EQ(fenced->label, "コンバート元");
    fsys::FenceForProgram(At("else"), "別");
    EXPECT_TRUE(fsys::FencedBy(At("new/chain/9.jpg")));
    EXPECT_TRUE(fsys::FencedBy(At("new/file.ini")));
    fsys::FenceForProgram("", "");
    EXPECT_FALSE(fsys::FencedBy(At("new/chain/9.jpg")));
    EXPECT_FALSE(fsys::FencedBy(At("new/file.ini")));
}

// Nothing is kept of where a path led: a link turned into the old installation between two writes
// is refused at the second.
TEST_F(Placed, ALinkTurnedBetweenTwoWritesIsJudgedAnew) {
    const fsys::WriteFence fence(At("old"), "コンバート元");
    stdfs::create_directory_symlink(At("else"), At("new/turning"));
    fsys::ReplaceFile(At("new/turning/a.ini"), "a");
    EXPECT_EQ(TempFolder::read(At("else/a.ini")), "a");
    stdfs::remove(At("new/turning"));
    stdfs::create_directory_symlink(At("old/b_system"), At("new/turning"));
    const auto before = OldState();
    EXPECT_EQ(Raised([&] { fsys::ReplaceFile(At("new/turning/a.ini"), "b"); })->Number(), 70);
    EXPECT_EQ(Raised([&] { fsys::CopyFile(At("src.ini"), At("new/turning/schedul/c1.ini")); })->Number(), 70);
    EXPECT_EQ(OldState(), before);
}

// A folder just written, moved into the old installation with the link that leads to it turned
// after it: the next write, at once, is judged by where the folder stands now.
TEST_F(Placed, AFolderMovedIntoTheTreeBetweenTwoWritesIsJudgedWhereItStandsNow) {
    const fsys::WriteFence fence(At("old"), "コンバート元");
    fsys::CreateFolders(At("else/pics"));
    stdfs::create_directory_symlink(At("else/pics"), At("new/pics"));
    fsys::ReplaceFile(At("new/pics/1.jpg"), "1");
    stdfs::rename(At("else/pics"), At("old/b_jpeg/pics"));
    stdfs::remove(At("new/pics"));
    stdfs::create_directory_symlink(At("old/b_jpeg/pics"), At("new/pics"));
    const auto before = OldState();
    const auto refused = Raised([&] { fsys::ReplaceFile(At("new/pics/2.jpg"), "2"); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Number(), 70);
    EXPECT_EQ(OldState(), before);
}

// The old installation reached with no symbolic link: one of its folders mounted a second time in
// the new installation, or the whole of it mounted twice with a link into the second mount. Each
// write there is refused naming the mount or the link, and nothing of the old tree changes.
TEST_F(Placed, AWriteThroughASecondMountOfTheTreeIsRefused) {
    stdfs::create_directories(At("new/mounted"));
    stdfs::create_directories(At("new/work/inner"));
    stdfs::create_directories(At("new/filesOnly"));
    stdfs::create_directories(At("mnt/second"));
    stdfs::create_directory_symlink(At("mnt/second/b_system"), At("new/viaSecond"));
    const auto before = OldState();
    const auto run = testutil::InPrivateMounts([&] {
        std::string wrong = testutil::BindMount(At("old/b_system"), At("new/mounted")) +
                            testutil::BindMount(At("old"), At("mnt/second")) +
                            testutil::BindMount(At("old/b_jpeg"), At("new/work/inner")) +
                            testutil::BindMount(At("old/b_system/schedul"), At("new/filesOnly"));
        if (!wrong.empty()) return wrong;
        const fsys::WriteFence fence(At("old"), "コンバート元");
        const std::string source = At("src.ini");
        const std::vector<RefusedWrite> writes = {
            {At("new/mounted/schedul/c1.ini"), At("new/mounted") + " にはコンバート元のフォルダがマウントされています。",
             [&](const std::string& p) { fsys::CopyFile(source, p); }},
            {At("new/mounted/new.ini"), At("new/mounted") + " にはコンバート元のフォルダがマウントされています。",
             [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
            {At("new/mounted/schedul/c1.ini"), At("new/mounted") + " には",
             [](const std::string& p) { fsys::AppendFile(p, "x"); }},
            {At("new/mounted/sub/deeper"), At("new/mounted") + " には",
             [](const std::string& p) { fsys::CreateFolders(p); }},
            {At("new/viaSecond/schedul/c1.ini"), At("new/viaSecond") + " はコンバート元の ",
             [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
            // Written through the second mount itself, the refusal names that mount, not the tree.
            {At("mnt/second/b_system/schedul/c1.ini"), At("mnt/second") + " にはコンバート元のフォルダがマウントされています。",
             [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
            // A folder that holds a mount of the tree is not removed, nor anything in it; nor is a
            // mount of an old folder that holds only files.
            {At("new/work"), At("new/work/inner") + " には", [](const std::string& p) { fsys::DeleteFolder(p); }},
            {At("new/filesOnly"), At("new/filesOnly") + " には", [](const std::string& p) { fsys::DeleteFolder(p); }},
        };
        wrong += Unrefused(writes);
        // Beside the mounts, the new installation is written.
        fsys::ReplaceFile(At("new/plain/x.ini"), "[x]\r\n");
        return wrong;
    });
    if (run.skipped) GTEST_SKIP() << *run.skipped;
    EXPECT_EQ(run.answer, "");
    EXPECT_EQ(OldState(), before);
}

// A write is judged by where its folder stands when it is made, not only by the folders the tree
// held when the fence was raised: a folder made in the tree since (the old program still in use
// on another computer), one removed and made again, and what is made below them.
TEST_F(Placed, AFolderMadeInTheTreeAfterTheFenceIsFenced) {
    const fsys::WriteFence fence(At("old"), "コンバート元");
    stdfs::create_directories(At("old/b_jpeg/late/deeper"));
    stdfs::remove_all(At("old/b_jpeg/4"));
    dir.write("old/b_jpeg/4/a.jpg", "made again");
    stdfs::create_directory_symlink(At("old/b_jpeg/late"), At("new/late"));
    stdfs::create_directory_symlink(At("old/b_jpeg/4"), At("new/four"));
    const std::string source = At("src.ini");
    const struct {
        const char* path;
        const char* named;
        std::function<void(const std::string&)> write;
    } writes[] = {
        {"new/late/x.jpg", "new/late はコンバート元の ", [&](const std::string& p) { fsys::CopyFile(source, p); }},
        {"new/late/deeper/y.jpg", "new/late はコンバート元の ", [](const std::string& p) { fsys::ReplaceFile(p, "y"); }},
        {"new/late/sub/deep", "new/late はコンバート元の ", [](const std::string& p) { fsys::CreateFolders(p); }},
        {"new/four/a.jpg", "new/four はコンバート元の ", [](const std::string& p) { fsys::AppendFile(p, "x"); }},
        {"new/four/a.jpg", "new/four はコンバート元の ", [](const std::string& p) { fsys::SetLastWriteTime(p, 1'000'000'000); }},
        {"old/b_jpeg/late/deeper/z.jpg", "コンバート元の中にあります。", [](const std::string& p) { fsys::ReplaceFile(p, "z"); }},
    };
    const auto before = OldState();
    for (const auto& w : writes) {
        SCOPED_TRACE(w.path);
        const auto error = Raised([&] { w.write(At(w.path)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), 70);
        const std::string named = w.named[0] == 'n' ? At(w.named) : w.named;
        EXPECT_NE(error->Description().find(named), std::string::npos) << error->Description();
    }
    EXPECT_EQ(OldState(), before);
    // Beside the tree, a folder made since is written.
    fsys::CreateFolders(At("new/plain/later"));
    fsys::ReplaceFile(At("new/plain/later/x.ini"), "x");
}

// The old tree's files are looked for as they stand: the first write that meets a file with other
// names walks the old tree, turning the window's event loop as it goes, and no later write walks it
// again; a name made since is found all the same.
TEST_F(Placed, AHardLinkMadeAfterTheLookIsFoundAndTheLookTurnsTheEventLoop) {
    for (int i = 0; i < 600; ++i) dir.write("old/b_html/" + std::to_string(i % 7) + "/p" + std::to_string(i) + ".jpg", "p");
    dir.write("old/b_db/B6VnDB.mdb", "old database");
    dir.write("new/B_db/own.txt", "new");
    stdfs::create_hard_link(At("new/B_db/own.txt"), At("new/B_db/own2.txt"));
    struct Lifted {
        ~Lifted() { fsys::FenceForProgram("", ""); }
    } lifted;
    int turns = 0;
    fsys::FenceForProgram(At("old"), "コンバート元", [&] { ++turns; });
    turns = 0;
    fsys::AppendFile(At("new/B_db/own2.txt"), "+");
    EXPECT_GE(turns, 2) << "the look for other names walked the old tree without turning the event loop";
    turns = 0;
    fsys::AppendFile(At("new/B_db/own2.txt"), "+");
    EXPECT_EQ(turns, 0) << "the same file was looked for twice";
    // Names made once the tree was looked at: an old file's in the new installation, a new file's
    // in the old one.
    stdfs::create_hard_link(At("old/b_db/B6VnDB.mdb"), At("new/B_db/B7VnDB.mdb"));
    stdfs::create_hard_link(At("new/B_db/own.txt"), At("old/b_db/own.txt"));
    const auto before = OldState();
    for (const auto& [path, old] : {std::pair{"new/B_db/B7VnDB.mdb", "old/b_db/B6VnDB.mdb"}, {"new/B_db/own2.txt", "old/b_db/own.txt"}}) {
        SCOPED_TRACE(path);
        const auto error = Raised([&] { fsys::AppendFile(At(path), "x"); });
        ASSERT_TRUE(error);
        EXPECT_NE(error->Description().find("コンバート元の " + At(old) + " と同じファイル（ハードリンク）です。"), std::string::npos)
            << error->Description();
    }
    EXPECT_EQ(OldState(), before);
}

// A folder of the tree that a mount hides, reached through a second view of the tree that does not
// carry the mount, and the folders of a file system mounted inside the tree, those made after the
// fence was raised included, are fenced. Nothing of the tree changes, hidden folder included.
TEST_F(Placed, AFolderHiddenUnderAMountOrOnAFileSystemMountedInTheTreeIsFenced) {
    stdfs::create_directories(At("mnt/second"));
    stdfs::create_directory_symlink(At("mnt/second/b_jpeg/4"), At("new/hidden"));
    stdfs::create_directory_symlink(At("old/b_jpeg/4/sub"), At("new/inMounted"));
    stdfs::create_directory_symlink(At("old/b_jpeg/4/late"), At("new/lateMounted"));
    const auto before = OldState();
    const auto run = testutil::InPrivateMounts([&] {
        std::string wrong = testutil::MountEmpty(At("old/b_jpeg/4"));
        if (!wrong.empty()) return wrong;
        dir.write("old/b_jpeg/4/sub/f.jpg", "mounted");
        wrong = testutil::BindMount(At("old"), At("mnt/second"));
        if (!wrong.empty()) return wrong;
        const fsys::WriteFence fence(At("old"), "コンバート元");
        stdfs::create_directories(At("old/b_jpeg/4/late"));
        const std::string second = At("mnt/second") + " にはコンバート元のフォルダがマウントされています。";
        const std::vector<RefusedWrite> writes = {
            {At("mnt/second/b_jpeg/4/a.jpg"), second, [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
            {At("mnt/second/b_jpeg/4/b.jpg"), second, [&](const std::string& p) { fsys::CopyFile(At("src.ini"), p); }},
            {At("mnt/second/b_jpeg/4/a.jpg"), second, [](const std::string& p) { fsys::AppendFile(p, "x"); }},
            {At("new/hidden/a.jpg"), At("new/hidden") + " はコンバート元の ", [](const std::string& p) { fsys::AppendFile(p, "x"); }},
            {At("new/hidden/c"), At("new/hidden") + " はコンバート元の ", [](const std::string& p) { fsys::CreateFolders(p); }},
            {At("new/inMounted/f.jpg"), At("new/inMounted") + " はコンバート元の ", [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
            {At("new/lateMounted/g.jpg"), At("new/lateMounted") + " はコンバート元の ",
             [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
        };
        wrong += Unrefused(writes);
        if (TempFolder::read(At("old/b_jpeg/4/sub/f.jpg")) != "mounted" || stdfs::exists(At("old/b_jpeg/4/late/g.jpg")))
            wrong += "the file system mounted in the tree was written\n";
        return wrong;
    });
    if (run.skipped) GTEST_SKIP() << *run.skipped;
    EXPECT_EQ(run.answer, "");
    EXPECT_EQ(OldState(), before);
}

// A file of the new installation that is an old file mounted on its name (the log, the new
// database's -wal) is judged as the old file it shows, and refused naming the mount; a mount of a
// file from elsewhere is written.
TEST_F(Placed, AFileThatIsAMountOfAnOldFileIsNotWritten) {
    dir.write("old/b_system/b_sysenv.ini", "[sysenv]\r\n");
    dir.write("old/b_log/error.log", "old log\n");
    dir.write("new/B_db/B7VnDB.mdb-wal", "");
    dir.write("new/log.txt", "");
    dir.write("new/shown.ini", "");
    stdfs::create_symlink(At("new/log.txt"), At("else/log.lnk"));
    ::chmod(At("old/b_log/error.log").c_str(), 0644);
    const auto before = OldState();
    const auto run = testutil::InPrivateMounts([&] {
        std::string wrong = testutil::BindMount(At("old/b_system/b_sysenv.ini"), At("new/B_db/B7VnDB.mdb-wal")) +
                            testutil::BindMount(At("old/b_log/error.log"), At("new/log.txt")) +
                            testutil::BindMount(At("else/real.ini"), At("new/shown.ini"));
        if (!wrong.empty()) return wrong;
        const fsys::WriteFence fence(At("old"), "コンバート元");
        const std::string log = At("new/log.txt") + " にはコンバート元のファイル " + At("old/b_log/error.log") + " がマウントされています。";
        const std::string wal =
            At("new/B_db/B7VnDB.mdb-wal") + " にはコンバート元のファイル " + At("old/b_system/b_sysenv.ini") + " がマウントされています。";
        const std::vector<RefusedWrite> writes = {
            {At("new/log.txt"), log, [](const std::string& p) { fsys::AppendFile(p, "x"); }},
            {At("else/log.lnk"), "(" + At("else/log.lnk") + ") " + log, [](const std::string& p) { fsys::AppendFile(p, "x"); }},
            {At("new/log.txt"), log, [](const std::string& p) { fsys::SetAttributes(p, fsys::attr::ReadOnly); }},
            {At("new/log.txt"), log, [&](const std::string& p) { fsys::CopyMode(At("src.ini"), p); }},
            {At("new/log.txt"), log, [](const std::string& p) { fsys::TouchUnlessOpen(p); }},
            {At("new/B_db/B7VnDB.mdb-wal"), wal, [](const std::string& p) { fsys::RequireUnfenced(p); }},
            {At("new/B_db/B7VnDB.mdb-wal"), wal, [](const std::string& p) { fsys::SetLastWriteTime(p, 1'000'000'000); }},
        };
        wrong += Unrefused(writes);
        fsys::AppendFile(At("new/shown.ini"), "+");
        return wrong;
    });
    if (run.skipped) GTEST_SKIP() << *run.skipped;
    EXPECT_EQ(run.answer, "");
    EXPECT_EQ(OldState(), before);
    EXPECT_EQ(TempFolder::read(At("else/real.ini")), "[real]\r\n+");
}

// A file of the new installation that is another name of an old file (a hard link, as a copy made
// with links leaves them) is refused for every write that would change it in place, naming the old
// file; another name of a new file is written, and so is any file once the fence is lifted.
TEST_F(Placed, AFileThatIsAnotherNameOfAnOldFileIsNotWritten) {
    dir.write("old/b_db/B6VnDB.mdb", "old database");
    dir.write("new/B_db/own.txt", "new");
    stdfs::create_hard_link(At("old/b_db/B6VnDB.mdb"), At("new/B_db/B7VnDB.mdb"));
    stdfs::create_hard_link(At("new/B_db/own.txt"), At("new/B_db/own2.txt"));
    stdfs::create_symlink(At("new/B_db/B7VnDB.mdb"), At("else/db.lnk"));
    const auto before = OldState();
    {
        const fsys::WriteFence fence(At("old"), "コンバート元");
        const std::function<void(const std::string&)> writes[] = {
            [](const std::string& p) { fsys::AppendFile(p, "x"); },
            [](const std::string& p) { fsys::TouchUnlessOpen(p); },
            [&](const std::string& p) { fsys::CopyMode(At("src.ini"), p); },
            [](const std::string& p) { fsys::SetAttributes(p, fsys::attr::ReadOnly); },
        };
        for (const char* path : {"new/B_db/B7VnDB.mdb", "else/db.lnk"})
            for (const auto& write : writes) {
                SCOPED_TRACE(path);
                const auto error = Raised([&] { write(At(path)); });
                ASSERT_TRUE(error);
                EXPECT_EQ(error->Number(), 70);
                EXPECT_NE(error->Description().find("(" + At(path) + ") コンバート元の " + At("old/b_db/B6VnDB.mdb") +
                                                    " と同じファイル（ハードリンク）です。"),
                          std::string::npos)
                    << error->Description();
            }
        fsys::AppendFile(At("new/B_db/own2.txt"), "+");
    }
    EXPECT_EQ(OldState(), before);
    EXPECT_EQ(TempFolder::read(At("new/B_db/own.txt")), "new+");
}

// A folder link that leads to nothing (an unmounted share) is named where a write below it fails.
TEST_F(Placed, AWriteBelowADanglingLinkNamesTheLink) {
    for (const auto& write : std::vector<std::function<void()>>{
             [&] { fsys::CreateFolders(At("new/dangling/a")); },
             [&] { fsys::CopyFile(At("src.ini"), At("new/dangling/b.ini")); },
             [&] { fsys::ReplaceFile(At("new/dangling/c.ini"), "c"); },
             [&] { fsys::Move(At("src.ini"), At("new/dangling/d.ini")); },
             [&] { fsys::DeleteFolder(At("new/dangling/e")); }}) {
        const auto error = Raised(write);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), 76);
        EXPECT_NE(error->Description().find(At("new/dangling") + " はリンク先のないリンクです。"), std::string::npos)
            << error->Description();
    }
    EXPECT_FALSE(stdfs::exists(At("nowhere")));
}

// The table of mounts is read again when it changes, and read as it spells a name: an old file
// mounted on the log's name after the first writes, and an old folder mounted on a folder whose
// name holds a blank ("\040" in the table), are refused naming the mount.
TEST_F(Placed, AMountMadeAfterTheFirstWritesIsSeenAndNamedAsTheTableSpellsIt) {
    dir.write("old/b_log/error.log", "old log\n");
    dir.write("new/log.txt", "");
    stdfs::create_directories(At("new/with blank"));
    const auto before = OldState();
    const auto run = testutil::InPrivateMounts([&] {
        const fsys::WriteFence fence(At("old"), "コンバート元");
        fsys::AppendFile(At("new/log.txt"), "first\n");
        fsys::ReplaceFile(At("new/with blank/x.ini"), "x");
        const std::string wrong = testutil::BindMount(At("old/b_log/error.log"), At("new/log.txt")) +
                                  testutil::BindMount(At("old/b_system"), At("new/with blank"));
        if (!wrong.empty()) return wrong;
        const std::string log = At("new/log.txt") + " にはコンバート元のファイル " + At("old/b_log/error.log") + " がマウントされています。";
        const std::string blank = At("new/with blank") + " にはコンバート元のフォルダがマウントされています。";
        return Unrefused({
            {At("new/log.txt"), log, [](const std::string& p) { fsys::AppendFile(p, "second\n"); }},
            {At("new/with blank/x.ini"), blank, [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
            {At("new/with blank/schedul/c1.ini"), blank, [](const std::string& p) { fsys::AppendFile(p, "x"); }},
        });
    });
    if (run.skipped) GTEST_SKIP() << *run.skipped;
    EXPECT_EQ(run.answer, "");
    EXPECT_EQ(OldState(), before);
}

// A child process judges by its own mounts and descriptors, not by those its parent held open when
// it was made: in a mount namespace of its own, an old file mounted on the log's name is refused,
// and the parent, which sees no such mount, goes on writing its own file.
TEST_F(Placed, AChildProcessJudgesByItsOwnMounts) {
    dir.write("old/b_log/error.log", "old log\n");
    dir.write("new/log.txt", "");
    const auto before = OldState();
    const fsys::WriteFence fence(At("old"), "コンバート元");
    // The parent reads its table of mounts and holds the log's folder open.
    fsys::AppendFile(At("new/log.txt"), "parent\n");
    const auto run = testutil::InPrivateMounts([&] {
        const std::string wrong = testutil::BindMount(At("old/b_log/error.log"), At("new/log.txt"));
        if (!wrong.empty()) return wrong;
        return Unrefused({{At("new/log.txt"), At("new/log.txt") + " にはコンバート元のファイル ",
                           [](const std::string& p) { fsys::AppendFile(p, "child\n"); }}});
    });
    if (run.skipped) GTEST_SKIP() << *run.skipped;
    EXPECT_EQ(run.answer, "");
    EXPECT_EQ(OldState(), before);
    fsys::AppendFile(At("new/log.txt"), "parent again\n");
    EXPECT_EQ(TempFolder::read(At("new/log.txt")), "parent\nparent again\n");
}

// The folders the fence holds open are let go when the last fence falls, a step's or the
// program's: a file system written under a fence (a memory stick) can be unmounted after it.
TEST_F(Placed, AFileSystemWrittenUnderTheFenceCanBeUnmountedAfterIt) {
    stdfs::create_directories(At("new/stick"));
    stdfs::create_directories(At("new/card"));
    const auto run = testutil::InPrivateMounts([&] {
        std::string wrong = testutil::MountEmpty(At("new/stick")) + testutil::MountEmpty(At("new/card"));
        if (!wrong.empty()) return wrong;
        {
            const fsys::WriteFence fence(At("old"), "コンバート元");
            fsys::ReplaceFile(At("new/stick/x.ini"), "x");
            fsys::CreateFolders(At("new/stick/sub"));
            fsys::AppendFile(At("new/stick/sub/y.log"), "y");
        }
        if (::umount2(At("new/stick").c_str(), 0) != 0) wrong += std::string("after a step's fence: ") + std::strerror(errno) + "\n";
        fsys::FenceForProgram(At("old"), "コンバート元");
        fsys::ReplaceFile(At("new/card/x.ini"), "x");
        fsys::FenceForProgram("", "");
        if (::umount2(At("new/card").c_str(), 0) != 0) wrong += std::string("after the program's fence: ") + std::strerror(errno) + "\n";
        return wrong;
    });
    if (run.skipped) GTEST_SKIP() << *run.skipped;
    EXPECT_EQ(run.answer, "");
}

// Under the program's fence alone, with no step's fence standing, a file that is a mount of an old
// file is refused naming the mount.
TEST_F(Placed, UnderTheProgramsFenceAloneAMountOfAnOldFileIsRefused) {
    dir.write("old/b_log/error.log", "old log\n");
    dir.write("new/log.txt", "");
    const auto before = OldState();
    const auto run = testutil::InPrivateMounts([&] {
        const std::string wrong = testutil::BindMount(At("old/b_log/error.log"), At("new/log.txt"));
        if (!wrong.empty()) return wrong;
        fsys::FenceForProgram(At("old"), "コンバート元");
        const std::string log = At("new/log.txt") + " にはコンバート元のファイル " + At("old/b_log/error.log") + " がマウントされています。";
        return Unrefused({
            {At("new/log.txt"), log, [](const std::string& p) { fsys::AppendFile(p, "x"); }},
            {At("new/log.txt"), log, [](const std::string& p) { fsys::SetLastWriteTime(p, 1'000'000'000); }},
        });
    });
    if (run.skipped) GTEST_SKIP() << *run.skipped;
    EXPECT_EQ(run.answer, "");
    EXPECT_EQ(OldState(), before);
}

// Every folder a write meets is placed, not only the one that holds its name: a folder made in the
// old tree after the fence was raised and mounted into the new installation stops the removal of
// the folder that holds it before anything is removed.
TEST_F(Placed, AFolderMadeInTheTreeSinceAndMountedIntoTheNewOneIsNotEmptied) {
    stdfs::create_directories(At("new/work/inner"));
    dir.write("new/work/own.txt", "own");
    const auto run = testutil::InPrivateMounts([&] {
        const fsys::WriteFence fence(At("old"), "コンバート元");
        dir.write("old/b_jpeg/late/a.jpg", "late");
        std::string wrong = testutil::BindMount(At("old/b_jpeg/late"), At("new/work/inner"));
        if (!wrong.empty()) return wrong;
        wrong += Unrefused({{At("new/work"), At("new/work/inner") + " には", [](const std::string& p) { fsys::DeleteFolder(p); }}});
        if (TempFolder::read(At("old/b_jpeg/late/a.jpg")) != "late" || TempFolder::read(At("new/work/own.txt")) != "own")
            wrong += "removed before the refusal\n";
        return wrong;
    });
    if (run.skipped) GTEST_SKIP() << *run.skipped;
    EXPECT_EQ(run.answer, "");
    EXPECT_EQ(TempFolder::read(At("old/b_jpeg/late/a.jpg")), "late");
}

// A folder of another file system is no folder of the tree, whatever its path below its own file
// system's root: the old tree at "/old" on one file system, a folder "/old" on another.
TEST_F(Placed, AFolderOfAnotherFileSystemAtTheTreesPathIsWritten) {
    stdfs::create_directories(At("oldfs"));
    stdfs::create_directories(At("otherfs"));
    const auto run = testutil::InPrivateMounts([&] {
        std::string wrong = testutil::MountEmpty(At("oldfs")) + testutil::MountEmpty(At("otherfs"));
        if (!wrong.empty()) return wrong;
        dir.write("oldfs/old/b_system/x.ini", "[x]");
        const fsys::WriteFence fence(At("oldfs/old"), "コンバート元");
        const auto written = Raised([&] {
            fsys::CreateFolders(At("otherfs/old/b_system"));
            fsys::ReplaceFile(At("otherfs/old/b_system/x.ini"), "written");
            fsys::AppendFile(At("otherfs/old/new.log"), "written");
        });
        if (written) wrong += written->Description() + "\n";
        if (TempFolder::read(At("otherfs/old/b_system/x.ini")) != "written") wrong += "not written\n";
        wrong += Unrefused({{At("oldfs/old/b_system/x.ini"), "コンバート元の中にあります。",
                             [](const std::string& p) { fsys::ReplaceFile(p, "x"); }}});
        return wrong;
    });
    if (run.skipped) GTEST_SKIP() << *run.skipped;
    EXPECT_EQ(run.answer, "");
}

// Folders one in another below `root`, each named `name`, made and removed by descriptor: together
// longer than the longest path the system takes at once, which it reaches a link at a time.
class DeepFolders {
public:
    DeepFolders(const std::string& root, const std::string& name, int levels) : root_(root), name_(name) {
        fds_.push_back(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        for (int i = 0; i < levels; ++i) {
            ::mkdirat(fds_.back(), name.c_str(), 0755);
            fds_.push_back(::openat(fds_.back(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        }
    }
    ~DeepFolders() {
        for (std::size_t i = fds_.size() - 1; i > 0; --i) {
            ::unlinkat(fds_[i], "on", 0);
            ::close(fds_[i]);
            ::unlinkat(fds_[i - 1], name_.c_str(), AT_REMOVEDIR);
        }
        ::close(fds_[0]);
    }
    DeepFolders(const DeepFolders&) = delete;
    DeepFolders& operator=(const DeepFolders&) = delete;
    // The path of the folder `level` names below the root.
    std::string At(int level) const {
        std::string path = root_;
        for (int i = 0; i < level; ++i) path += "/" + name_;
        return path;
    }
    // A link named "on" in the folder `level` names below the root, to `target`.
    void Link(int level, const std::string& target) const { ::symlinkat(target.c_str(), fds_[level], "on"); }

private:
    std::string root_, name_;
    std::vector<int> fds_;
};

// A link that leads through a path longer than the system takes is named as such, not as a link
// that leads nowhere: one whose target holds a name past the system's limit, and one that leads on
// below folders that exist, the path as followed past the limit (the system itself reaches them,
// a link at a time).
TEST_F(Placed, ALinkThroughAPathTooLongIsNamedSo) {
    stdfs::create_directory_symlink(At("else/") + std::string(300, 'n'), At("new/longName"));
    const DeepFolders deep(At("else"), std::string(250, 'd'), 17);
    ASSERT_GT(deep.At(17).size(), std::size_t{PATH_MAX});
    ASSERT_LT(deep.At(15).size(), std::size_t{PATH_MAX} - 300);
    deep.Link(15, std::string(250, 'd') + "/" + std::string(250, 'd'));
    stdfs::create_directory_symlink(deep.At(15), At("new/far"));
    const std::string longName = At("new/longName") + " のリンク先のパスが長すぎます。";
    const std::string far = deep.At(15) + "/on のリンク先のパスが長すぎます。";
    const struct {
        const char* path;
        long number;
        std::string named;
        std::function<void(const std::string&)> write;
    } writes[] = {
        {"new/longName/a", 75, longName, [](const std::string& p) { fsys::CreateFolders(p); }},
        {"new/longName/x.ini", 75, longName, [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
        {"new/longName/y.ini", 75, longName, [](const std::string& p) { fsys::AppendFile(p, "y"); }},
        {"new/longName", 76, longName, [](const std::string& p) { fsys::Files(p); }},
        {"new/far/on/missing/x.ini", 76, far, [](const std::string& p) { fsys::ReplaceFile(p, "x"); }},
        {"new/far/on/missing", 76, far, [](const std::string& p) { fsys::Files(p); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.path);
        const auto error = Raised([&] { w.write(At(w.path)); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Number(), w.number);
        EXPECT_NE(error->Description().find(w.named), std::string::npos) << error->Description();
        EXPECT_EQ(error->Description().find("リンク先のないリンク"), std::string::npos) << error->Description();
    }
}

// Lifts the program's fence at the end of a test, whatever happened.
struct ProgramFenceLifted {
    ~ProgramFenceLifted() { fsys::FenceForProgram("", ""); }
};

// The old tree's files are known by identity from the first look, and kept as the tree changes
// after it: each name an old file takes or leaves is met at the next write, whatever the count of
// names (a name removed and another made keeps it), and a folder renamed or moved in carries its
// files' names with it.
TEST_F(Placed, AnOldFileIsMetByItsNamesAsTheyStandAfterTheFirstLook) {
    dir.write("old/b_log/error.log", "old log\n");
    dir.write("old/b_db/B6VnDB.mdb", "old database");
    dir.write("old/moving/m.dat", "moving");
    dir.write("old/leaving.dat", "leaving");
    dir.write("new/b_log/error.log", "new log\n");
    dir.write("new/own.txt", "own");
    dir.write("new/late.dat", "late");
    dir.write("else/in/i.dat", "coming in");
    stdfs::create_hard_link(At("new/b_log/error.log"), At("new/b_log/copy.log"));
    stdfs::create_hard_link(At("new/own.txt"), At("new/own2.txt"));
    stdfs::create_hard_link(At("old/moving/m.dat"), At("new/m.dat"));
    stdfs::create_hard_link(At("old/leaving.dat"), At("new/keep.dat"));
    stdfs::create_hard_link(At("else/in/i.dat"), At("new/i.dat"));
    const ProgramFenceLifted lifted;
    fsys::FenceForProgram(At("old"), "コンバート元");
    // The first look: the new files with other names are written, another name of an old file is not.
    for (const char* path : {"new/b_log/error.log", "new/own.txt", "new/i.dat", "new/late.dat"}) fsys::AppendFile(At(path), "+");
    EXPECT_TRUE(fsys::FencedBy(At("new/keep.dat")));
    // The old tree changes while the run goes on.
    stdfs::remove(At("new/b_log/copy.log"));
    stdfs::create_hard_link(At("new/b_log/error.log"), At("old/b_log/made.log"));
    stdfs::create_hard_link(At("new/own.txt"), At("old/b_db/own.txt"));
    stdfs::create_hard_link(At("old/b_db/B6VnDB.mdb"), At("new/B7VnDB.mdb"));
    stdfs::rename(At("old/moving"), At("old/moved"));
    stdfs::rename(At("else/in"), At("old/b_db/in"));
    stdfs::rename(At("old/leaving.dat"), At("else/left.dat"));
    stdfs::create_directories(At("old/b_jpeg/late"));
    stdfs::create_hard_link(At("new/late.dat"), At("old/b_jpeg/late/x.dat"));
    const struct {
        const char* path;
        const char* old;
    } refused[] = {
        // Two names before and after: one left, one made in the old tree.
        {"new/b_log/error.log", "old/b_log/made.log"},
        // Two names to three.
        {"new/own2.txt", "old/b_db/own.txt"},
        // An old file of one name when it was looked at, given a second name outside the tree.
        {"new/B7VnDB.mdb", "old/b_db/B6VnDB.mdb"},
        {"new/m.dat", "old/moved/m.dat"},
        {"new/i.dat", "old/b_db/in/i.dat"},
        {"new/late.dat", "old/b_jpeg/late/x.dat"},
    };
    const auto before = OldState();
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        const auto error = Raised([&] { fsys::AppendFile(At(r.path), "x"); });
        if (!error) {
            ADD_FAILURE() << "written";
            continue;
        }
        EXPECT_EQ(error->Number(), 70);
        EXPECT_NE(error->Description().find("コンバート元の " + At(r.old) + " と同じファイル（ハードリンク）です。"), std::string::npos)
            << error->Description();
    }
    EXPECT_EQ(OldState(), before);
    // An old name that has left the old tree no longer holds its file.
    fsys::AppendFile(At("new/keep.dat"), "+");
    EXPECT_EQ(TempFolder::read(At("else/left.dat")), "leaving+");
}

// Where the system does not tell where a folder stands (statx without the mount, as before Linux
// 5.8; /proc/self/fd unreadable), a write is judged by the identity of its folder and of each one
// above it, and of its file: the old tree reached through a folder made in it since, through a
// folder moved into it since and mounted in the new installation, through a mount of one of its
// folders, or an old file mounted on a new name, is refused; the rest is written.
TEST_F(Placed, WhereTheSystemDoesNotTellWhereAFolderStandsTheFenceJudgesByIdentity) {
    dir.write("old/b_log/error.log", "old log\n");
    dir.write("new/log.txt", "");
    ::chmod(At("old/b_log/error.log").c_str(), 0644);
    const fsys::SystemAnswers narrowed[] = {{.mountOfName = false}, {.descriptorPaths = false}};
    for (std::size_t i = 0; i < std::size(narrowed); ++i) {
        SCOPED_TRACE(i);
        const std::string coming = "coming" + std::to_string(i), late = "late" + std::to_string(i);
        stdfs::create_directories(At("else/" + coming));
        stdfs::create_directories(At("new/" + coming));
        stdfs::create_directories(At("new/mounted"));
        const auto run = testutil::InPrivateMounts([&] {
            std::string wrong = testutil::BindMount(At("else/" + coming), At("new/" + coming)) +
                                testutil::BindMount(At("old/b_jpeg"), At("new/mounted")) +
                                testutil::BindMount(At("old/b_log/error.log"), At("new/log.txt"));
            if (!wrong.empty()) return wrong;
            fsys::SetSystemAnswers(narrowed[i]);
            const fsys::WriteFence fence(At("old"), "コンバート元");
            fsys::ReplaceFile(At("new/plain/x.ini"), "[x]\r\n");
            stdfs::create_directories(At("old/b_jpeg/" + late));
            stdfs::create_directory_symlink(At("old/b_jpeg/" + late), At("new/" + late));
            stdfs::rename(At("else/" + coming), At("old/b_system/" + coming));
            const auto before = OldState();
            const std::vector<RefusedWrite> writes = {
                {At("new/" + late + "/p.jpg"), At("new/" + late) + " はコンバート元の ",
                 [](const std::string& p) { fsys::ReplaceFile(p, "p"); }},
                {At("new/" + late + "/sub"), At("new/" + late) + " はコンバート元の ", [](const std::string& p) { fsys::CreateFolders(p); }},
                {At("new/" + coming + "/p.jpg"), At("new/" + coming) + " にはコンバート元のフォルダがマウントされています。",
                 [](const std::string& p) { fsys::ReplaceFile(p, "p"); }},
                {At("new/mounted/4/p.jpg"), At("new/mounted") + " にはコンバート元のフォルダがマウントされています。",
                 [&](const std::string& p) { fsys::CopyFile(At("src.ini"), p); }},
                {At("new/log.txt"), At("new/log.txt") + " にはコンバート元のファイル " + At("old/b_log/error.log") + " がマウントされています。",
                 [](const std::string& p) { fsys::AppendFile(p, "x"); }},
            };
            wrong += Unrefused(writes);
            if (OldState() != before) wrong += "the old tree changed\n";
            fsys::ReplaceFile(At("new/plain/y.ini"), "[y]\r\n");
            fsys::AppendFile(At("new/plain/x.ini"), "+");
            return wrong;
        });
        if (run.skipped) GTEST_SKIP() << *run.skipped;
        EXPECT_EQ(run.answer, "");
        EXPECT_EQ(TempFolder::read(At("new/plain/x.ini")), "[x]\r\n+");
    }
}

// Where the system gives no notice of the old tree's changes (the limit of watched folders
// reached), a write that only those notices could judge is refused, naming why: a file with
// other names, and any write at all where the system does not tell where folders stand either.
// A file of one name is written.
TEST_F(Placed, WhereTheOldTreesChangesCannotBeFollowedAWriteThatNeedsThemIsRefused) {
    dir.write("new/two.txt", "two");
    stdfs::create_hard_link(At("new/two.txt"), At("new/two2.txt"));
    struct Restored {
        ~Restored() { fsys::SetSystemAnswers({}); }
    } restored;
    const ProgramFenceLifted lifted;
    fsys::SetSystemAnswers({.folderWatches = 3});
    fsys::FenceForProgram(At("old"), "コンバート元");
    const std::string why = "書き込む先がコンバート元の外にあることを確かめられません（監視できるフォルダの数がシステムの上限に達し、";
    EXPECT_EQ(Unrefused({{At("new/two.txt"), why, [](const std::string& p) { fsys::AppendFile(p, "x"); }}}), "");
    fsys::AppendFile(At("new/plain/x.ini"), "+");
    fsys::SetSystemAnswers({.mountOfName = false, .folderWatches = 3});
    EXPECT_EQ(Unrefused({{At("new/plain/x.ini"), why, [](const std::string& p) { fsys::AppendFile(p, "x"); }},
                         {At("new/plain/n.ini"), why, [](const std::string& p) { fsys::ReplaceFile(p, "n"); }}}),
              "");
    EXPECT_EQ(TempFolder::read(At("new/two.txt")), "two");
    EXPECT_EQ(TempFolder::read(At("new/plain/x.ini")), "[x]\r\n+");
}

// The notices of the old tree's changes open in this process.
int NoticeDescriptors() {
    int count = 0;
    for (const auto& fd : stdfs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        count += stdfs::read_symlink(fd.path(), ec).string() == "anon_inode:inotify";
    }
    return count;
}

// More changes in the old tree than the system keeps notices of, or a folder mounted in it (which
// no folder is told of): the tree is looked at again, with the window kept alive, and a name made
// there since, or shown there since, is found.
TEST_F(Placed, WhereTheSystemLostCountOfTheOldTreesChangesItIsLookedAtAgain) {
    dir.write("new/own.txt", "own");
    dir.write("else/ext/ext.dat", "ext");
    stdfs::create_hard_link(At("new/own.txt"), At("new/own2.txt"));
    stdfs::create_hard_link(At("else/ext/ext.dat"), At("new/ext.dat"));
    stdfs::create_directories(At("old/many"));
    stdfs::create_directories(At("old/b_jpeg/4/sub"));
    std::ifstream limit("/proc/sys/fs/inotify/max_queued_events");
    int kept = 0;
    if (!(limit >> kept) || kept > 100'000) GTEST_SKIP() << "the system keeps too many notices to lose count here";
    const auto run = testutil::InPrivateMounts([&] {
        int turns = 0;
        const ProgramFenceLifted lifted;
        fsys::FenceForProgram(At("old"), "コンバート元", [&] { ++turns; });
        fsys::AppendFile(At("new/own.txt"), "+");
        fsys::AppendFile(At("new/ext.dat"), "+");
        for (int i = 0; i <= kept; ++i) std::ofstream(At("old/many/" + std::to_string(i * 7 % 100'003)));
        stdfs::create_hard_link(At("new/own.txt"), At("old/b_system/own.txt"));
        turns = 0;
        std::string wrong = Unrefused({{At("new/own2.txt"), At("old/b_system/own.txt") + " と同じファイル",
                                        [](const std::string& p) { fsys::AppendFile(p, "x"); }}});
        if (turns < 2) wrong += "the old tree was looked at again without turning the event loop\n";
        wrong += testutil::BindMount(At("else/ext"), At("old/b_jpeg/4/sub"));
        return wrong + Unrefused({{At("new/ext.dat"), At("old/b_jpeg/4/sub/ext.dat") + " と同じファイル",
                                   [](const std::string& p) { fsys::AppendFile(p, "x"); }}});
    });
    if (run.skipped) GTEST_SKIP() << *run.skipped;
    EXPECT_EQ(run.answer, "");
    EXPECT_EQ(TempFolder::read(At("new/own.txt")), "own+");
    EXPECT_EQ(TempFolder::read(At("new/ext.dat")), "ext+");
}

// The notices of the old tree's changes are the process's own: a child (a fork) watches the tree
// for itself and takes none of its parent's; they go with the last fence.
TEST_F(Placed, TheOldTreesNoticesAreThisProcesssOwnAndGoWithTheLastFence) {
    dir.write("new/own.txt", "own");
    stdfs::create_hard_link(At("new/own.txt"), At("new/own2.txt"));
    const int before = NoticeDescriptors();
    {
        const ProgramFenceLifted lifted;
        fsys::FenceForProgram(At("old"), "コンバート元");
        const fsys::WriteFence step(At("old"), "コンバート元");
        fsys::AppendFile(At("new/own.txt"), "+");
        EXPECT_EQ(NoticeDescriptors(), before + 1);
        const pid_t child = ::fork();
        if (child == 0) {
            std::error_code ec;
            stdfs::create_hard_link(At("new/own.txt"), At("old/own.txt"), ec);
            ::_exit(!ec && fsys::FencedBy(At("new/own2.txt")) ? 0 : 1);
        }
        ASSERT_GT(child, 0);
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not find the name it made";
        const auto fenced = fsys::FencedBy(At("new/own2.txt"));
        ASSERT_TRUE(fenced) << "the child took the parent's notice of the new name";
        EXPECT_EQ(fenced->landing, At("old/own.txt"));
    }
    EXPECT_EQ(NoticeDescriptors(), before);
}

}  // namespace
